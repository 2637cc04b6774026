// Straight-run blenders: weights along the walk, ends at the weight or the
// border, keyed sources.
#include "run_blenders.h"

#include <gtest/gtest.h>

#include <vector>

#include "depth16.h"
#include "depth_f32.h"
#include "key_mode.h"
#include "pass_fixture.h"

namespace aa::test {
namespace {

using F16 = PassFixture<Depth16>;

// A fresh run: not stopped, with the current weight still at its maximum.
RunWeight<int> state(int max, int step, int bias = 0) {
    return {false, max, max, step, bias};
}

// The recorded weights in walk order, as doubles, so integer and float depths are compared in the
// same way.
std::vector<double> weights(const BlendTrace& t) {
    std::vector<double> w;
    for (const BlendEvent& e : t.events)
        w.push_back(e.weight);
    return w;
}

TEST(RunBlenders, WeightsFallFromTheStepAndTheLastTakesTheRemainder) {
    F16 f(20, 3, Pixel16{32768, 0, 0, 0});
    auto rw = state(0x7FFF, 10000);
    blendRunRight<Depth16, KeyOff>(f.ctx, f.trace, 2, 1, rw);
    // 32767 - 5000, then each 10000 less; the fourth the remainder 2767^2 / 20000.
    EXPECT_EQ(weights(f.trace), (std::vector<double>{27767, 17767, 7767, 382}));
    EXPECT_TRUE(rw.stop);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f.trace.events[i], blendEvent(3 + i, 1, 2, 1, weights(f.trace)[i]));

    f.trace.clear();
    // Ten steps of 3000 fit into 32767; the 2767 left over make the eleventh pixel.
    rw = state(0x7FFF, 3000);
    blendRunRight<Depth16, KeyOff>(f.ctx, f.trace, 2, 1, rw);
    EXPECT_EQ(f.trace.events.size(), 11u);

