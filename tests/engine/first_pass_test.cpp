#include "first_pass.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "depth16.h"
#include "depth8.h"
#include "depth_f32.h"
#include "key_mode.h"
#include "keyed_copy.h"
#include "test_image.h"

namespace aa {
namespace {

using test::edgeMapOf;
using test::Image;
using test::TestMap;

using Bits = std::map<std::pair<int, int>, uint8_t>;

// The whole map equals the expected bits (all others 0), margins included.
void expectMap(const TestMap& m, const Bits& expected) {
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const auto it = expected.find({x, y});
            EXPECT_EQ(int(m.at(x, y)), it == expected.end() ? 0 : int(it->second)) << "at " << x << "," << y;
        }
    // The loops above cover the frame itself; bits written into the border around it would
    // otherwise go unnoticed.
    EXPECT_TRUE(m.marginsClear());
}

Image<Pixel8> flat(int w, int h) {
    return Image<Pixel8>(w, h, Pixel8{255, 40, 40, 40});
}

TEST(FirstPass, TinyFrames) {
    // A single pixel has no neighbour to differ from, so the map stays empty even at threshold 0.
    Image<Pixel8> one = flat(1, 1);
    one.at(0, 0) = {255, 255, 0, 0};
    expectMap(edgeMapOf<Depth8>(one, 0, withTransparent), {});

    Image<Pixel8> column = flat(1, 4);
    column.at(0, 2) = {255, 255, 0, 0};
    // One odd pixel gives two down edges, above and below it. With a single column there are no
    // right or diagonal relations.
    expectMap(edgeMapOf<Depth8>(column, 10, withTransparent), {{{0, 1}, edgeDown}, {{0, 2}, edgeDown}});

    Image<Pixel8> row = flat(6, 1);
    row.at(5, 0) = {255, 255, 0, 0};
    row.at(1, 0) = {255, 255, 0, 0};
    // The pixel at column 1 has a step on either side, recorded at 0 and 1. The one at column 5 is
    // last in the row, so it adds just the step at 4.
    expectMap(edgeMapOf<Depth8>(row, 10, withTransparent),
              {{{0, 0}, edgeRight}, {{1, 0}, edgeRight}, {{4, 0}, edgeRight}});
}

TEST(FirstPass, LonePixelInAFlatArea) {
    Image<Pixel8> img = flat(9, 5);
    img.at(5, 2) = {255, 200, 40, 40};
    // The lone pixel differs from its eight neighbours. Each of these relations is stored once, in
    // the cell at the top left of its block, so the eight bits spread over four cells.
    expectMap(edgeMapOf<Depth8>(img, 10, withTransparent), {{{4, 2}, edgeRight | edgeAntiDiagonal},
                                                            {{5, 2}, edgeRight | edgeDown | edgeDiagonal},
                                                            {{5, 1}, edgeDown | edgeAntiDiagonal},
                                                            {{4, 1}, edgeDiagonal}});
}

TEST(FirstPass, DiagonalsOfAGroupWaitForAnEdgeBeforeThem) {
    // Neighbours differ by 18, diagonal neighbours by 36: with T 20 only the
    // diagonal relation is an edge, and it is recorded only at columns 4n + 3
    // and in the columns after the last group.
    Image<Pixel8> img(11, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 11; ++x) {
            // Colour depends on x + y alone, so both ends of an anti-diagonal are equal and it is
            // no edge. The largest value is 6 * 13 = 78, so nothing wraps.
            const uint8_t v = uint8_t(6 * (x + y));
            img.at(x, y) = {255, v, v, v};
        }
    Bits expected;
    for (int y = 0; y < 3; ++y)
        for (int x : {3, 7, 8, 9})
            expected[{x, y}] = edgeDiagonal;
    expectMap(edgeMapOf<Depth8>(img, 20, withTransparent), expected);

    // A right edge earlier in the group lets the group's diagonals through.
    img.at(0, 1) = {255, 255, 255, 255};
    const TestMap m = edgeMapOf<Depth8>(img, 20, withTransparent);
    EXPECT_EQ(m.at(0, 1) & edgeRight, edgeRight);
    EXPECT_EQ(m.at(1, 1), edgeDiagonal);
    EXPECT_EQ(m.at(2, 1), edgeDiagonal);
    // Row 2 has no right edge in this group, so its diagonal of 36 stays unrecorded. The effect
    // does not carry over from row 1.
    EXPECT_EQ(m.at(1, 2), 0);
}

TEST(FirstPass, TransparentBoundaryDependsOnTheRule) {
    // Left half transparent; the right half bright (sum 1020) in row 0 and
    // nearly black (sum 4: alpha 1, colour 1, 1, 1) in row 1.
    Image<Pixel8> img(4, 2);
    // The transparent pixels are white underneath. That colour must not count: against the nearly
    // black pixel their difference is 4, not hundreds.
    for (int x = 0; x < 4; ++x) {
        img.at(x, 0) = x < 2 ? Pixel8{0, 255, 255, 255} : Pixel8{255, 255, 255, 255};
        img.at(x, 1) = x < 2 ? Pixel8{0, 255, 255, 255} : Pixel8{1, 1, 1, 1};
    }
    const uint8_t bright = edgeDown | edgeDiagonal | edgeAntiDiagonal;  // (2, 0) against row 1
    // Under threshold 10 the difference of 4 in row 1 is too small, so (1, 1) stays empty.
    expectMap(edgeMapOf<Depth8>(img, 10, withTransparent),
              {{{1, 0}, edgeRight | edgeAntiDiagonal}, {{2, 0}, bright}, {{3, 0}, edgeDown}});
    // Threshold 3 lets the difference of 4 through, which adds the right edge at (1, 1) and the
    // diagonal from (1, 0) to (2, 1).
    expectMap(edgeMapOf<Depth8>(img, 3, withTransparent),
              {{{1, 0}, edgeRight | edgeAntiDiagonal | edgeDiagonal},
               {{1, 1}, edgeRight},
               {{2, 0}, bright},
               {{3, 0}, edgeDown}});
    // Relations with a transparent side vanish under this rule, however large the difference;
    // those between two visible pixels remain.
    expectMap(edgeMapOf<Depth8>(img, 10, opaqueOnly), {{{2, 0}, bright}, {{3, 0}, edgeDown}});
}

// Frames whose channels are only 0 and full scale, keyed (or not) with key
// colours of 0 and 255: the edge maps are the same bytes at every depth.
template <class K>
void expectSameMapsAtEveryDepth(EdgeRule rule, uint32_t seed) {
    std::mt19937 rng(seed);
    const int w = 13, h = 9;
    Image<Pixel8> in8(w, h);
    Image<Pixel16> in16(w, h);
    Image<PixelF32> inF(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Runs of repeated pixels, so that flat areas and steps both occur.
            const bool repeat = x > 0 && rng() % 3 != 0;
            const uint32_t bits = repeat ? 0 : rng();
            // The four low bits of one random number switch the four channels, so the three images
            // get the same pattern at their own full scale.
            const auto on = [&](int i) { return (bits >> i) & 1; };
            if (repeat) {
                in8.at(x, y) = in8.at(x - 1, y);
                in16.at(x, y) = in16.at(x - 1, y);
                inF.at(x, y) = inF.at(x - 1, y);
                continue;
            }
            in8.at(x, y) = test::pixel<Pixel8>(255 * on(0), 255 * on(1), 255 * on(2), 255 * on(3));
            in16.at(x, y) = test::pixel<Pixel16>(32768 * on(0), 32768 * on(1), 32768 * on(2), 32768 * on(3));
            inF.at(x, y) = test::pixel<PixelF32>(1.0f * on(0), 1.0f * on(1), 1.0f * on(2), 1.0f * on(3));
        }
    // Sums of channels that are 0 or 255 are multiples of 255, up to 1020. The list therefore has
    // values on such multiples and just beside them, where a rounding error in scaling would show.
    for (int threshold : {-1, 0, 254, 255, 256, 509, 510, 765, 1019, 1020}) {
        for (int keyThreshold : {-1, 0, 255, 300, 510, 765}) {
            const int kr = 255 * int(rng() % 2), kg = 255 * int(rng() % 2), kb = 255 * int(rng() % 2);
            const AntiAliasSettings s{threshold, 70, 0, 1, kr, kg, kb, keyThreshold, 0, 0};
            // Starting again from the inputs keeps the keying of one threshold pair out of the
            // next.
            Image<Pixel8> out8 = in8;
            Image<Pixel16> out16 = in16;
            Image<PixelF32> outF = inF;
            keyedCopy<Depth8, K>(in8.cview(), out8.view(), Depth8::scale(s, rule));
            keyedCopy<Depth16, K>(in16.cview(), out16.view(), Depth16::scale(s, rule));
            keyedCopy<DepthF32, K>(inF.cview(), outF.view(), DepthF32::scale(s, rule));
            const TestMap m8 = edgeMapOf<Depth8>(out8, Depth8::scaleThreshold(threshold), rule);
            const TestMap m16 = edgeMapOf<Depth16>(out16, Depth16::scaleThreshold(threshold), rule);
            const TestMap mF = edgeMapOf<DepthF32>(outF, DepthF32::scaleThreshold(threshold), rule);
            // Compares the raw storage, so the three maps must match byte for byte. Each threshold
            // is given in 8-bit units and scaled by its own depth first.
            EXPECT_EQ(m8.storage, m16.storage) << threshold << " " << keyThreshold;
            EXPECT_EQ(m8.storage, mF.storage) << threshold << " " << keyThreshold;
        }
    }
}

TEST(FirstPass, SameMapsAtEveryDepth) {
    for (EdgeRule rule : {withTransparent, opaqueOnly}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            expectSameMapsAtEveryDepth<KeyOff>(rule, seed);
            expectSameMapsAtEveryDepth<KeyOn>(rule, seed);
            expectSameMapsAtEveryDepth<KeyInverted>(rule, seed);
        }
    }
}

