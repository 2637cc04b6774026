// The decisions of one visit of the second pass: stair runs, the corner pull,
// the isolated-pixel average, the restore rules, the one-sixth pulls, and
// which of them wins where two apply.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "depth16.h"
#include "first_pass.h"
#include "key_mode.h"
#include "pass_fixture.h"
#include "second_pass.h"

namespace aa::test {
namespace {

constexpr uint8_t R = edgeRight, D = edgeDown, X = edgeDiagonal, Y = edgeAntiDiagonal;
using F16 = PassFixture<Depth16>;

const Pixel16 kBlack{32768, 0, 0, 0};
const Pixel16 kWhite{32768, 32768, 32768, 32768};

struct Bits {
    int dx, dy;
    uint8_t bits;
};

void lay(F16& f, int x, int y, const std::vector<Bits>& bits) {
    f.clearMap();
    for (const Bits& b : bits)
        f.set(x + b.dx, y + b.dy, b.bits);
}

void visit(F16& f, int x, int y) {
    f.trace.clear();
    visitEdgePixel<Depth16, KeyOff>(f.ctx, f.trace, x, y);
}

bool hasEvent(const BlendTrace& t, const BlendEvent& e) {
    return std::find(t.events.begin(), t.events.end(), e) != t.events.end();
}

// Paints pixels of the input (and the output, as after the copy) and fills the map.
template <class Paint>
void paintAndMap(F16& f, Paint paint) {
    paint();
    f.resetOutput();
    f.clearMap();
    firstPass<Depth16>(f.ctx);
}

TEST(StairRuns, CountsCompressPastFive) {
    const int want[][2] = {{0, 0}, {1, 1}, {5, 5}, {6, 5}, {7, 6}, {8, 6}, {9, 7}, {25, 15}};
    for (auto [k, c] : want)
        EXPECT_EQ(compressStairCount(k), c) << k;
}

// A line one pixel thick of len pixels that ends at the visited pixel's step
// gives a stair run of count len - 1 (compressed), in all four directions.
TEST(StairRuns, FollowAThinLineToItsEnd) {
    for (int len = 1; len <= 9; ++len) {
        SCOPED_TRACE("length " + std::to_string(len));
        const int want = compressStairCount(len - 1);
        F16 f(16, 16, kBlack);
        // Horizontal line on row 7 ending at column 11: left stair of (11, 7).
        paintAndMap(f, [&] {
            for (int i = 0; i < len; ++i)
                f.in(11 - i, 7) = kWhite;
        });
        EXPECT_EQ(leftStairCount(f.ctx.map, 11, 7), want);
        // Starting at column 4: right stair of (3, 7).
        f.inPixels.assign(f.inPixels.size(), kBlack);
        paintAndMap(f, [&] {
            for (int i = 0; i < len; ++i)
                f.in(4 + i, 7) = kWhite;
        });
        EXPECT_EQ(rightStairCount(f.ctx.map, 3, 7), want);
        // Vertical line in column 7 ending at row 11: upper stair of (7, 11).
        f.inPixels.assign(f.inPixels.size(), kBlack);
        paintAndMap(f, [&] {
            for (int i = 0; i < len; ++i)
                f.in(7, 11 - i) = kWhite;
        });
        EXPECT_EQ(upperStairCount(f.ctx.map, 7, 11), want);
        // Starting at row 4: lower stair of (7, 3).
        f.inPixels.assign(f.inPixels.size(), kBlack);
        paintAndMap(f, [&] {
            for (int i = 0; i < len; ++i)
                f.in(7, 4 + i) = kWhite;
        });
        EXPECT_EQ(lowerStairCount(f.ctx.map, 7, 3), want);
    }
}

TEST(StairRuns, ThickLinesAndOpenEndsGiveNone) {
    F16 f(16, 16, kBlack);
    paintAndMap(f, [&] {
        for (int i = 0; i < 6; ++i)
            f.in(11 - i, 7) = f.in(11 - i, 8) = kWhite;  // two pixels thick
    });
    EXPECT_EQ(leftStairCount(f.ctx.map, 11, 7), 0);
    // The line reaches the left border: the walk ends on the margin and counts what it met.
    f.inPixels.assign(f.inPixels.size(), kBlack);
    paintAndMap(f, [&] {
        for (int x = 0; x <= 11; ++x)
            f.in(x, 7) = kWhite;
    });
    EXPECT_EQ(leftStairCount(f.ctx.map, 11, 7), compressStairCount(11));
}

// A run of length 2 whose far end reaches back only 1 is stronger than the
// softness (75 at softness 70); the strength goes into the weights as it is.
TEST(EdgeRuns, StrengthAboveTheSoftnessIsUsedAsItIs) {
    F16 f(16, 12, kBlack);
    lay(f, 8, 5, {{0, 0, R}, {-1, -1, D}, {-2, -1, D}, {-3, 0, R}, {-3, -1, Y}, {-2, 0, D}});
    ASSERT_EQ(measureRunLeft(8, 5, f.ctx.map), 2);
    ASSERT_EQ(measureRunRight(5, 5, f.ctx.map), 1);
    detail::VisitFlags flags;
    detail::rightStepRuns<Depth16, KeyOff>(f.ctx, f.trace, 8, 5, flags);
    EXPECT_TRUE(flags.leftApplied);
    const int step = 3276700 / (75 * 3);
    ASSERT_EQ(f.trace.events.size(), 3u);
    EXPECT_EQ(f.trace.events[0], blendEvent(8, 5, 9, 5, 32767 - step / 2));
    EXPECT_EQ(f.trace.events[1], blendEvent(7, 5, 9, 5, 32767 - step / 2 - step));
}

TEST(CornerPull, PullsBothPixelsAcrossALoneStepUnlessBothDiagonalsDiffer) {
    struct Case {
        uint8_t here, above;
        bool pulls;
    };
    const Case cases[] = {
        {R, 0, true},          {R | X, 0, true},  {R | Y, 0, true},  {R, X, true},
        {R | X | Y, 0, false}, {R | X, Y, false}, {R | Y, X, false}, {R, X | Y, false},
    };
    F16 f(12, 12, kBlack);  // softness 70: cornerWeight 6553
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.here) + "/" + std::to_string(c.above));
        lay(f, 5, 5, {{0, 0, c.here}, {0, -1, c.above}});
        f.trace.clear();
        detail::VisitFlags none;
        detail::cornerPull<Depth16, KeyOff>(f.ctx, f.trace, 5, 5, none);
        const std::vector<BlendEvent> want = {blendEvent(6, 5, 5, 5, 6553), blendEvent(5, 5, 6, 5, 6553)};
        EXPECT_EQ(f.trace.events, c.pulls ? want : std::vector<BlendEvent>{});
    }
}