    // A stair run whose step exceeds its max: one pixel, 65535^2 / (2 step), without overflow.
    f.trace.clear();
    // 65535 squared is 4294836225, too large for a signed 32-bit int; divided by 140000 it gives
    // 30677.
    rw = state(0xFFFF, 70000);
    blendRunLeft<Depth16, KeyOff>(f.ctx, f.trace, 9, 1, rw);
    EXPECT_EQ(weights(f.trace), std::vector<double>{30677});
    EXPECT_TRUE(rw.stop);
}

TEST(RunBlenders, EachDirectionWalksAwayFromItsSourceAcrossTheStep) {
    F16 f(9, 9, Pixel16{32768, 0, 0, 0});
    // The start position means different things. Left and up blend the start pixel first and take
    // the source from behind it, at x + 1 or y + 1; right and down take the start pixel as the
    // source and blend from the next one on.
    struct Dir {
        void (*blend)(const KernelContext<Depth16>&, BlendTrace&, int, int, RunWeight<int>&);
        BlendEvent first, second;
    };
    const Dir dirs[] = {
        {blendRunLeft<Depth16, KeyOff, BlendTrace>, blendEvent(4, 4, 5, 4, 0), blendEvent(3, 4, 5, 4, 0)},
        {blendRunRight<Depth16, KeyOff, BlendTrace>, blendEvent(5, 4, 4, 4, 0), blendEvent(6, 4, 4, 4, 0)},
        {blendRunUp<Depth16, KeyOff, BlendTrace>, blendEvent(4, 4, 4, 5, 0), blendEvent(4, 3, 4, 5, 0)},
        {blendRunDown<Depth16, KeyOff, BlendTrace>, blendEvent(4, 5, 4, 4, 0), blendEvent(4, 6, 4, 4, 0)},
    };
    for (const Dir& d : dirs) {
        f.trace.clear();
        // Two pixels result: 32767 falls to 12767 after the first, which is less than the step, so
        // the second takes the remainder.
        auto rw = state(0x7FFF, 20000);
        d.blend(f.ctx, f.trace, 4, 4, rw);
        ASSERT_EQ(f.trace.events.size(), 2u);
        BlendEvent a = f.trace.events[0], b = f.trace.events[1];
        // Only the positions matter here, so the weights are blanked before comparing.
        a.weight = b.weight = 0;
        EXPECT_EQ(a, d.first);
        EXPECT_EQ(b, d.second);
    }
}

TEST(RunBlenders, WalksStopAtTheBorderAndLeaveStopClear) {
    F16 f(6, 5, Pixel16{32768, 0, 0, 0});
    auto rw = state(0x7FFF, 0);  // never spent
    // Column 0 is itself a destination for a walk to the left, so one pixel is blended before the
    // border ends it. A border leaves stop clear; only spending the weight sets it.
    blendRunLeft<Depth16, KeyOff>(f.ctx, f.trace, 0, 2, rw);
    EXPECT_EQ(f.trace.events, std::vector<BlendEvent>{blendEvent(0, 2, 1, 2, 0x7FFF)});
    EXPECT_FALSE(rw.stop);

    f.trace.clear();
    // From the last column, or the last row below, the first destination would already lie
    // outside. With step 0 the shared state keeps its full weight, so these empty walks are the
    // border's doing.
    blendRunRight<Depth16, KeyOff>(f.ctx, f.trace, 5, 2, rw);
    blendRunDown<Depth16, KeyOff>(f.ctx, f.trace, 3, 4, rw);
    blendRunLeft<Depth16, KeyOff>(f.ctx, f.trace, 5, 2, rw);  // its source would lie outside
    blendRunUp<Depth16, KeyOff>(f.ctx, f.trace, 3, 4, rw);    // likewise
    EXPECT_TRUE(f.trace.events.empty());

    // Step 0: every pixel up to the border at full run weight, whatever the bias.
    rw = state(0x7FFF, 0, 50);
    // The source is row 0 of a frame 5 high, leaving rows 1 to 4 as destinations.
    blendRunDown<Depth16, KeyOff>(f.ctx, f.trace, 1, 0, rw);
    EXPECT_EQ(weights(f.trace), (std::vector<double>(4, 0x7FFF)));
}

TEST(RunBlenders, SpentWeightWritesNothing) {
    F16 f(6, 5, Pixel16{32768, 0, 0, 0});
    auto rw = state(0x7FFF, 100);
    // The flag alone ends the run, even though the current weight is still at its maximum.
    rw.stop = true;
    blendRunRight<Depth16, KeyOff>(f.ctx, f.trace, 1, 1, rw);
    EXPECT_TRUE(f.trace.events.empty());
}

TEST(RunBlenders, BiasBendsEveryWeightButNotTheCount) {
    F16 f(20, 3, Pixel16{32768, 0, 0, 0});
    auto linear = state(0x7FFF, 3000);
    blendRunRight<Depth16, KeyOff>(f.ctx, f.trace, 0, 1, linear);
    const std::vector<double> base = weights(f.trace);
    // A positive bias lowers the weights and a negative one raises them. The run's own countdown
    // stays linear, so the number of pixels is the same.
    for (int bias : {50, -50}) {
        f.trace.clear();
        auto rw = state(0x7FFF, 3000, bias);
        blendRunRight<Depth16, KeyOff>(f.ctx, f.trace, 0, 1, rw);
        const std::vector<double> bent = weights(f.trace);
        // An assertion rather than an expectation, because the loop indexes both vectors by the
        // same i.
        ASSERT_EQ(bent.size(), base.size());
        for (size_t i = 0; i < base.size(); ++i) {
            if (bias > 0)
                EXPECT_LT(bent[i], base[i]) << i;
            else
                EXPECT_GT(bent[i], base[i]) << i;
        }
    }
}

// The walk blends every pixel toward the one source pixel across the step.
TEST(RunBlenders, BlendsOutputTowardTheInputAcrossTheStep) {
    F16 f(8, 1, Pixel16{32768, 0, 0, 0});
    f.in(3, 0) = Pixel16{32768, 32768, 32768, 32768};
    // Has to follow the edit of the input, since it copies the input into the output.
    f.resetOutput();
    f.out(2, 0).r = 1000;  // an earlier blend: the destination carries it
    // Weight 65535 with step 0 replaces the colour completely: (65535 x 32768 + 32768) >> 16 is
    // 32768, and the earlier 1000 leaves no trace.
    auto rw = state(0xFFFF, 0);
    blendRunLeft<Depth16, KeyOff>(f.ctx, f.trace, 2, 0, rw);
    for (int x = 0; x <= 2; ++x)
        EXPECT_EQ(f.out(x, 0).r, 32768) << x;
    EXPECT_EQ(f.in(2, 0).r, 0);  // the input is untouched
}

TEST(RunBlenders, KeyedSourceFadesAlphaAndKeepsColour) {
    AntiAliasSettings s = AntiAliasSettings::builtIn();
    s.colorkeyEnable = 1;  // key white, threshold 0
    F16 f(8, 1, Pixel16{32768, 0, 0, 32768}, s);
    f.in(4, 0) = Pixel16{32768, 32768, 32768, 32768};
    f.resetOutput();
    // About half weight for the whole walk: alpha becomes (32768 x 32768 + 32768) >> 16 = 16384 on
    // pixels 5 to 7, up to the border.
    auto rw = state(0x7FFF, 0);
    blendRunRight<Depth16, KeyOn>(f.ctx, f.trace, 4, 0, rw);
    for (int x = 5; x < 8; ++x) {
        EXPECT_EQ(f.out(x, 0).a, 16384) << x;
        EXPECT_EQ(f.out(x, 0).b, 32768) << x;
        EXPECT_EQ(f.out(x, 0).r, 0) << x;
    }
    // Inverted: the same white source is not keyed, so its colour comes in.
    f.resetOutput();
    rw = state(0x7FFF, 0);
    blendRunRight<Depth16, KeyInverted>(f.ctx, f.trace, 4, 0, rw);
    // Both alphas are full, so alpha stays and only colour moves: red becomes (32767 x 32768 +
    // 32768) >> 16 = 16384.
    EXPECT_EQ(f.out(5, 0).a, 32768);
    EXPECT_GT(f.out(5, 0).r, 16000);
}

TEST(RunBlenders, FloatWalkUsesFloatWeights) {
    PassFixture<DepthF32> f(8, 1, PixelF32{1, 0, 0, 0});
    // The step and weights are exact binary fractions, so the results can be compared for
    // equality: 0.5 less half a step is 0.4375, then 0.125 less for the next pixels.
    RunWeight<float> rw{false, 0.5f, 0.5f, 0.125f, 0};
    blendRunRight<DepthF32, KeyOff>(f.ctx, f.trace, 1, 0, rw);
    EXPECT_EQ(weights(f.trace), (std::vector<double>{0.4375, 0.3125, 0.1875, 0.0625}));
}

}  // namespace
}  // namespace aa::test