// The map of a frame is, bit for bit, the rule pixel by pixel: each bit is the
// edge test of its relation, the last row has right bits only, the last
// column down bits only, and the diagonal bits of a group's first three
// pixels count only once a right or down bit was found in the group before
// them (pixel k < 3 of a group: in pixels 0 .. k + 1). Random frames of every
// width from 1 to 21, flat stretches among them, cover groups tested in lanes,
// groups skipped as flat, the columns after the groups and the last column.
template <class D>
void expectThePerPixelRule(const std::vector<typename D::Pixel>& pool, typename D::Threshold t,
                           uint32_t seed) {
    std::mt19937 rng(seed);
    for (int w = 1; w <= 21; ++w) {
        Image<typename D::Pixel> img(w, 5);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < w; ++x)
                img.at(x, y) = rng() % 3 == 0 || x == 0 ? pool[rng() % pool.size()] : img.at(x - 1, y);
        for (EdgeRule rule : {withTransparent, opaqueOnly}) {
            const TestMap m = edgeMapOf<D>(img, t, rule);
            const auto differ = [&](int x0, int y0, int x1, int y1) {
                return D::pixelsDiffer(img.at(x0, y0), img.at(x1, y1), t, rule);
            };
            const int groupEnd = (w - 1) & ~3;
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool inside = x + 1 < w && y + 1 < img.height;
                    const auto straight = [&](int c) {
                        return (c + 1 < w && differ(c, y, c + 1, y)) ||
                               (y + 1 < img.height && differ(c, y, c, y + 1));
                    };
                    bool diagonalsCount = inside;
                    if (inside && x < groupEnd && x % 4 < 3) {
                        diagonalsCount = false;
                        for (int c = x & ~3; c <= x + 1; ++c)
                            diagonalsCount = diagonalsCount || straight(c);
                    }
                    uint8_t expected = 0;
                    if (x + 1 < w && differ(x, y, x + 1, y)) expected |= edgeRight;
                    if (y + 1 < img.height && differ(x, y, x, y + 1)) expected |= edgeDown;
                    if (diagonalsCount && differ(x, y, x + 1, y + 1)) expected |= edgeDiagonal;
                    if (diagonalsCount && differ(x + 1, y, x, y + 1)) expected |= edgeAntiDiagonal;
                    ASSERT_EQ(int(m.at(x, y)), int(expected)) << "width " << w << " at " << x << "," << y;
                }
            EXPECT_TRUE(m.marginsClear());
        }
    }
}

TEST(FirstPass, MapFollowsThePerPixelRule) {
    const std::vector<Pixel8> p8 = {
        {255, 0, 0, 0}, {255, 3, 3, 2}, {0, 255, 255, 255}, {0, 0, 0, 0}, {40, 9, 9, 9}};
    for (int t : {0, 10, -1})
        expectThePerPixelRule<Depth8>(p8, t, 1);
    const std::vector<Pixel16> p16 = {
        {32768, 0, 0, 0}, {32768, 385, 385, 256}, {0, 32768, 0, 0}, {65535, 1, 2, 3}};
    for (int t : {0, 1285, -1})
        expectThePerPixelRule<Depth16>(p16, t, 2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<PixelF32> pf = {
        {1, 0, 0, 0}, {1, 0.01f, 0.01f, 0.02f}, {-0.0f, 1, 1, 1}, {nan, 0, 0, 0}, {0.5f, 2.0f, -1.0f, 0}};
    for (float t : {0.0f, 10.0f / 255.0f, -0.5f})
        expectThePerPixelRule<DepthF32>(pf, t, 3);
}

}  // namespace
}  // namespace aa