TEST(CornerPull, FollowsAVisitWithNoRunAndSkipsASideARunBlended) {
    F16 f(12, 12, kBlack);
    lay(f, 5, 5, {{0, 0, R}});
    visit(f, 5, 5);
    EXPECT_EQ(f.trace.events,
              (std::vector<BlendEvent>{blendEvent(6, 5, 5, 5, 6553), blendEvent(5, 5, 6, 5, 6553)}));

    // A right run of length 2 whose far end reaches back 2: strength 50, step
    // 21844; the corner pull then only moves the pixel left of the step.
    lay(f, 5, 5, {{0, 0, R}, {1, -1, D}, {2, -1, D}, {3, 0, R}});
    visit(f, 5, 5);
    EXPECT_EQ(f.trace.events,
              (std::vector<BlendEvent>{blendEvent(6, 5, 5, 5, 21845), blendEvent(7, 5, 5, 5, 2731),
                                       blendEvent(5, 5, 6, 5, 6553)}));
}

TEST(IsolatedAverage, EligibilityNeedsThreeOrFourSidesAndDifferingDiagonals) {
    // Bits giving each side and each diagonal neighbour of (5, 5).
    const Bits left{-1, 0, R}, right{0, 0, R}, top{0, -1, D}, bottom{0, 0, D};
    const Bits tl{-1, -1, X}, tr{0, -1, Y}, bl{-1, 0, Y}, br{0, 0, X};
    struct Case {
        const char* name;
        std::vector<Bits> bits;
        bool applies;
    };
    const std::vector<Case> cases = {
        {"four sides, no diagonal", {left, right, top, bottom}, false},
        {"four sides, tr and tl", {left, right, top, bottom, tr, tl}, true},
        {"four sides, bl and br", {left, right, top, bottom, bl, br}, true},
        {"four sides, tr and bl only", {left, right, top, bottom, tr, bl}, false},
        {"four sides, all diagonals", {left, right, top, bottom, tl, tr, bl, br}, true},
        {"no left, tr and br", {right, top, bottom, tr, br}, true},
        {"no left, tl and bl", {right, top, bottom, tl, bl}, false},
        {"no right, tl and bl", {left, top, bottom, tl, bl}, true},
        {"no top, bl and br", {left, right, bottom, bl, br}, true},
        {"no bottom, tl and tr", {left, right, top, tl, tr}, true},
        {"three sides, all diagonals", {right, top, bottom, tl, tr, bl, br}, false},
        {"two sides", {right, bottom, tl, tr, bl, br}, false},
    };
    F16 f(12, 12, kBlack);
    for (const Case& c : cases) {
        lay(f, 5, 5, c.bits);
        EXPECT_EQ(isolatedAverageApplies(f.ctx.map, 5, 5), c.applies) << c.name;
    }
}

