// RGB to HLS as this host computes it, in integers so that every build gives
// the same numbers. With r, g, b the 8-bit channels, mx = max(r, g, b),
// mn = min(r, g, b), s = mx + mn and d = mx - mn (F = 65536, one in 16.16):
//
//   lightness  L = round(s * F / 510)
//   grey (d = 0): hue H = 0, saturation S = 0
//   saturation S = round(d * F / s)          when s <= 255
//                  round(d * F / (510 - s))  otherwise
//   hue        H = round(F * (60 * (g - b) / d))        when mx = r (plus 360 when negative)
//                  round(F * (60 * (b - r) / d + 120))  when mx = g (and not r)
//                  round(F * (60 * (r - g) / d + 240))  otherwise
//
// round() is to nearest, halves upward. Hue lies in 0 .. 360 degrees
// (360 excluded), lightness and saturation in 0 .. 1.
#include "color_hls.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace testhost {
namespace {

constexpr int64_t kOne = 65536;

// Rounds num / den to nearest, halves upward, for den > 0 and any sign of num.
int64_t roundDiv(int64_t num, int64_t den) {
    const int64_t twice = 2 * num + den;
    const int64_t q = twice / (2 * den);
    return (twice % (2 * den) != 0 && twice < 0) ? q - 1 : q;
}

}  // namespace

void rgbToHls(const PF_Pixel& rgb, PF_HLS_Pixel hls) {
    const int r = rgb.red, g = rgb.green, b = rgb.blue;
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    const int s = mx + mn;
    const int d = mx - mn;
    hls[1] = static_cast<PF_Fixed>(roundDiv(s * kOne, 510));
    if (d == 0) {
        hls[0] = 0;
        hls[2] = 0;
        return;
    }
    hls[2] = static_cast<PF_Fixed>(roundDiv(d * kOne, s <= 255 ? s : 510 - s));
    int64_t h;
    if (mx == r) {
        h = roundDiv(60 * kOne * (g - b), d);
    } else if (mx == g) {
        h = roundDiv(60 * kOne * (b - r), d) + 120 * kOne;
    } else {
        h = roundDiv(60 * kOne * (r - g), d) + 240 * kOne;
    }
    if (h < 0) h += 360 * kOne;
    if (h >= 360 * kOne) h -= 360 * kOne;
    hls[0] = static_cast<PF_Fixed>(h);
}

void hlsToRgb(const PF_HLS_Pixel hls, PF_Pixel& rgb) {
    const double h = hls[0] / 65536.0;
    const double l = hls[1] / 65536.0;
    const double s = hls[2] / 65536.0;
    const double q = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    auto channel = [&](double t) {
        t = std::fmod(t, 360.0);
        if (t < 0) t += 360.0;
        double v;
        if (t < 60) {
            v = p + (q - p) * t / 60;
        } else if (t < 180) {
            v = q;
        } else if (t < 240) {
            v = p + (q - p) * (240 - t) / 60;
        } else {
            v = p;
        }
        return static_cast<A_u_char>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    rgb.alpha = 255;
    rgb.red = channel(h + 120);
    rgb.green = channel(h);
    rgb.blue = channel(h - 120);
}

}  // namespace testhost
