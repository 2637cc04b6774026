// The median of the render times of --repeat.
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

}  // namespace fxrun
