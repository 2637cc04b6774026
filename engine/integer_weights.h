// The weights of the 8- and 16-bit kernels: the same integers at both depths
// (only the pixel blend turns them into channel values).
#pragma once

#include <cstdint>

#include "run_weight.h"

namespace aa {

struct IntegerWeights {
    using Weight = int;

    static constexpr Weight edgeRunMax = 0x7FFF;
    static constexpr Weight stairRunMax = 0xFFFF;
    static constexpr Weight notchWeight = 0x7FFF;    // half, not 0x8000
    static constexpr Weight restoreWeight = 0xBFFF;  // three quarters, not 0xC000
    static constexpr Weight sixthWeight = 10922;     // 0x2AAA
    static constexpr Weight cornerNearMax = 21844;   // 0x5554, about a third
    static constexpr Weight cornerFarMax = 32767;    // 0x7FFF

    static Weight isolatedWeightFor(int softness) { return softness * 32767 / 200; }

    static Weight cornerWeightFor(int softness) {
        if (softness >= 70) return 6553;
        const float share = 1.0f - static_cast<float>(70 - softness) / 70.0f;
        return static_cast<Weight>(share * 6553.0f);
    }

    // An edge run of length g with run strength s.
    static RunWeight<Weight> edgeRun(int length, int strength, int bias) {
        return startRunWeight<Weight>(edgeRunMax,
                                      stepQuotient(3276700, runDivisor(strength, int64_t{length} + 1)), bias);
    }

    // A stair run of count k (already compressed).
    static RunWeight<Weight> stairRun(int count, int softness, int stairBias) {
        return startRunWeight<Weight>(
            stairRunMax, 2 * stepQuotient(3276700, runDivisor(softness, int64_t{count} + 1)), stairBias);
    }

    // The near and far states of a diagonal staircase of length n.
    static RunWeight<Weight> cornerNear(int n, int softness, int bias) {
        return startRunWeight<Weight>(cornerNearMax, cornerStep(n, softness), bias);
    }
    static RunWeight<Weight> cornerFar(int n, int softness, int bias) {
        return startRunWeight<Weight>(cornerFarMax, cornerStep(n, softness), bias);
    }

  private:
    static Weight cornerStep(int n, int softness) { return stepQuotient(3276700, runDivisor(softness, n)); }
};

}  // namespace aa
