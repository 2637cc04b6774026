// The slice rule of every pass: call i of k takes a contiguous run of the T
// lines, the first calls one line more than the others where T is not a
// multiple of k. Each call computes its slice from (i, k, T) alone.
#pragma once

#include <cstdint>

namespace blur {

struct Slice {
    int first = 0;
    int end = 0;  // one past the last line
    bool empty() const { return first >= end; }
};

constexpr Slice computeSlice(int i, int k, int total) {
    if (k <= 0 || total <= 0 || i < 0 || i >= k) return {};
    const int64_t t = total, n = k;
    const int64_t d = (t + n - 1) / n;  // ceil(T / k)
    const int64_t m = t + n - n * d;    // the first m slices get d lines, the others d - 1
    if (i < m) return {static_cast<int>(i * d), static_cast<int>(i * d + d)};
    const int64_t first = m * d + (i - m) * (d - 1);
    return {static_cast<int>(first), static_cast<int>(first + d - 1)};
}

}  // namespace blur
