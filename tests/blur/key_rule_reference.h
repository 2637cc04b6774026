// The key rule written out for the tests: a pixel's colour as the 8-bit
// pixel RGBtoHLS is given, the host's hue, lightness and saturation, and the
// distance to each key.
#pragma once

#include <cmath>
#include <cstdlib>

#include "blur/key_color.h"
#include "color_hls.h"

namespace blur::test {

inline int reference8(uint8_t v) {
    return v;
}
inline int reference8(uint16_t v) {
    return static_cast<int>((static_cast<unsigned>(v) * 255u + 16384u) / 32768u) & 0xFF;
}
inline int reference8(float v) {
    const double x = std::trunc(static_cast<double>(v * 255.0f) + 0.5);
    if (std::isnan(x)) return 0;
    const long long n = x > 2147483647.0 ? 2147483647LL : x < -2147483648.0 ? -2147483648LL : (long long)(x);
    return static_cast<int>(((n % 256) + 256) % 256);
}

template <class P>
bool referenceMarked(const P& p, const KeyList& keys) {
    PF_Pixel rgb{255, static_cast<A_u_char>(reference8(p.r)), static_cast<A_u_char>(reference8(p.g)),
                 static_cast<A_u_char>(reference8(p.b))};
    PF_HLS_Pixel hls;
    testhost::rgbToHls(rgb, hls);
    for (const KeyColor& k : keys) {
        long long dh = std::llabs((long long)hls[0] - k.hue);
        if (dh > 180 * 65536) dh = 360 * 65536 - dh;
        const long long d = (std::llabs((long long)hls[1] - k.lightness) +
                             std::llabs((long long)hls[2] - k.saturation) + dh / 128) /
                            8;
        if (d <= k.tolerance) return true;
    }
    return false;
}

inline KeyColor keyOf(A_u_char r, A_u_char g, A_u_char b, int tolerance) {
    PF_HLS_Pixel hls;
    testhost::rgbToHls(PF_Pixel{255, r, g, b}, hls);
    return KeyColor{hls[0], hls[1], hls[2], tolerance};
}

}  // namespace blur::test
