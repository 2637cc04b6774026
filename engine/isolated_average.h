// The isolated-pixel average: a pixel that differs from its surroundings is
// pulled toward its in-range 4-neighbours (left, right, top, bottom, read from
// the input), each weighted q against the centre's own weight 1, with the
// colours weighted by alpha.
#pragma once

#include <cstdint>

#include "depth_traits.h"

namespace aa {

// Single-precision form (16-bit and float). The 16-bit form rounds half up and
// truncates into the channel; the float form stores the quotients as they are.
template <bool RoundToChannel, class P>
void isolatedAverageFloat(P& centre, const Neighbour<P>* n, int count, float q) {
    using C = decltype(centre.a);
    float sq = 0.0f, sa = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
    for (int i = 0; i < count; ++i) {
        sq = sq + q;
        if (n[i].keyed) continue;  // its weight counts, its alpha and colour do not
        const P& p = n[i].pixel;
        const float k = static_cast<float>(p.a) * q;
        sa = sa + k;
        sr = sr + static_cast<float>(p.r) * k;
        sg = sg + static_cast<float>(p.g) * k;
        sb = sb + static_cast<float>(p.b) * k;
    }
    if (!(sq > 0.0f)) return;
    const float k0 = 1.0f * static_cast<float>(centre.a);
    sa = sa + k0;
    sr = sr + static_cast<float>(centre.r) * k0;
    sg = sg + static_cast<float>(centre.g) * k0;
    sb = sb + static_cast<float>(centre.b) * k0;
    const float total = sq + 1.0f;
    if constexpr (RoundToChannel) {
        // Every operand is a non-negative channel sum, so the quotients lie in
        // the channel's range; the cap only guards the conversion.
        const auto store = [](float v) {
            return static_cast<C>(static_cast<int32_t>(v < 65535.0f ? v : 65535.0f));
        };
        const C alpha = store((sa + total * 0.5f) / total);
        if (sa != 0.0f) {
            centre.r = store((sr + sa * 0.5f) / sa);
            centre.g = store((sg + sa * 0.5f) / sa);
            centre.b = store((sb + sa * 0.5f) / sa);
        }
        centre.a = alpha;
    } else {
        const float alpha = sa / total;
        if (sa != 0.0f) {
            centre.r = sr / sa;
            centre.g = sg / sa;
            centre.b = sb / sa;
        }
        centre.a = alpha;
    }
}

// 8-bit integer form. The colour weight of every pixel is (alpha x w) >> 16,
// truncated (the centre's is alpha - 1), and the colour divisor comes from the
// alpha sum: the result is slightly darker than the exact average, and that is
// the 8-bit kernels' result.
inline void isolatedAverageInt8(Pixel8& centre, const Neighbour<Pixel8>* n, int count, int w) {
    int32_t sw = 0, sa = 0, sr = 0, sg = 0, sb = 0;
    for (int i = 0; i < count; ++i) {
        sw += w;
        if (n[i].keyed) continue;
        const Pixel8& p = n[i].pixel;
        const int32_t weighted = int32_t{p.a} * w;
        sa += weighted;
        const int32_t m = weighted >> 16;
        sr += int32_t{p.r} * m;
        sg += int32_t{p.g} * m;
        sb += int32_t{p.b} * m;
    }
    if (sw == 0) return;
    const int32_t weighted0 = int32_t{centre.a} * 65535;
    sw += 65535;
    sa += weighted0;
    const int32_t m0 = weighted0 >> 16;
    sr += int32_t{centre.r} * m0;
    sg += int32_t{centre.g} * m0;
    sb += int32_t{centre.b} * m0;
    centre.a = static_cast<uint8_t>((sa + (sw >> 1)) / sw);
    const int32_t d = sa >> 16;
    if (d != 0) {
        centre.r = static_cast<uint8_t>((sr + (d >> 1)) / d);
        centre.g = static_cast<uint8_t>((sg + (d >> 1)) / d);
        centre.b = static_cast<uint8_t>((sb + (d >> 1)) / d);
    }
}

}  // namespace aa
