// abs(i - 255) for i = 0..510: the absolute difference of two 8-bit values a
// and b is absDiffTable[a - b + 255]. The 8-bit kernels take every channel
// difference from it.
#pragma once

#include <array>
#include <cstdint>

namespace aa {

inline constexpr std::array<int32_t, 511> absDiffTable = [] {
    std::array<int32_t, 511> table{};
    for (int i = 0; i < 511; ++i)
        table[i] = i < 255 ? 255 - i : i - 255;
    return table;
}();

inline int32_t absDiff8(uint8_t a, uint8_t b) {
    return absDiffTable[int(a) - int(b) + 255];
}

}  // namespace aa
