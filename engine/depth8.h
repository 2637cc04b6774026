// Depth trait of the 8-bit kernels ("argb"): settings used unscaled, every
// channel difference from absDiffTable, the isolated average in integers, and
// the exact key path at key threshold 0.
#pragma once

#include <bit>
#include <cstdint>

#include "abs_diff_table.h"
#include "depth_traits.h"
#include "integer_weights.h"
#include "isolated_average.h"
#include "pixel_blend.h"
#include "pixel_tests.h"
#include "scaled_settings.h"

namespace aa {

struct Depth8 : IntegerWeights {
    using Pixel = Pixel8;
    using Threshold = int;
    static constexpr bool hasExactKeyPath = true;

    static Threshold scaleThreshold(int v) { return clampIntegerThreshold(v); }
    static uint8_t scaleKeyChannel(int byte) { return static_cast<uint8_t>(byte); }
    static int absDiff(uint8_t a, uint8_t b) { return absDiff8(a, b); }

    // The pixel as one 32-bit word; alpha masked off, for the exact key path.
    static uint32_t colourWord(const Pixel& p) {
        constexpr uint32_t kColourMask = std::bit_cast<uint32_t>(Pixel8{0, 0xFF, 0xFF, 0xFF});
        return std::bit_cast<uint32_t>(p) & kColourMask;
    }
    static bool sameColour(const Pixel& p, const Pixel& key) { return colourWord(p) == colourWord(key); }

    static KernelSettings<Depth8> scale(const AntiAliasSettings& s, EdgeRule rule) {
        return scaleSettings<Depth8>(s, rule);
    }
    static bool pixelsDiffer(const Pixel& p, const Pixel& q, Threshold t, EdgeRule rule) {
        return edgeTest<Depth8>(p, q, t, rule);
    }
    static bool nearKey(const Pixel& p, const Pixel& key, Threshold tk) {
        return keyTest<Depth8>(p, key, tk);
    }
    static void blend(Pixel& dst, const Pixel& src, Weight w) { blendPixel8(dst, src, w); }
    static void isolatedAverage(Pixel& centre, const Neighbour<Pixel>* n, int count, Weight q) {
        isolatedAverageInt8(centre, n, count, q);
    }
};

}  // namespace aa
