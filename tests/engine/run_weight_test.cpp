/*
 * Checks the weight sequences nextRunWeight draws from a RunWeight, in integers and in float.
 * spend() steps a state until its stop flag rises or a limit is reached, and the tests compare the
 * list with worked values. States come from intRun() or from the depth classes, whose edge, stair
 * and corner builders choose max and step. An unbiased weight lies half a step below the current
 * value, and the final one is the remainder current * current / (2 * step).
 */
#include "run_weight.h"

#include <gtest/gtest.h>

#include <vector>

#include "depth16.h"
#include "depth8.h"
#include "depth_f32.h"

namespace aa {
namespace {

// The state is taken by value, so the caller's run is not used up and can be inspected or spent
// again. The limit ends runs that never raise stop.
template <class W>
std::vector<W> spend(RunWeight<W> state, int limit = 1000) {
    std::vector<W> weights;
    while (!state.stop && int(weights.size()) < limit)
        weights.push_back(nextRunWeight(state));
    return weights;
}

// current has to start at max, and stop is left at its default, which must be false or spend()
// would return an empty list.
RunWeight<int> intRun(int max, int step, int bias) {
    RunWeight<int> w;
    w.max = w.current = max;
    w.step = step;
    w.bias = bias;
    return w;
}

TEST(RunWeightInt, LinearFallOffEndsWithTheRemainder) {
    // The first weight is 32767 - 10000 / 2 = 27767. After three steps 2767 is left, less than a
    // step, so the last weight is 2767 * 2767 / 20000 = 382.
    EXPECT_EQ(spend(intRun(0x7FFF, 10000, 0)), (std::vector<int>{27767, 17767, 7767, 382}));
    const auto eleven = spend(intRun(0x7FFF, 3000, 0));
    ASSERT_EQ(eleven.size(), 11u);
    EXPECT_EQ(eleven.front(), 31267);
    EXPECT_EQ(eleven[9], 31267 - 9 * 3000);
    EXPECT_EQ(eleven.back(), 2767 * 2767 / 6000);
}

// A positive bias mixes in the cube of t = weight / max, which is below t inside 0..1; a negative
// one bends the curve upward. The bias reshapes only the weight handed out, not the countdown, so
// the lengths agree.
TEST(RunWeightInt, BiasBendsEveryWeightButNotTheCount) {
    const auto linear = spend(intRun(0x7FFF, 3000, 0));
    const auto lowered = spend(intRun(0x7FFF, 3000, 50));
    const auto raised = spend(intRun(0x7FFF, 3000, -50));
    ASSERT_EQ(lowered.size(), linear.size());
    ASSERT_EQ(raised.size(), linear.size());
    for (size_t i = 0; i < linear.size(); ++i) {
        EXPECT_LT(lowered[i], linear[i]) << i;
        EXPECT_GT(raised[i], linear[i]) << i;
    }
    // Single precision, truncated: t = 31267 / 32767.
    const float t = 31267.0f / 32767.0f;
    EXPECT_EQ(lowered[0], int(32767.0f * ((t * t * t * 50.0f + 50.0f * t) / 100.0f)));
}

// With step 0 the current value stays at max, so t is 1, a point that the bias curves leave
// unchanged. The remainder formula would divide by zero here, so the run must never reach it.
TEST(RunWeightInt, StepZeroNeverStops) {
    for (int bias : {0, 70, -70, 100, -100}) {
        const auto w = spend(intRun(0x7FFF, 0, bias), 50);
        ASSERT_EQ(w.size(), 50u);
        for (int v : w)
            EXPECT_EQ(v, 0x7FFF) << bias;
    }
}

TEST(RunWeightInt, EdgeRunStarts) {
    // Strength 100, length 3: step 3276700 / 400 = 8191; the fifth pixel gets 0.
    const RunWeight<int> run = Depth16::edgeRun(3, 100, 0);
    EXPECT_EQ(run.max, 0x7FFF);
    EXPECT_EQ(run.current, 0x7FFF);
    EXPECT_EQ(run.step, 8191);
    EXPECT_FALSE(run.stop);
    // Four steps use up 4 * 8191 = 32764 and leave 3, whose remainder 9 / 16382 truncates to 0.
    // The run therefore has a fifth weight that changes nothing.
    EXPECT_EQ(spend(run), (std::vector<int>{28672, 20481, 12290, 4099, 0}));
    // A strength of 0 or below counts as 1.
    EXPECT_EQ(Depth8::edgeRun(1, 0, 0).step, 3276700 / 2);
    EXPECT_EQ(Depth8::edgeRun(1, -40, 0).step, 3276700 / 2);
    EXPECT_EQ(Depth8::edgeRun(3, 100, 25).bias, 25);
}

TEST(RunWeightInt, StairStepAboveMaxNeedsTheWideProduct) {
    // softness 40, count 1: step 2 x (3276700 / 80) = 81916 > 0xFFFF.
    const RunWeight<int> stair = Depth16::stairRun(1, 40, 0);
    EXPECT_EQ(stair.max, 0xFFFF);
    // The division comes before the doubling: 3276700 / 80 truncates to 40958 and doubles to
    // 81916, while doubling first would give 81917.
    EXPECT_EQ(stair.step, 81916);
    EXPECT_EQ(spend(stair), (std::vector<int>{int(65535LL * 65535 / (2 * 81916))}));
    EXPECT_EQ(Depth16::stairRun(2, 100, -7).bias, -7);
    EXPECT_EQ(Depth16::stairRun(2, 100, 0).step, 2 * (3276700 / 300));
}

TEST(RunWeightInt, CornerStates) {
    // n = 6 at softness 100: s = 5461, four near steps.
    const RunWeight<int> near = Depth16::cornerNear(6, 100, 0);
    const RunWeight<int> far = Depth16::cornerFar(6, 100, 0);
    EXPECT_EQ(near.max, 21844);
    EXPECT_EQ(far.max, 32767);
    EXPECT_EQ(near.step, 5461);
    // The fourth step starts at exactly 5461, so nothing would be left after it and the remainder
    // formula applies: 5461 / 2 = 2730.
    EXPECT_EQ(spend(near), (std::vector<int>{19114, 13653, 8192, 2730}));
    // The far side starts higher with the same step and would run on past the near side's four
    // weights, so the limit cuts it there.
    EXPECT_EQ(spend(far, 4), (std::vector<int>{30037, 24576, 19115, 13654}));
    // n = 3: the second step's current - s is exactly 0: the remainder s / 2.
    EXPECT_EQ(spend(Depth16::cornerNear(3, 100, 0)), (std::vector<int>{16383, 5461}));
    // n = 2 at softness 1: one step each, the remainders.
    EXPECT_EQ(spend(Depth8::cornerNear(2, 1, 0)), (std::vector<int>{21844 * 21844 / (2 * 1638350)}));
    EXPECT_EQ(spend(Depth8::cornerFar(2, 1, 0), 1), (std::vector<int>{32767 * 32767 / (2 * 1638350)}));
    // The step is 3276, which fits six times into 21844 with 2188 left over: six full steps and a
    // remainder.
    EXPECT_EQ(spend(Depth16::cornerNear(10, 100, 0)).size(), 7u);
    EXPECT_EQ(spend(Depth16::cornerNear(4, 70, 0)).size(), 2u);
}

TEST(RunWeightFloat, EdgeRunSequences) {
    const RunWeight<float> run = DepthF32::edgeRun(3, 100, 0);
    EXPECT_EQ(run.max, 0.5f);
    EXPECT_EQ(run.step, 0.125f);
    // These fractions are exact in binary, so plain equality is right. Here the step fits exactly
    // four times and no fifth weight appears, unlike the integer run with the same arguments.
    EXPECT_EQ(spend(run), (std::vector<float>{0.4375f, 0.3125f, 0.1875f, 0.0625f}));
    EXPECT_EQ(spend(DepthF32::edgeRun(3, 100, 50)),
              (std::vector<float>{0.38623046875f, 0.21728515625f, 0.10693359375f, 0.03173828125f}));
    // A negative bias uses the cube of 1 - t: for the first weight t = 0.875, 1 - 0.125 cubed is
    // 0.998046875, the mean with t is 0.9365234375, and times max 0.5 that gives 0.46826171875.
    EXPECT_EQ(spend(DepthF32::edgeRun(3, 100, -50)),
              (std::vector<float>{0.46826171875f, 0.39306640625f, 0.28271484375f, 0.11376953125f}));
    EXPECT_EQ(spend(DepthF32::edgeRun(1, 100, 0)), (std::vector<float>{0.375f, 0.125f}));
    // The step equals max, so the first step would land on 0 and the only weight is the remainder
    // 0.25 / (2 * 0.5).
    EXPECT_EQ(spend(DepthF32::edgeRun(1, 50, 0)), (std::vector<float>{0.25f}));
    const RunWeight<float> weak = DepthF32::edgeRun(1, 0, 0);
    EXPECT_EQ(weak.step, 25.0f);
    EXPECT_EQ(spend(weak), (std::vector<float>{0.25f / 50.0f}));
}

TEST(RunWeightFloat, StairAndCornerSequences) {
    const RunWeight<float> stair = DepthF32::stairRun(1, 100, 0);
    EXPECT_EQ(stair.max, 1.0f);
    EXPECT_EQ(spend(stair), (std::vector<float>{0.75f, 0.25f}));
    const RunWeight<float> near = DepthF32::cornerNear(2, 100, 0);
    EXPECT_EQ(near.max, 0.33333334f);
    EXPECT_EQ(near.step, 0.25f);
    // The expected remainder is built with the same single-precision operations, since one third
    // has no exact binary value and a decimal constant could differ in the last bit.
    const float rest = 0.33333334f - 0.25f;
    EXPECT_EQ(spend(near), (std::vector<float>{0.33333334f - 0.125f, (rest * rest) / 0.5f}));
    EXPECT_EQ(DepthF32::cornerFar(2, 100, 0).max, 0.5f);
    EXPECT_EQ(DepthF32::cornerFar(4, 70, 9).step, 50.0f / 280.0f);
    EXPECT_EQ(DepthF32::cornerFar(4, 70, 9).bias, 9);
}

TEST(RunWeightFloat, StepZeroNeverStops) {
    // step is not assigned, so the test relies on its default being 0.
    RunWeight<float> w;
    w.max = w.current = 0.5f;
    w.bias = -30;
    const auto weights = spend(w, 20);
    ASSERT_EQ(weights.size(), 20u);
    for (float v : weights)
        EXPECT_EQ(v, 0.5f);
}

// The 32-bit divisions give the 64-bit quotient on both sides of the 32-bit
// range, truncating toward zero.
TEST(RunWeightInt, QuotientsMatchTheWideDivision) {
    const int64_t big = INT32_MAX;
    for (int64_t b :
         {int64_t{1}, int64_t{7}, int64_t{3276700}, int64_t{3276701}, big, big + 1, int64_t{1} << 40})
        EXPECT_EQ(stepQuotient(3276700, b), 3276700 / b) << b;
    // The values straddle both ends of the 32-bit range, including INT32_MIN itself and the number
    // just below it. Negative ones show truncation toward zero: -12345 / 140 is -88, not -89.
    const int64_t numerators[] = {0,
                                  1,
                                  -1,
                                  12345,
                                  -12345,
                                  big,
                                  -big,
                                  int64_t{INT32_MIN},
                                  big + 1,
                                  -(big + 2),
                                  int64_t{1} << 40,
                                  -(int64_t{1} << 40)};
    for (int64_t a : numerators)
        for (int64_t b : {int64_t{1}, int64_t{140}, int64_t{4199}, big, big + 1})
            EXPECT_EQ(truncatedQuotient(a, b), a / b) << a << " / " << b;
}

}  // namespace
}  // namespace aa
