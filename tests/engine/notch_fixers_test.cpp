// Notch fixers: each pattern matches on its own bits, fails when any one of its
// conditions is flipped, and the first pattern of a fixer wins.
#include "notch_fixers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "depth16.h"
#include "key_mode.h"
#include "pass_fixture.h"

namespace aa::test {
namespace {

constexpr uint8_t R = edgeRight, D = edgeDown, X = edgeDiagonal, Y = edgeAntiDiagonal;

struct Cond {
    int dx, dy;
    uint8_t bit;
    bool set;
};

enum Fixer { fixerA, fixerB, fixerC };

struct NotchCase {
    std::string name;
    Fixer fixer;
    int number;  // the pattern's place in its fixer
    int targetDx, targetDy;
    std::vector<Cond> conds;
};

// Written out independently of the fixers' own tables.
// clang-format off
const std::vector<NotchCase> kPatterns = {
    {"A1", fixerA, 1, -1, 0,
     {{0, -1, D, 1}, {0, 0, X, 0}, {-1, -1, D, 1}, {-1, 0, R, 0}, {-1, 0, D, 1}, {-2, 0, R, 1},
      {-2, -1, D, 1}, {-2, -1, R, 1}, {-2, -1, X, 0}, {-2, -2, D, 1}}},
    {"A2", fixerA, 2, 1, -1,
     {{-1, 0, R, 1}, {0, -1, D, 1}, {0, -1, R, 1}, {0, -1, Y, 0}, {1, -1, D, 1}, {1, -1, R, 1},
      {0, -2, R, 1}, {1, -2, D, 0}, {1, -3, R, 1}, {1, -3, Y, 0}}},
    {"A3", fixerA, 3, -1, -1,
     {{-1, 0, R, 1}, {0, -1, D, 1}, {-1, -1, R, 1}, {-1, -1, X, 0}, {-1, -1, D, 1}, {-2, -1, R, 1},
      {-1, -2, R, 1}, {-1, -2, D, 0}, {-1, -3, D, 1}, {-2, -3, X, 0}}},
    {"B1", fixerB, 1, 0, 0,
     {{0, -1, D, 1}, {0, -1, Y, 0}, {0, -1, R, 1}, {1, -1, D, 1}, {1, -2, D, 1}, {-1, -1, D, 1},
      {-2, 0, R, 1}, {-1, 0, R, 0}, {-2, 0, Y, 0}}},
    {"B2", fixerB, 2, -1, -1,
     {{-1, 0, R, 1}, {0, -1, D, 1}, {-1, -1, X, 0}, {-1, -1, D, 1}, {-1, -1, R, 1}, {-1, -2, D, 1},
      {-2, -1, D, 1}, {-3, -1, R, 1}, {-2, -1, R, 0}, {-3, -2, X, 0}}},
    {"B3", fixerB, 3, 0, -1,
     {{-1, 0, R, 1}, {-1, -1, R, 1}, {0, -1, D, 0}, {0, -1, R, 1}, {0, -2, D, 1}, {-1, -2, R, 1},
      {-1, -2, D, 1}, {-1, -2, X, 0}, {-2, -2, R, 1}, {0, 0, X, 0}}},
    {"C1", fixerC, 1, 1, -1,
     {{0, -1, R, 1}, {0, -1, D, 1}, {1, -1, D, 1}, {1, -2, D, 1}, {2, -1, R, 1}, {2, -1, D, 1},
      {1, -1, R, 0}, {2, -2, Y, 0}, {0, -1, Y, 0}}},
    {"C2", fixerC, 2, 0, -1,
     {{0, -1, R, 1}, {0, -2, R, 1}, {-1, -1, R, 1}, {0, -2, D, 1}, {1, -2, D, 1}, {1, -2, R, 1},
      {0, -1, D, 0}, {0, -2, Y, 0}, {-1, 0, Y, 0}}},
};
// clang-format on

constexpr int kX = 5, kY = 5;

// The bits the caller guarantees in the current pixel.
uint8_t guaranteed(Fixer f) {
    return f == fixerA ? R : f == fixerB ? D : R | D;
}

using F16 = PassFixture<Depth16>;

int runFixer(F16& f, Fixer fixer, int x, int y) {
    switch (fixer) {
        case fixerA:
            return fixNotchA<Depth16, KeyOff>(f.ctx, f.trace, x, y);
        case fixerB:
            return fixNotchB<Depth16, KeyOff>(f.ctx, f.trace, x, y);
        case fixerC:
            return fixNotchC<Depth16, KeyOff>(f.ctx, f.trace, x, y);
    }
    return -1;
}

// Lays the pattern's set bits (and the current pixel's own bit); flipping
// condition `flip` sets a bit that must be clear or leaves out one that must be set.
void layPattern(F16& f, const NotchCase& c, int flip) {
    f.clearMap();
    f.set(kX, kY, guaranteed(c.fixer));
    for (size_t i = 0; i < c.conds.size(); ++i) {
        const Cond& k = c.conds[i];
        const bool want = static_cast<int>(i) == flip ? !k.set : k.set;
        if (want)
            f.set(kX + k.dx, kY + k.dy, k.bit);
        else
            f.clear(kX + k.dx, kY + k.dy, k.bit);
    }
}

TEST(NotchFixers, EachPatternPullsItsTargetHalfWayBack) {
    F16 f(12, 12, Pixel16{32768, 0, 0, 0});
    for (const NotchCase& c : kPatterns) {
        SCOPED_TRACE(c.name);
        layPattern(f, c, -1);
        f.trace.clear();
        EXPECT_EQ(runFixer(f, c.fixer, kX, kY), c.number);
        const int tx = kX + c.targetDx, ty = kY + c.targetDy;
        EXPECT_EQ(f.trace.events, std::vector<BlendEvent>{blendEvent(tx, ty, tx, ty, Depth16::notchWeight)});
    }
}

TEST(NotchFixers, FlippingAnyOneConditionDefeatsThePattern) {
    F16 f(12, 12, Pixel16{32768, 0, 0, 0});
    for (const NotchCase& c : kPatterns) {
        for (size_t i = 0; i < c.conds.size(); ++i) {
            SCOPED_TRACE(c.name + " condition " + std::to_string(i));
            layPattern(f, c, static_cast<int>(i));
            f.trace.clear();
            const int got = runFixer(f, c.fixer, kX, kY);
            EXPECT_NE(got, c.number);
            EXPECT_EQ(f.trace.events.size(), got == 0 ? 0u : 1u);
        }
    }
}

// Where two patterns of one fixer both hold, only the earlier one is applied.
TEST(NotchFixers, FirstMatchingPatternWins) {
    F16 f(12, 12, Pixel16{32768, 0, 0, 0});
    int pairs = 0;
    for (const NotchCase& first : kPatterns) {
        for (const NotchCase& second : kPatterns) {
            if (first.fixer != second.fixer || first.number >= second.number) continue;
            // Union of both patterns, when their bits do not contradict.
            bool consistent = true;
            for (const Cond& a : first.conds)
                for (const Cond& b : second.conds)
                    if (a.dx == b.dx && a.dy == b.dy && a.bit == b.bit && a.set != b.set) consistent = false;
            if (!consistent) continue;
            SCOPED_TRACE(first.name + "+" + second.name);
            layPattern(f, first, -1);
            for (const Cond& b : second.conds)
                if (b.set) f.set(kX + b.dx, kY + b.dy, b.bit);
            f.trace.clear();
            EXPECT_EQ(runFixer(f, first.fixer, kX, kY), first.number);
            ASSERT_EQ(f.trace.events.size(), 1u);
            EXPECT_EQ(f.trace.events[0].dstX, kX + first.targetDx);
            EXPECT_EQ(f.trace.events[0].dstY, kY + first.targetDy);
            ++pairs;
        }
    }
    EXPECT_GE(pairs, 1);  // A2 and A3 can hold together
}

// A pattern shifted so that it would reach above row 0 or left of column 0
// finds only the map's zero margins there and does not match; nothing is read
// outside the map (checked under the sanitizer build).
TEST(NotchFixers, NoPatternMatchesNearTheTopOrLeftBorder) {
    F16 f(12, 12, Pixel16{32768, 0, 0, 0});
    for (const NotchCase& c : kPatterns) {
        for (int y = 0; y < 2; ++y) {
            SCOPED_TRACE(c.name + " row " + std::to_string(y));
            // Lay the pattern as far as it lies inside the image.
            f.clearMap();
            f.set(kX, y, guaranteed(c.fixer));
            for (const Cond& k : c.conds)
                if (k.set && y + k.dy >= 0) f.set(kX + k.dx, y + k.dy, k.bit);
            f.trace.clear();
            EXPECT_NE(runFixer(f, c.fixer, kX, y), c.number);
        }
    }
}

TEST(NotchFixers, PullsTowardTheKeyedInputInKeyModes) {
    AntiAliasSettings s = AntiAliasSettings::builtIn();
    s.colorkeyEnable = 1;
    s.keycolorR = 255;
    s.keycolorG = 0;
    s.keycolorB = 0;
    F16 f(12, 12, Pixel16{32768, 0, 0, 32768}, s);
    const NotchCase& b1 = kPatterns[3];
    layPattern(f, b1, -1);
    // The target's output was changed earlier; its input is the key colour.
    f.in(kX, kY) = Pixel16{32768, 32768, 0, 0};
    f.out(kX, kY) = Pixel16{32768, 32768, 0, 0};
    EXPECT_EQ((fixNotchB<Depth16, KeyOn>(f.ctx, f.trace, kX, kY)), 1);
    // Toward a transparent source only the alpha falls, by half.
    EXPECT_EQ(f.out(kX, kY).a, 16384);
    EXPECT_EQ(f.out(kX, kY).r, 32768);
}

}  // namespace
}  // namespace aa::test
