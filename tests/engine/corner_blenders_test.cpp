// Corner dispatchers and staircase blenders: the worked staircase, weight
// counts per length and softness, the geometry of all eight blenders, and the
// bound of the blend walk.
#include "corner_blenders.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "depth16.h"
#include "key_mode.h"
#include "pass_fixture.h"

namespace aa::test {
namespace {

constexpr uint8_t R = edgeRight, D = edgeDown, X = edgeDiagonal, Y = edgeAntiDiagonal;
using F16 = PassFixture<Depth16>;

AntiAliasSettings withSoftness(int softness, int bias = 0) {
    AntiAliasSettings s = AntiAliasSettings::builtIn();
    s.softness = softness;
    s.bias = bias;
    return s;
}

// A staircase going up and right from the vertical two-pixel step at column x
// on rows y and y + 1: n cells with edgeDown at (x + 1 + i, y - 1 - i).
void layUpRightStaircase(F16& f, int x, int y, int n) {
    f.set(x, y, R);
    f.set(x, y + 1, R);
    for (int i = 0; i < n; ++i)
        f.set(x + 1 + i, y - 1 - i, R | D);
}

std::vector<double> nearWeights(const BlendTrace& t) {
    std::vector<double> w;
    for (const BlendEvent& e : t.events)
        if (e.dstX != e.srcX || e.dstY != e.srcY) w.push_back(e.weight);
    return w;
}

TEST(CornerBlenders, SixStepStaircaseBlendsFourStepsWithNearAndFarWeights) {
    F16 f(20, 20, Pixel16{32768, 0, 0, 0}, withSoftness(100));
    layUpRightStaircase(f, 10, 10, 6);
    EXPECT_TRUE((cornerDispatchRight<Depth16, KeyOff>(f.ctx, f.trace, 10, 10)));
    const std::vector<BlendEvent> want = {
        blendEvent(11, 10, 11, 9, 19114), blendEvent(11, 9, 11, 9, 30037),  //
        blendEvent(12, 9, 12, 8, 13653),  blendEvent(12, 8, 12, 8, 24576),  //
        blendEvent(13, 8, 13, 7, 8192),   blendEvent(13, 7, 13, 7, 19115),  //
        blendEvent(14, 7, 14, 6, 2730),   blendEvent(14, 6, 14, 6, 13654),
    };
    EXPECT_EQ(f.trace.events, want);
}

TEST(CornerBlenders, StepCountAndWeightsFollowLengthAndSoftness) {
    struct Case {
        int n, softness;
        std::vector<double> near;
    };
    const Case cases[] = {
        {2, 100, {13653, 910}},   // the second step takes the remainder
        {3, 100, {16383, 5461}},  // current - s is exactly 0: remainder s / 2
        {10, 100, {20206, 16930, 13654, 10378, 7102, 3826, 730}},
        {4, 70, {15993, 4394}},
        {2, 1, {145}},  // one step: 21844^2 / (2 s)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n " + std::to_string(c.n) + " softness " + std::to_string(c.softness));
        F16 f(16, 16, Pixel16{32768, 0, 0, 0}, withSoftness(c.softness));
        layUpRightStaircase(f, 2, 13, c.n);
        EXPECT_TRUE((cornerRightUpRight<Depth16, KeyOff>(f.ctx, f.trace, 2, 13)));
        EXPECT_EQ(nearWeights(f.trace), c.near);
        EXPECT_EQ(f.trace.events.size(), 2 * c.near.size());  // each step pulls the source back too
    }
    F16 f(16, 16, Pixel16{32768, 0, 0, 0}, withSoftness(1));
    layUpRightStaircase(f, 2, 13, 2);
    cornerRightUpRight<Depth16, KeyOff>(f.ctx, f.trace, 2, 13);
    EXPECT_EQ(f.trace.events.back().weight, 327);  // far: 32767^2 / (2 s)
}

TEST(CornerBlenders, BiasBendsWeightsButKeepsTheStepCount) {
    F16 base(20, 20, Pixel16{32768, 0, 0, 0}, withSoftness(100));
    layUpRightStaircase(base, 10, 10, 6);
    cornerRightUpRight<Depth16, KeyOff>(base.ctx, base.trace, 10, 10);
    for (int bias : {50, -50}) {
        F16 f(20, 20, Pixel16{32768, 0, 0, 0}, withSoftness(100, bias));
        layUpRightStaircase(f, 10, 10, 6);
        cornerRightUpRight<Depth16, KeyOff>(f.ctx, f.trace, 10, 10);
        ASSERT_EQ(f.trace.events.size(), base.trace.events.size());
        for (size_t i = 0; i < f.trace.events.size(); ++i) {
            if (bias > 0)
                EXPECT_LT(f.trace.events[i].weight, base.trace.events[i].weight) << i;
            else
                EXPECT_GT(f.trace.events[i].weight, base.trace.events[i].weight) << i;
        }
    }
}

TEST(CornerBlenders, ShortOrStoppedStaircasesWriteNothing) {
    F16 f(20, 20, Pixel16{32768, 0, 0, 0}, withSoftness(100));
    layUpRightStaircase(f, 10, 10, 1);
    EXPECT_FALSE((cornerRightUpRight<Depth16, KeyOff>(f.ctx, f.trace, 10, 10)));
    EXPECT_FALSE((cornerDispatchRight<Depth16, KeyOff>(f.ctx, f.trace, 10, 10)));

    // The stop bit in a cell, or in the cell left of it, ends the walk before the move.
    for (auto [sx, sy, n] :
         {std::tuple{11, 9, 0}, std::tuple{10, 9, 0}, std::tuple{12, 8, 1}, std::tuple{13, 7, 2}}) {
        f.clearMap();
        layUpRightStaircase(f, 10, 10, 6);
        f.set(sx, sy, Y);
        f.trace.clear();
        EXPECT_EQ(measureStaircase(f.ctx.map, 10, 10, staircase::rightUpRight), n);
        EXPECT_EQ((cornerRightUpRight<Depth16, KeyOff>(f.ctx, f.trace, 10, 10)), n >= 2);
        EXPECT_EQ(f.trace.events.empty(), n < 2);
    }
}

TEST(CornerBlenders, DispatchersNeedTheirTwoPixelStep) {
    F16 f(20, 20, Pixel16{32768, 0, 0, 0}, withSoftness(100));
    // Each of the three corner conditions of the right dispatcher, broken in turn.
    const auto brokenRight = [&](int which) {
        f.clearMap();
        layUpRightStaircase(f, 10, 10, 6);
        if (which == 0) f.clear(10, 11, R);
        if (which == 1) f.set(10, 10, D);
        if (which == 2) f.set(11, 10, D);
        f.trace.clear();
        return cornerDispatchRight<Depth16, KeyOff>(f.ctx, f.trace, 10, 10);
    };
    EXPECT_TRUE(brokenRight(-1));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(brokenRight(i)) << i;
        EXPECT_TRUE(f.trace.events.empty());
    }
    // On the last row the pixel below is the margin; at column 0 the left cell is.
    f.clearMap();
    f.set(5, 19, R);
    EXPECT_FALSE((cornerDispatchRight<Depth16, KeyOff>(f.ctx, f.trace, 5, 19)));
    f.set(0, 5, D);
    EXPECT_FALSE((cornerDispatchDown<Depth16, KeyOff>(f.ctx, f.trace, 0, 5)));
}

// The geometry of every blender: start cell, diagonal move, step bit, which
// pixel of each step is blended toward which, and the far pull of the up-going ones.
TEST(CornerBlenders, EachBlenderWalksItsDiagonalFromTheCorner) {
    using Fn = bool (*)(const KernelContext<Depth16>&, BlendTrace&, int, int);
    struct Case {
        const char* name;
        Fn fn;
        int c0x, c0y, mx, my;
        uint8_t stepBit;
        int nearX, nearY, srcX, srcY;  // of step 0, relative to (x, y)
        bool far;
    };
    const Case cases[] = {
        {"RightUpRight", cornerRightUpRight<Depth16, KeyOff, BlendTrace>, 1, -1, 1, -1, D, 1, 0, 1, -1, true},
        {"RightDownLeft", cornerRightDownLeft<Depth16, KeyOff, BlendTrace>, 0, 1, -1, 1, D, 0, 1, 0, 2,
         false},
        {"RightUpLeft", cornerRightUpLeft<Depth16, KeyOff, BlendTrace>, 0, -1, -1, -1, D, 0, 0, 0, -1, true},
        {"RightDownRight", cornerRightDownRight<Depth16, KeyOff, BlendTrace>, 1, 1, 1, 1, D, 1, 1, 1, 2,
         false},
        {"DownUpRight", cornerDownUpRight<Depth16, KeyOff, BlendTrace>, 0, 0, 1, -1, R, 0, 0, 1, 0, true},
        {"DownDownLeft", cornerDownDownLeft<Depth16, KeyOff, BlendTrace>, -2, 1, -1, 1, R, -1, 1, -2, 1,
         false},
        {"DownUpLeft", cornerDownUpLeft<Depth16, KeyOff, BlendTrace>, -2, 0, -1, -1, R, -1, 0, -2, 0, true},
        {"DownDownRight", cornerDownDownRight<Depth16, KeyOff, BlendTrace>, 0, 1, 1, 1, R, 0, 1, 1, 1, false},
    };
    const int x = 10, y = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        F16 f(21, 21, Pixel16{32768, 0, 0, 0}, withSoftness(100));
        for (int i = 0; i < 3; ++i)
            f.set(x + c.c0x + i * c.mx, y + c.c0y + i * c.my, c.stepBit);
        EXPECT_TRUE(c.fn(f.ctx, f.trace, x, y));
        // n = 3 at softness 100: two steps, 16383 then 5461.
        std::vector<BlendEvent> want;
        const double nearW[] = {16383, 5461}, farW[] = {27306, 16384};
        for (int k = 0; k < 2; ++k) {
            const int sx = x + c.srcX + k * c.mx, sy = y + c.srcY + k * c.my;
            want.push_back(blendEvent(x + c.nearX + k * c.mx, y + c.nearY + k * c.my, sx, sy, nearW[k]));
            if (c.far) want.push_back(blendEvent(sx, sy, sx, sy, farW[k]));
        }
        EXPECT_EQ(f.trace.events, want);
    }
}

