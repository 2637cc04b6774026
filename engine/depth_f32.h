// Depth trait of the float kernels ("ae32": channels nominally 0..1, never
// clamped or rounded). Every fixed-point constant of the integer kernels is the
// fraction it stands for; only run strengths, lengths and counts stay ints.
#pragma once

#include <cstdint>

#include "depth_traits.h"
#include "isolated_average.h"
#include "pixel_blend.h"
#include "pixel_tests.h"
#include "run_weight.h"
#include "scaled_settings.h"

namespace aa {

// Supplies the kernel templates with float pixel operations and float weights as static functions.
// The scale function prepares the settings, the pixel tests compare against its thresholds, and
// the run builders turn a length and a strength into a start weight and a step. Blending code then
// draws successive weights from the resulting RunWeight.
struct DepthF32 {
    using Pixel = PixelF32;
    using Weight = float;
    using Threshold = float;
    static constexpr bool hasExactKeyPath = false;

    static constexpr Weight edgeRunMax = 0.5f;
    static constexpr Weight stairRunMax = 1.0f;
    static constexpr Weight notchWeight = 0.5f;
    static constexpr Weight restoreWeight = 0.75f;
    static constexpr Weight sixthWeight = 1.0f / 6.0f;
    static constexpr Weight cornerNearMax = 1.0f / 3.0f;
    static constexpr Weight cornerFarMax = 0.5f;

    static Threshold scaleThreshold(int v) { return static_cast<float>(v) / 255.0f; }
    static float scaleKeyChannel(int byte) { return static_cast<float>(byte) / 255.0f; }
    static float absDiff(float a, float b) {
        // A NaN difference fails the comparison below and is returned as NaN.
        const float d = a - b;
        return d < 0 ? -d : d;
    }

    static Weight isolatedWeightFor(int softness) { return (static_cast<float>(softness) * 0.5f) / 200.0f; }
    static Weight cornerWeightFor(int softness) {
        if (softness >= 70) return 0.5f / 5.0f;
        // Rises linearly from 0 at softness 0 to meet the constant 0.1 at 70; softness 35 gives (1
        // - 0.5) * 0.1 = 0.05.
        return (1.0f - static_cast<float>(70 - softness) / 70.0f) * (0.5f / 5.0f);
    }

    // Steps: 50 / (the integer divisor), the integer step over 65535, untruncated.
    static RunWeight<Weight> edgeRun(int length, int strength, int bias) {
        // Widening before the + 1 keeps a length of INT_MAX from overflowing.
        return startRunWeight<Weight>(
            edgeRunMax, 50.0f / static_cast<float>(runDivisor(strength, int64_t{length} + 1)), bias);
    }
    static RunWeight<Weight> stairRun(int count, int softness, int stairBias) {
        // The step is doubled because the start weight is twice edgeRunMax: with a divisor of 500,
        // 1.0 / 0.2 spans 5 steps, just as 0.5 / 0.1 does for an edge run.
        return startRunWeight<Weight>(
            stairRunMax, (50.0f / static_cast<float>(runDivisor(softness, int64_t{count} + 1))) * 2.0f,
            stairBias);
    }
    // Passes n without the + 1 of the edge and stair runs; blendStaircase calls this only with n
    // of 2 or more.
    static RunWeight<Weight> cornerNear(int n, int softness, int bias) {
        return startRunWeight<Weight>(cornerNearMax, 50.0f / static_cast<float>(runDivisor(softness, n)),
                                      bias);
    }
    // For equal arguments the step matches cornerNear, but the start is higher, 1/2 against 1/3.
    static RunWeight<Weight> cornerFar(int n, int softness, int bias) {
        return startRunWeight<Weight>(cornerFarMax, 50.0f / static_cast<float>(runDivisor(softness, n)),
                                      bias);
    }

    static KernelSettings<DepthF32> scale(const AntiAliasSettings& s, EdgeRule rule) {
        return scaleSettings<DepthF32>(s, rule);
    }
    static bool pixelsDiffer(const Pixel& p, const Pixel& q, Threshold t, EdgeRule rule) {
        return edgeTest<DepthF32>(p, q, t, rule);
    }
    static bool nearKey(const Pixel& p, const Pixel& key, Threshold tk) {
        return keyTest<DepthF32>(p, key, tk);
    }
    static void blend(Pixel& dst, const Pixel& src, Weight w) { blendPixelF32(dst, src, w); }
    static void isolatedAverage(Pixel& centre, const Neighbour<Pixel>* n, int count, Weight q) {
        isolatedAverageFloat<false>(centre, n, count, q);
    }
};

}  // namespace aa
