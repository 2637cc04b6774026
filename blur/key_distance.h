// The key rule for one pixel: its colour as an 8-bit pixel for the host's
// RGBtoHLS, and its distance to a key colour.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "blur/key_color.h"
#include "host_api.h"

namespace blur {

// A channel as the 8-bit value RGBtoHLS is given.
inline A_u_char keyChannel8(uint8_t v) {
    return v;
}
inline A_u_char keyChannel8(uint16_t v) {
    return static_cast<A_u_char>((uint32_t(v) * 255u + 0x4000u) >> 15);
}
// Float: the low 8 bits of the rounded value, not clamped (1.5 gives 383, so
// 127); NaN gives 0, values beyond int saturate before the low bits are taken.
inline A_u_char keyChannel8(float v) {
    const double x = static_cast<double>(v * 255.0f) + 0.5;
    if (std::isnan(x)) return 0;
    const double clamped = x < double(INT_MIN) ? double(INT_MIN) : x > double(INT_MAX) ? double(INT_MAX) : x;
    return static_cast<A_u_char>(static_cast<uint32_t>(static_cast<int32_t>(clamped)) & 0xFFu);
}

// The distance of hue, lightness and saturation to a key colour; hue
// differences wrap at 180 degrees. In 64 bits, so that no host value
// overflows.
inline int64_t keyDistance(const PF_HLS_Pixel hls, const KeyColor& key) {
    int64_t dH = std::llabs(int64_t(hls[0]) - key.hue);
    if (dH > 0xB40000) dH = 0x1680000 - dH;  // more than 180 degrees: the other way round
    if (dH < 0) dH = -dH;
    const int64_t dL = std::llabs(int64_t(hls[1]) - key.lightness);
    const int64_t dS = std::llabs(int64_t(hls[2]) - key.saturation);
    return (dL + dS + (dH >> 7)) >> 3;
}

}  // namespace blur
