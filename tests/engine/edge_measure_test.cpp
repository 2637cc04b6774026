/*
 * Checks how far the four walks follow an edge from a step, when a 2 x 2 square counts as
 * isolated, and what weight the shape of a run earns. The maps come from drawn pictures through
 * edgeMapOf, or from bits set by hand through mapOf when one branch is to be reached alone. A
 * right step at x lies between columns x and x + 1, a down step at y between rows y and y + 1.
 * Column walks run on the transposed map with x and y exchanged, so one drawing serves both
 * directions.
 */
#include "edge_measure.h"

#include <gtest/gtest.h>

#include <random>

#include "depth8.h"
#include "test_image.h"

namespace aa {
namespace {

using test::edgeMapOf;
using test::image8;
using test::mapOf;
using test::rows;
using test::TestMap;

TEST(MeasureRun, PlateauBetweenTwoStepsMeasuresFourFromEitherEnd) {
    auto img = image8(rows({
        "..........",
        "..#####...",
        "##########",
    }));
    const TestMap m = edgeMapOf<Depth8>(img, 10, withTransparent);
    // The steps lie after columns 1 and 6, and a closed run counts the columns strictly between: 6
    // - 1 - 1 = 4, although the plateau is 5 pixels wide. Just outside the plateau row 1 also
    // differs from row 2, which confirms the run from both ends.
    EXPECT_EQ(measureRunRight(1, 1, m.map), 4);
    EXPECT_EQ(measureRunLeft(6, 1, m.map), 4);
    // Transposed, the same runs are measured by the column walks.
    const TestMap t = m.transposed();
    EXPECT_EQ(measureRunDown(1, 1, t.map), 4);
    EXPECT_EQ(measureRunUp(1, 6, t.map), 4);
}

TEST(MeasureRun, UnconfirmedRunAboveTwoCountsZero) {
    auto img = image8(rows({
        "..........",
        "..#####...",
        "#######...",
    }));
    const TestMap m = edgeMapOf<Depth8>(img, 10, withTransparent);
    // Row 0 against row 1 looks like the plateau above, but right of the step row 1 equals row 2.
    // Without a down edge at (7, 1) nothing confirms the run of 4, so it is dropped.
    EXPECT_EQ(measureRunLeft(6, 1, m.map), 0);
    EXPECT_EQ(measureRunUp(1, 6, m.transposed().map), 0);
}

TEST(MeasureRun, StraightEdgeToTheBorderStopsOpenOnTheMargin) {
    // Row 0 differs from row 1 everywhere right of the step at (3, 1).
    auto img = image8(rows({
        "....####",
        "...#....",
        "........",
    }));
    const TestMap m = edgeMapOf<Depth8>(img, 10, withTransparent);
    ASSERT_TRUE(m.map.has(3, 1, edgeRight));
    // Down edges in row 0 cover columns 4 to 7 and no step closes them, so the length is those 4
    // columns.
    EXPECT_EQ(measureRunRight(3, 1, m.map), 4);
    EXPECT_EQ(measureRunDown(1, 3, m.transposed().map), 4);
}

// Walks on hand-set bits, each phase and gate in turn. The transposed map
// must give the same length to the column walk.
struct WalkCase {
    const char* what;
    // One hex digit per pixel, '.' for 0: 1 right, 2 down, 4 diagonal, 8 anti-diagonal. A is
    // therefore down with anti-diagonal.
    std::vector<std::string> map;
    int x, y;
    int expected;
};

// The upper phase follows down edges in row y - 1, the lower phase those in row y, and the longer
// run counts: in the first case columns 3 to 5 against 3 to 7 give 5. A down edge at column x of
// the other row confirms a phase. An anti-diagonal at (x, y - 1) skips the upper phase, a diagonal
// at (x, y) the lower one.
TEST(MeasureRun, RightWalkPhasesAndGates) {
    const WalkCase cases[] = {
        {"lower phase longer", {"..2222....", "..322222..", ".........."}, 2, 1, 5},
        {"upper closed at a step", {"..2222....", "..322232..", ".........."}, 2, 1, 3},
        {"upper longer, open at the margin", {"..22222222", "..32222...", ".........."}, 2, 1, 7},
        {"upper skipped by anti-diagonal", {"..A2222222", "..32222...", ".........."}, 2, 1, 4},
        {"upper unconfirmed", {"..222222..", "..12......", ".........."}, 2, 1, 1},
        {"lower skipped by diagonal", {"..2222....", "..722222..", ".........."}, 2, 1, 3},
        {"lower unconfirmed", {"...222....", "..322222..", ".........."}, 2, 1, 3},
        {"upper opened by a step across", {"..2232....", "..3222....", ".........."}, 2, 1, 3},
        {"nothing", {"..........", "..1.......", ".........."}, 2, 1, 0},
    };
    for (const auto& c : cases) {
        const TestMap m = mapOf(c.map);
        EXPECT_EQ(measureRunRight(c.x, c.y, m.map), c.expected) << c.what;
        EXPECT_EQ(measureRunDown(c.y, c.x, m.transposed().map), c.expected) << c.what;
    }
}

// Mirrored gates: the confirming down edges now sit in column x + 1, here 8, and the two diagonal
// kinds change places. With a step at column 3, columns 4 to 6 remain, hence 3.
TEST(MeasureRun, LeftWalkPhasesAndGates) {
    const WalkCase cases[] = {
        {"lower phase longer", {"....222.2.", "..2222212.", ".........."}, 7, 1, 5},
        {"upper closed at a step", {"....222.2.", "..2322212.", ".........."}, 7, 1, 3},
        {"upper longer, open at the margin", {"2222222.2.", "....22212.", ".........."}, 7, 1, 7},
        {"upper skipped by diagonal", {"222222242.", "....22212.", ".........."}, 7, 1, 3},
        {"upper unconfirmed", {"2222222.2.", "....2221..", ".........."}, 7, 1, 3},
        {"lower skipped by anti-diagonal", {"....222.2.", "..2222292.", ".........."}, 7, 1, 3},
        {"lower unconfirmed", {"....222...", "..2222212.", ".........."}, 7, 1, 3},
    };
    for (const auto& c : cases) {
        TestMap m = mapOf(c.map);
        EXPECT_EQ(measureRunLeft(c.x, c.y, m.map), c.expected) << c.what;
        EXPECT_EQ(measureRunUp(c.y, c.x, m.transposed().map), c.expected) << c.what;
    }
}

// A 2 x 2 square of one colour at (3, 3)..(4, 4) inside a flat 8 x 8 area.
TestMap squareMap() {
    auto img = image8(rows({
        "........",
        "........",
        "........",
        "...##...",
        "...##...",
        "........",
        "........",
        "........",
    }));
    return edgeMapOf<Depth8>(img, 10, withTransparent);
}

// The first argument tells where the square lies as seen from the step: 0 left of a right step, 1
// right of it, 2 above a down step, 3 below it. So directions 1 and 3 start from a background
// pixel beside the square.
TEST(IsolatedSquare, SeenFromEachSide) {
    const TestMap m = squareMap();
    EXPECT_TRUE(isIsolatedSquare(0, 4, 3, 8, 8, m.map));  // left of the step right of (4, 3)
    EXPECT_TRUE(isIsolatedSquare(0, 4, 4, 8, 8, m.map));
    EXPECT_TRUE(isIsolatedSquare(1, 2, 3, 8, 8, m.map));
    EXPECT_TRUE(isIsolatedSquare(2, 4, 4, 8, 8, m.map));
    EXPECT_TRUE(isIsolatedSquare(2, 3, 4, 8, 8, m.map));
    EXPECT_TRUE(isIsolatedSquare(3, 4, 2, 8, 8, m.map));
    EXPECT_FALSE(isIsolatedSquare(0, 4, 2, 8, 8, m.map));  // one row off
    EXPECT_FALSE(isIsolatedSquare(1, 7, 3, 8, 8, m.map));  // the last column
    EXPECT_FALSE(isIsolatedSquare(3, 4, 7, 8, 8, m.map));  // the last row
    EXPECT_FALSE(isIsolatedSquare(4, 4, 3, 8, 8, m.map));  // no such direction
}

TEST(IsolatedSquare, ASquareWithAnEdgeInsideIsNot) {
    auto img = image8(rows({
        "......",
        "..##..",
        "..+#..",
        "......",
    }));
    // Grey at (2, 2) puts edges inside the block (2, 1)..(3, 2), so it is no longer one colour
    // although its surround is flat.
    img.at(2, 2) = {255, 128, 128, 128};
    const TestMap m = edgeMapOf<Depth8>(img, 10, withTransparent);
    EXPECT_FALSE(isIsolatedSquare(0, 3, 1, 6, 4, m.map));
}

TEST(RunShapeWeight, SquaresAndLengths) {
    const TestMap m = squareMap();
    // An isolated square at the pixel itself cuts the weight to a tenth of the softness, 100 to 10
    // and 70 to 7. A square one place along the edge gives 36, about half of the 71 that the
    // lengths alone would give.
    EXPECT_EQ(runShapeWeight(0, 1, 1, 100, 4, 3, 8, 8, m.map), 10);
    EXPECT_EQ(runShapeWeight(0, 1, 1, 100, 4, 2, 8, 8, m.map), 36);  // the square one row below
    EXPECT_EQ(runShapeWeight(2, 1, 1, 100, 5, 4, 8, 8, m.map), 36);  // one column left
    EXPECT_EQ(runShapeWeight(0, 1, 1, 70, 4, 3, 8, 8, m.map), 7);
    EXPECT_EQ(runShapeWeight(0, 1, 1, 100, 1, 1, 8, 8, m.map), 100 * 1 * 100 / 140);
    const TestMap empty(8, 8);
    // With no square near, the values follow softness * (2a - b) * 100 / (140a) for lengths a and
    // b: 70 * 3 * 100 / 420 = 50. A b of twice a gives 0, and a longer b goes below 0.
    EXPECT_EQ(runShapeWeight(1, 3, 3, 70, 2, 2, 8, 8, empty.map), 50);
    EXPECT_EQ(runShapeWeight(1, 1, 2, 70, 2, 2, 8, 8, empty.map), 0);
    EXPECT_EQ(runShapeWeight(1, 1, 5, 70, 2, 2, 8, 8, empty.map), 70 * -3 * 100 / 140);      // negative
    EXPECT_EQ(runShapeWeight(1, 10, 1, 100, 2, 2, 8, 8, empty.map), 100 * 19 * 100 / 1400);  // above softness
    // Long runs of a wide frame do not overflow.
    EXPECT_EQ(runShapeWeight(1, 200000, 100000, 100, 2, 2, 8, 8, empty.map), 107);
}

// Every measurement from every pixel of maps that the first pass could
// produce reads inside the map (checked by the sanitizer build).
TEST(MeasureRun, EveryCallStaysInsideTheMap) {
    std::mt19937 rng(11);
    for (int size : {1, 2, 3, 5}) {
        for (int trial = 0; trial < 20; ++trial) {
            const int w = size + int(rng() % 3), h = size + int(rng() % 3);
            TestMap m(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint8_t bits = uint8_t(rng() % 16);
                    // A pixel in the last column has no right neighbour, so just its down bit can
                    // be set. The last row keeps just the right bit, and the corner ends up 0.
                    if (x == w - 1) bits &= edgeDown;
                    if (y == h - 1) bits &= edgeRight;
                    m.set(x, y, bits);
                }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    EXPECT_GE(measureRunLeft(x, y, m.map), 0);
                    EXPECT_GE(measureRunRight(x, y, m.map), 0);
                    EXPECT_GE(measureRunUp(x, y, m.map), 0);
                    EXPECT_GE(measureRunDown(x, y, m.map), 0);
                    // The weight may be negative, so its value is not checked; the call is made
                    // for the reads it causes.
                    for (int dir = 0; dir < 4; ++dir)
                        (void)runShapeWeight(dir, 1, 1, 100, x, y, w, h, m.map);
                }
        }
    }
}

}  // namespace
}  // namespace aa