// A depth whose corner weights never run out, standing for the truncated steps
// of very long staircases: the blend walk still ends after its n steps.
struct EndlessCornerDepth : Depth16 {
    static KernelSettings<EndlessCornerDepth> scale(const AntiAliasSettings& a, EdgeRule r) {
        return std::bit_cast<KernelSettings<EndlessCornerDepth>>(Depth16::scale(a, r));
    }
    static RunWeight<int> cornerNear(int, int, int) { return {false, 21844, 21844, 0, 0}; }
    static RunWeight<int> cornerFar(int, int, int) { return {false, 32767, 32767, 0, 0}; }
};

TEST(CornerBlenders, BlendWalkEndsAfterItsStepsAndInsideTheFrame) {
    PassFixture<EndlessCornerDepth> f(8, 8, Pixel16{32768, 0, 0, 0});
    // Up and right from (3, 3) to the top border: cells (4, 2), (5, 1), (6, 0).
    f.set(3, 3, R);
    f.set(3, 4, R);
    for (int i = 0; i < 3; ++i)
        f.set(4 + i, 2 - i, R | D);
    EXPECT_TRUE((cornerDispatchRight<EndlessCornerDepth, KeyOff>(f.ctx, f.trace, 3, 3)));
    EXPECT_EQ(f.trace.events.size(), 6u);
    for (const BlendEvent& e : f.trace.events) {
        EXPECT_TRUE(f.ctx.out.contains(e.dstX, e.dstY)) << e;
        EXPECT_TRUE(f.ctx.out.contains(e.srcX, e.srcY)) << e;
    }
}

TEST(CornerBlenders, KeyedSourcesFadeTheNearPixelAndPullTheSourceDown) {
    AntiAliasSettings s = withSoftness(100);
    s.colorkeyEnable = 1;  // key white
    F16 f(20, 20, Pixel16{32768, 0, 0, 32768}, s);
    f.in(11, 9) = Pixel16{32768, 32768, 32768, 32768};
    f.resetOutput();
    f.out(11, 9) = Pixel16{0, 0, 0, 0};  // keyed earlier, colour changed since
    layUpRightStaircase(f, 10, 10, 6);
    cornerRightUpRight<Depth16, KeyOn>(f.ctx, f.trace, 10, 10);
    // Near pixel: keeps its blue, loses 19114 / 65535 of its alpha.
    EXPECT_EQ(f.out(11, 10).a, (32768u * (65535 - 19114) + 32768) >> 16);
    EXPECT_EQ(f.out(11, 10).b, 32768);
    // Far pull of a still transparent output toward its keyed self: only its colour moves.
    EXPECT_EQ(f.out(11, 9).a, 0);
    EXPECT_EQ(f.out(11, 9).r, (30037u * 32768 + 32768) >> 16);
}

}  // namespace
}  // namespace aa::test
