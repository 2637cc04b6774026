// The brightness curve as one lookup per channel: 256 entries for 8-bit
// channels, 32769 for 16-bit and float ones (float values looked up at
// 1/32768 steps).
#pragma once

#include <cstdint>

#include "blur/shared_array.h"

namespace blur {

// T: the channel type, uint8_t, uint16_t or float.
template <class T>
struct BrightnessTable {
    SharedArray<T> entries;
    int32_t size = 0;
};

// Entry i: i scaled by gain plus offset (both in units of the full range),
// clipped at white; integer entries rounded half up and never below 0.
template <class T>
BrightnessTable<T> makeBrightnessTable(double gain, double offset);

// The entry a channel value looks up.
inline int brightnessIndex(uint8_t v) {
    return v;
}
// The host's 16-bit range ends at 32768; a channel above it takes the last entry.
inline int brightnessIndex(uint16_t v) {
    return v > 32768 ? 32768 : v;
}
// Rounded at 1/32768 steps and clamped to the table; NaN takes entry 0.
inline int brightnessIndex(float v) {
    const double x = static_cast<double>(v * 32768.0f) + 0.5;
    if (!(x >= 0.0)) return 0;
    if (x >= 32768.0) return 32768;
    return static_cast<int>(x);
}

}  // namespace blur
