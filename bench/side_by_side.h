// Timing of several candidates side by side: every round runs each of them
// once, in turn, so that a busy spell of a shared machine slows them alike,
// and each one's time is its minimum over the rounds (its median beside it).
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

struct Timing {
    double minMs = 0;
    double medianMs = 0;
};

// At least three rounds, and fewer than `rounds` when one round takes more
// than a budget of ten seconds would allow.
inline std::vector<Timing> timeSideBySide(const std::vector<std::function<void()>>& runs, int rounds) {
    constexpr double kBudgetMs = 10000;
    std::vector<std::vector<double>> ms(runs.size());
    double spentMs = 0;
    for (int r = 0; r < rounds && (r < 3 || spentMs * (r + 1) / r <= kBudgetMs); ++r) {
        for (size_t i = 0; i < runs.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            runs[i]();
            ms[i].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            spentMs += ms[i].back();
        }
    }
    std::vector<Timing> timings;
    for (std::vector<double>& m : ms) {
        std::sort(m.begin(), m.end());
        timings.push_back(m.empty() ? Timing{} : Timing{m.front(), m[m.size() / 2]});
    }
    return timings;
}

}  // namespace bench
