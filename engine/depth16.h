// Depth trait of the 16-bit kernels ("ae16": channels 0..32768). Settings are
// scaled x 32768 / 255, truncating; differences are computed.
#pragma once

#include <cstdint>

#include "depth_traits.h"
#include "integer_weights.h"
#include "isolated_average.h"
#include "pixel_blend.h"
#include "pixel_tests.h"
#include "scaled_settings.h"

namespace aa {

// Supplies the kernel templates with 16-bit pixel operations as static functions. The scale
// function turns user settings into thresholds and a key colour in this depth's units, which the
// pixel tests then compare against. Weights and run steps come from IntegerWeights.
struct Depth16 : IntegerWeights {
    using Pixel = Pixel16;
    using Threshold = int;
    static constexpr bool hasExactKeyPath = false;

    static Threshold scaleThreshold(int v) {
        // Multiplies in 64 bits before dividing, so little precision is lost: a clamped value of
        // 10 gives 327680 / 255 = 1285.
        return static_cast<Threshold>(int64_t{clampIntegerThreshold(v)} * 32768 / 255);
    }
    // A byte of 255 gives exactly 32768, which still fits uint16_t.
    static uint16_t scaleKeyChannel(int byte) { return static_cast<uint16_t>(byte * 32768 / 255); }
    static int absDiff(int a, int b) { return a > b ? a - b : b - a; }

    static KernelSettings<Depth16> scale(const AntiAliasSettings& s, EdgeRule rule) {
        return scaleSettings<Depth16>(s, rule);
    }
    static bool pixelsDiffer(const Pixel& p, const Pixel& q, Threshold t, EdgeRule rule) {
        return edgeTest<Depth16>(p, q, t, rule);
    }
    static bool nearKey(const Pixel& p, const Pixel& key, Threshold tk) {
        return keyTest<Depth16>(p, key, tk);
    }
    static void blend(Pixel& dst, const Pixel& src, Weight w) { blendPixel16(dst, src, w); }
    static void isolatedAverage(Pixel& centre, const Neighbour<Pixel>* n, int count, Weight q) {
        // Maps the integer weight onto 0..1 for the float average, so 65535 becomes 1.0.
        isolatedAverageFloat<true>(centre, n, count, static_cast<float>(q) / 65535.0f);
    }
};

}  // namespace aa