TEST(IsolatedAverage, ALonePixelIsAveragedAtItsVisitAndNothingElse) {
    F16 f(12, 12, kBlack);
    paintAndMap(f, [&] { f.in(5, 5) = kWhite; });
    visit(f, 5, 5);
    EXPECT_EQ(f.trace.events, std::vector<BlendEvent>{(BlendEvent{BlendEvent::average, 5, 5, 5, 5, 0})});
    EXPECT_LT(f.out(5, 5).r, 32768);
    EXPECT_GT(f.out(5, 5).r, 0);
}

TEST(IsolatedAverage, KeyedNeighboursCountOnlyInTheWeightSum) {
    AntiAliasSettings s = AntiAliasSettings::builtIn();
    s.softness = 100;
    s.colorkeyEnable = 1;  // key white
    F16 f(12, 12, kWhite, s);
    f.in(5, 5) = kBlack;
    f.resetOutput();
    f.clearMap();
    firstPass<Depth16>(f.ctx);
    averageIsolatedPixel<Depth16, KeyOn>(f.ctx, f.trace, 5, 5);
    // Four neighbours of weight 16383 / 65535 lend no alpha: the centre's is
    // halved (32768 / 1.99995 + 0.5, truncated), its colour stays.
    EXPECT_EQ(f.out(5, 5).a, 16384);
    EXPECT_EQ(f.out(5, 5).r, 0);
}

// Minimal maps of the restore rules at (4, 4); each pulls its pixel back by 49151.
const std::vector<Bits> kR1 = {{0, 0, R}, {1, -2, D}, {2, -2, D}, {0, -1, R}};
const std::vector<Bits> kR2 = {{0, 0, R}, {-1, -1, D}, {0, -1, D}, {0, 1, R}};
const std::vector<Bits> kR3 = {{0, 0, R | D}, {0, -1, R}, {-1, 0, D}};
const std::vector<Bits> kR4 = {{0, 0, D}, {-1, -1, R}, {-1, 0, R}, {1, 0, D}};

