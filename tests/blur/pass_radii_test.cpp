// The radius chains of the passes: aspect factors, roots and the counts the
// kernels and boxes are made with.
#include "blur/pass_radii.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "blur/blur_kernel.h"

namespace blur {
namespace {

using Counts = std::array<int, 4>;

// The counts of passes 0 (rows), 1 (columns), 2 (rows), ... as a driver takes them.
std::vector<Counts> passCounts(double aspect, const std::array<double, 4>& radii, int repeat) {
    PassRadii chain(aspect, radii.data(), repeat);
    std::vector<Counts> passes;
    for (int q = 0; q <= repeat; ++q) {
        // Passes 0 and 1 take the full radii, so the first division belongs to pass 2 and one more
        // follows for each later pass. Each divides by the repeat-th root of the starting radius:
        // 10 with repeat 3 gives 10, 10, 4.64 and 2.15, counted as 10, 10, 5 and 3.
        if (q >= 2) chain.shrink();
        // The chain shrinks in both directions at once: pass 3 is only the second column pass, yet
        // its radius has been divided twice.
        const Direction d = q % 2 == 0 ? Direction::horizontal : Direction::vertical;
        passes.push_back({chain.count(d, 0), chain.count(d, 1), chain.count(d, 2), chain.count(d, 3)});
    }
    return passes;
}

// The vectors are compared whole, so passes needs repeat + 1 entries, each in the channel order of
// radii.
struct ChainCase {
    const char* what;
    double aspect;
    std::array<double, 4> radii;
    int repeat;
    std::vector<Counts> passes;
};

TEST(PassRadii, Chains) {
    // A positive aspect a widens the rows by 1 + a, a negative one the columns by 1 - a, so -2
    // turns 10 into 30. The factor comes before the root: with aspect 0.5 and repeat 3, 120
    // becomes 180 and then 180^(2/3) = 31.9, counted as 32. Scaling after the root would give
    // 36.5, so 37.
    const ChainCase cases[] = {
        {"radius 10, repeat 2", 0, {10, 10, 10, 10}, 2, {{10, 10, 10, 10}, {10, 10, 10, 10}, {4, 4, 4, 4}}},
        {"radius 10, repeat 3",
         0,
         {10, 10, 10, 10},
         3,
         {{10, 10, 10, 10}, {10, 10, 10, 10}, {5, 5, 5, 5}, {3, 3, 3, 3}}},
        {"aspect 0.5, repeat 3",
         0.5,
         {10, 3, 120, 1},
         3,
         {{15, 5, 180, 2}, {10, 3, 120, 1}, {7, 3, 32, 2}, {3, 2, 5, 1}}},
        {"aspect -2", -2, {10, 10, 10, 10}, 1, {{10, 10, 10, 10}, {30, 30, 30, 30}}},
        // Roots a few ulps off a whole number count as that number.
        {"64, repeat 3",
         0,
         {64, 64, 64, 64},
         3,
         {{64, 64, 64, 64}, {64, 64, 64, 64}, {16, 16, 16, 16}, {4, 4, 4, 4}}},
        {"1000, repeat 3",
         0,
         {1000, 1000, 1000, 1000},
         3,
         {{1000, 1000, 1000, 1000}, {1000, 1000, 1000, 1000}, {100, 100, 100, 100}, {10, 10, 10, 10}}},
        {"27, repeat 3",
         0,
         {27, 27, 27, 27},
         3,
         {{27, 27, 27, 27}, {27, 27, 27, 27}, {9, 9, 9, 9}, {3, 3, 3, 3}}},
        {"1024, repeat 10, then the clamp at 1",
         0,
         {1024, 2, 1, 1},
         10,
         {{1024, 2, 1, 1},
          {1024, 2, 1, 1},
          {512, 2, 1, 1},
          {256, 2, 1, 1},
          {128, 2, 1, 1},
          {64, 2, 1, 1},
          {32, 2, 1, 1},
          {16, 2, 1, 1},
          {8, 2, 1, 1},
          {4, 2, 1, 1},
          {2, 2, 1, 1}}},
        {"aspect 0.1 gives 11, not 12", 0.1, {10, 10, 10, 10}, 1, {{11, 11, 11, 11}, {10, 10, 10, 10}}},
        {"fractions round up", 0, {2.5, 1.01, 3.999, 1}, 1, {{3, 2, 4, 1}, {3, 2, 4, 1}}},
        {"no number and below 1 count as 1",
         std::numeric_limits<double>::quiet_NaN(),
         {std::numeric_limits<double>::quiet_NaN(), 0, -5, 1},
         1,
         {{1, 1, 1, 1}, {1, 1, 1, 1}}},
        {"beyond any parameter: capped",
         0,
         {1e300, std::numeric_limits<double>::infinity(), 1, 1},
         1,
         {{kMaxPassCount, kMaxPassCount, 1, 1}, {kMaxPassCount, kMaxPassCount, 1, 1}}},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(passCounts(c.aspect, c.radii, c.repeat), c.passes);
    }
}

TEST(PassRadii, RealRadiiKeepTheirValueForTheVariance) {
    const double radii[4] = {10, 10, 10, 10};
    PassRadii chain(0, radii, 2);
    EXPECT_EQ(chain.radius(Direction::horizontal, 0), 10.0);
    chain.shrink();
    EXPECT_NEAR(chain.radius(Direction::horizontal, 0), std::sqrt(10.0), 1e-12);
    // The count rounds 3.16 up to 4, but the variance needs the unrounded radius, so the two must
    // stay separate.
    EXPECT_NE(chain.radius(Direction::horizontal, 0), 4.0);

    const double sixtyFour[4] = {64, 64, 64, 64};
    PassRadii c64(0, sixtyFour, 3);
    c64.shrink();
    // The floating-point cube root of 64 need not be exactly 4, and a quotient just above 16 would
    // count as 17 under a plain ceiling. The snap to 16 belongs to count alone; radius keeps the
    // error.
    EXPECT_EQ(c64.count(Direction::horizontal, 0), 16);
    EXPECT_NE(c64.radius(Direction::horizontal, 0), 16.0) << "the real value stays as divided";
}

// The chain's green channel: only the first two kernels have a flat part.
TEST(PassRadii, GreenOfTheAspectChainMixes) {
    const double radii[4] = {10, 3, 120, 1};
    PassRadii chain(0.5, radii, 3);
    std::vector<int> mixes;
    for (int q = 0; q <= 3; ++q) {
        if (q >= 2) chain.shrink();
        const Direction d = q % 2 == 0 ? Direction::horizontal : Direction::vertical;
        const double r = chain.radius(d, 2);
        // The variance rule changes with the pass: an eighth of the squared radius for the first
        // two, the full square afterwards. Green starts at 180 for rows and 120 for columns,
        // giving variances of 4050 and 1800.
        mixes.push_back(makeGaussianKernel(chain.count(d, 2), q < 2 ? 0.125 * r * r : r * r).mix);
    }
    EXPECT_EQ(mixes, (std::vector<int>{8257, 2629, 0, 0}));
}

}  // namespace
}  // namespace blur
