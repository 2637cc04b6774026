// The pixel blend: moves a destination pixel toward a source pixel by a
// weight, alpha-aware, so that a transparent pixel lends no colour and a blend
// toward a transparent pixel only fades the destination. Integer weights are
// 0..65535 fractions of the source, the float weight is 0..1.
#pragma once

#include <cstdint>

#include "pixels.h"

namespace aa {

namespace detail {

// 8- and 16-bit alike: products and sums in unsigned 32 bits (a 16-bit sum
// reaches 2^32 - 65535 at most), rounded by adding 32768 before the shift.
template <class P>
[[gnu::always_inline]] inline void blendPixelInt(P& dst, const P& src, uint32_t a) {
    using C = decltype(dst.a);
    const uint32_t c = 65535u - a;
    const uint32_t da = dst.a;
    const uint32_t sa = src.a;
    const auto mix = [](uint32_t ws, uint32_t s, uint32_t wd, uint32_t d) {
        return static_cast<C>((ws * s + wd * d + 32768u) >> 16);
    };
    if (da == sa) {
        dst.r = mix(a, src.r, c, dst.r);
        dst.g = mix(a, src.g, c, dst.g);
        dst.b = mix(a, src.b, c, dst.b);
        return;
    }
    if (sa == 0) {
        dst.a = static_cast<C>((c * da + 32768u) >> 16);
        return;
    }
    if (da == 0) {
        dst.r = src.r;
        dst.g = src.g;
        dst.b = src.b;
        dst.a = static_cast<C>((a * sa + 32768u) >> 16);
        return;
    }
    // Colour weight from the alpha-weighted shares; weight 0 lends no colour
    // (the quotient would be infinite).
    uint32_t e = 0;
    if (a != 0) {
        const float ratio = static_cast<float>(c * da) / static_cast<float>(a * sa);
        e = static_cast<uint32_t>(65535.0f / (ratio + 1.0f) + 0.5f);
    }
    const uint32_t f = 65535u - e;
    dst.r = mix(e, src.r, f, dst.r);
    dst.g = mix(e, src.g, f, dst.g);
    dst.b = mix(e, src.b, f, dst.b);
    dst.a = static_cast<C>((c * da + a * sa + 32768u) >> 16);
}

}  // namespace detail

// weight: 0..65535.
inline void blendPixel8(Pixel8& dst, const Pixel8& src, int weight) {
    detail::blendPixelInt(dst, src, static_cast<uint32_t>(weight));
}

// weight: 0..65535; channels 0..32768.
inline void blendPixel16(Pixel16& dst, const Pixel16& src, int weight) {
    detail::blendPixelInt(dst, src, static_cast<uint32_t>(weight));
}

// Single precision, never clamped. Where the colour weight would be 0 / 0
// (no alpha on either side of the mix) the colour becomes the source's, as in
// the integer blend onto a transparent destination.
inline void blendPixelF32(PixelF32& dst, const PixelF32& src, float x) {
    const float da = dst.a;
    const float sa = src.a;
    const float y = 1.0f - x;
    if (da == sa) {
        dst.r = x * src.r + y * dst.r;
        dst.g = x * src.g + y * dst.g;
        dst.b = x * src.b + y * dst.b;
        return;
    }
    const float alpha = x * sa + y * da;
    if (sa == 0.0f) {
        dst.a = alpha;
        return;
    }
    const float destShare = y * da;
    const float sourceShare = x * sa;
    if (destShare == 0.0f && sourceShare == 0.0f) {
        dst.r = src.r;
        dst.g = src.g;
        dst.b = src.b;
    } else {
        const float e = 1.0f / (destShare / sourceShare + 1.0f);
        const float f = 1.0f - e;
        dst.r = e * src.r + f * dst.r;
        dst.g = e * src.g + f * dst.g;
        dst.b = e * src.b + f * dst.b;
    }
    dst.a = alpha;
}

}  // namespace aa