std::vector<Bits> join(std::vector<Bits> a, const std::vector<Bits>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(RestoreRules, EachRulePullsItsPixelAndTheFirstRuleWins) {
    struct Case {
        const char* name;
        std::vector<Bits> bits;
        int rule;
        int px, py;
    };
    const std::vector<Case> cases = {
        {"R1", kR1, 1, 5, 3},
        {"R2", kR2, 2, 4, 4},
        {"R3", kR3, 3, 4, 4},
        {"R4", kR4, 4, 4, 4},
        {"R1+R2", join(kR1, kR2), 1, 5, 3},
        {"R1+R3", join(kR1, kR3), 1, 5, 3},
        {"R1, x at w - 3", kR1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        F16 f(c.rule == 0 ? 7 : 12, 12, kBlack);
        lay(f, 4, 4, c.bits);
        f.trace.clear();
        EXPECT_EQ((applyRestoreRules<Depth16, KeyOff>(f.ctx, f.trace, 4, 4)), c.rule);
        if (c.rule == 0) {
            EXPECT_TRUE(f.trace.events.empty());
        } else {
            EXPECT_EQ(f.trace.events, std::vector<BlendEvent>{blendEvent(c.px, c.py, c.px, c.py, 49151)});
        }
    }
    // R1 needs three rows above the pixel.
    F16 f(12, 12, kBlack);
    lay(f, 4, 2, {{0, 0, R}, {1, -2, D}, {2, -2, D}, {0, -1, R}});
    EXPECT_EQ((applyRestoreRules<Depth16, KeyOff>(f.ctx, f.trace, 4, 2)), 0);
}

TEST(RestoreRules, GiveWayToAnEligibleAverageAndToAStairRun) {
    F16 f(12, 12, kBlack);
    const BlendEvent r1Pull = blendEvent(5, 3, 5, 3, 49151);
    // R1 holds; with four edged sides and two differing diagonals the average is eligible instead.
    const std::vector<Bits> isolated = {{-1, 0, R}, {0, -1, D | Y}, {0, 0, D | X}};
    lay(f, 4, 4, kR1);
    visit(f, 4, 4);
    EXPECT_TRUE(hasEvent(f.trace, r1Pull));
    lay(f, 4, 4, join(kR1, isolated));
    visit(f, 4, 4);
    EXPECT_FALSE(hasEvent(f.trace, r1Pull));
    EXPECT_TRUE(hasEvent(f.trace, BlendEvent{BlendEvent::average, 4, 4, 4, 4, 0}));

    // R2 holds; a left stair run of count 3 along row 4 (a thin line ending at
    // the step) suppresses it.
    const BlendEvent r2Pull = blendEvent(6, 4, 6, 4, 49151);
    const std::vector<Bits> r2 = {{0, 0, R}, {-1, -1, D}, {0, -1, D}, {0, 1, R}};
    const std::vector<Bits> stair = {{-1, 0, D},  {-2, -1, D}, {-2, 0, D},
                                     {-3, -1, D}, {-3, 0, D},  {-4, 0, R}};
    lay(f, 6, 4, r2);
    visit(f, 6, 4);
    EXPECT_TRUE(hasEvent(f.trace, r2Pull));
    lay(f, 6, 4, join(r2, stair));
    EXPECT_EQ(leftStairCount(f.ctx.map, 6, 4), 3);
    visit(f, 6, 4);
    EXPECT_FALSE(hasEvent(f.trace, r2Pull));
    EXPECT_EQ(f.trace.events.at(0), blendEvent(6, 4, 7, 4, 65535 - 3276700 / 280));  // the stair run's first
}

TEST(OneSixthPulls, EachSiteOfAPairHasItsOwnException) {
    struct Pair {
        const char* name;
        bool rightSites;  // sites 1 to 4 (edgeRight) or 5 to 8 (edgeDown)
        std::vector<Bits> when;
        BlendEvent first, second;
        Bits exceptFirst, exceptSecond;
    };
    const int x = 5, y = 5;
    const double w = 10922;
    const std::vector<Pair> pairs = {
        {"1/2",
         true,
         {{0, 0, R}, {0, -1, D}, {1, -1, D}},
         blendEvent(x, y - 1, x, y, w),
         blendEvent(x + 1, y - 1, x + 1, y, w),
         {-1, -1, X},
         {1, -1, Y}},
        {"3/4",
         true,
         {{0, 0, R | D}, {1, 0, D}},
         blendEvent(x, y + 1, x, y, w),
         blendEvent(x + 1, y + 1, x + 1, y, w),
         {-1, 0, Y},
         {1, 0, X}},
        {"5/6",
         false,
         {{0, 0, D}, {-1, 0, R}, {-1, 1, R}},
         blendEvent(x - 1, y, x, y, w),
         blendEvent(x - 1, y + 1, x, y + 1, w),
         {-1, -1, X},
         {-1, 1, Y}},
        {"7/8",
         false,
         {{0, 0, D | R}, {0, 1, R}},
         blendEvent(x + 1, y, x, y, w),
         blendEvent(x + 1, y + 1, x, y + 1, w),
         {0, -1, Y},
         {0, 1, X}},
    };
    F16 f(12, 12, kBlack);
    const auto pulls = [&](const std::vector<Bits>& bits, bool rightSites) {
        lay(f, x, y, bits);
        f.trace.clear();
        if (rightSites)
            oneSixthPullsRight<Depth16, KeyOff>(f.ctx, f.trace, x, y);
        else
            oneSixthPullsDown<Depth16, KeyOff>(f.ctx, f.trace, x, y);
        return f.trace.events;
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(pulls(p.when, p.rightSites), (std::vector<BlendEvent>{p.first, p.second}));
        EXPECT_EQ(pulls(join(p.when, {p.exceptFirst}), p.rightSites), std::vector<BlendEvent>{p.second});
        EXPECT_EQ(pulls(join(p.when, {p.exceptSecond}), p.rightSites), std::vector<BlendEvent>{p.first});
    }
    // The shared conditions that must be clear: site 1 with a right edge above, site 3 with one below.
    EXPECT_TRUE(pulls({{0, 0, R}, {0, -1, D | R}, {1, -1, D}}, true).empty());
    EXPECT_TRUE(pulls({{0, 0, R | D}, {1, 0, D}, {0, 1, R}}, true).empty());
    EXPECT_TRUE(pulls({{0, 0, D}, {-1, 0, R | D}, {-1, 1, R}}, false).empty());
    EXPECT_TRUE(pulls({{0, 0, D | R}, {0, 1, R}, {1, 0, D}}, false).empty());
}

}  // namespace
}  // namespace aa::test
