// The median and the minimum of the render times of --repeat.
#pragma once

#include <algorithm>
#include <vector>

namespace fxrun {

// Middle value; the mean of the two middle values for an even count; 0 when empty.
inline double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Smallest value; 0 when empty.
inline double minimum(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

}  // namespace fxrun
