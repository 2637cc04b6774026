// The key mask against a brute-force evaluation of the key rule: 1 to 4 keys,
// Invert on and off, every depth, runs of equal pixels across slice
// boundaries; the rule's boundary cases; and the host's RGBtoHLS failing.
#include "blur/create_key_mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "blur/key_distance.h"
#include "blur_test_support.h"
#include "key_rule_reference.h"

namespace blur::test {
namespace {

// Keys taken from pixels of the frame itself, so that each marks something.
template <class P>
KeyList keysFrom(const testhost::World& world, int count) {
    KeyList keys;
    for (int n = 0; n < count; ++n) {
        // The steps of 7 columns and 5 rows wrap at the world's size: in a 41 by 33 world the four
        // keys come from (0,0), (7,5), (14,10) and (21,15).
        const P& p = world.at<P>((n * 7) % world.width(), (n * 5) % world.height());
        // Keys are built from 8-bit channels at every depth. The tolerances grow with the index,
        // 300, 1200, 2100 and 3000, so that later keys cover wider ranges.
        keys.push_back(keyOf(static_cast<A_u_char>(reference8(p.r)), static_cast<A_u_char>(reference8(p.g)),
                             static_cast<A_u_char>(reference8(p.b)), 300 + 900 * n));
    }
    return keys;
}

// Checks the bytes and the flags derived from them: a row or column flag is 1 exactly when at
// least one pixel in it is marked. `marked` needs at least one row, as the width is read from the
// first.
void expectMaskEquals(const KeyMask& mask, const std::vector<std::vector<bool>>& marked, unsigned char hit) {
    const int h = static_cast<int>(marked.size()), w = static_cast<int>(marked[0].size());
    ASSERT_EQ(mask.width, w);
    ASSERT_EQ(mask.height, h);
    std::vector<int> colHit(w, 0);
    for (int r = 0; r < h; ++r) {
        bool any = false;
        for (int c = 0; c < w; ++c) {
            // Any unmarked byte must be 0, whatever the hit value is.
            ASSERT_EQ(mask.row(r)[c], marked[r][c] ? hit : 0) << "row " << r << " column " << c;
            any = any || marked[r][c];
            if (marked[r][c]) colHit[c] = 1;
        }
        EXPECT_EQ(mask.rowHit[r], any ? 1 : 0) << "row " << r;
    }
    for (int c = 0; c < w; ++c)
        EXPECT_EQ(mask.colHit[c], colHit[c]) << "column " << c;
}

template <class P>
class KeyMaskBuild : public ::testing::Test {};
TYPED_TEST_SUITE(KeyMaskBuild, Depths);

TYPED_TEST(KeyMaskBuild, EqualsTheRuleForOneToFourKeysWithAndWithoutInvert) {
    using P = TypeParam;
    // 1, 3 and 7 slices of 29 rows, and serial calls.
    for (const int threads : {1, 3, 7, 0}) {
        testhost::Host host(hostWithThreads(threads));
        PF_InData in = host.makeInData();
        testhost::World world(41, 33, depthOf<P>());
        // The seed changes with the thread count, so each round sees another frame.
        fillRuns<P>(world, 17 + threads);
        // 37 columns by 29 rows, the size of `expected`. Mask coordinates start at the rectangle's
        // corner: mask (0,0) is world (3,2).
        const PF_Rect rect{3, 2, 40, 31};  // inside the world, away from its edges
        for (int keyCount = 1; keyCount <= 4; ++keyCount) {
            const KeyList keys = keysFrom<P>(world, keyCount);
            std::vector<std::vector<bool>> expected(29, std::vector<bool>(37));
            for (int r = 0; r < 29; ++r)
                for (int c = 0; c < 37; ++c)
                    expected[r][c] = referenceMarked(world.at<P>(rect.left + c, rect.top + r), keys);
            KeyMask mask;
            ASSERT_EQ(
                createKeyMask<P>(mask, &in, PF_Iterations_ONCE_PER_PROCESSOR, world.get(), rect, keys, 200),
                PF_Err_NONE);
            SCOPED_TRACE(::testing::Message() << "threads " << threads << ", keys " << keyCount);
            expectMaskEquals(mask, expected, 200);
            // Inverting with 255 after building with 200 shows that the new marks take the value
            // passed in, not the old one. The hit flags have to follow the swapped marks.
            invertKeyMask(mask, 255);
            // vector<bool> hands out proxy objects, so the inner loop binds them with auto&& to
            // write through.
            for (auto& row : expected)
                for (auto&& v : row)
                    v = !v;
            expectMaskEquals(mask, expected, 255);
        }
    }
}

TYPED_TEST(KeyMaskBuild, TheFirstPixelOfEachSliceIsTestedWhateverItsRed) {
    using P = TypeParam;
    // Every pixel equal, red at the value the slice's start pixel is made of.
    testhost::Host host(hostWithThreads(3));
    PF_InData in = host.makeInData();
    testhost::World world(4, 6, depthOf<P>());
    P p{};
    // The pixel size picks the depth. All three give 255, 10, 10 in 8 bits: 1285 x 255 / 32768 is
    // just under 10 and 0.04 x 255 is 10.2, both rounding to 10.
    if constexpr (sizeof(P) == 4) p = P{255, 255, 10, 10};
    if constexpr (sizeof(P) == 8) p = P{32768, 0x8000, 1285, 1285};
    if constexpr (sizeof(P) == 16) p = P{1.0f, 1.0f, 0.04f, 0.04f};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x)
            world.at<P>(x, y) = p;
    KeyMask mask;
    // The key has the pixel's own colour, so every pixel has to be marked; one skipped at the
    // start of a slice would stay 0.
    const KeyList keys = {keyOf(255, 10, 10, 40)};
    ASSERT_EQ(createKeyMask<P>(mask, &in, -1, world.get(), PF_Rect{0, 0, 4, 6}, keys, 255), PF_Err_NONE);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(mask.row(r)[c], 255) << r << "," << c;
}

TEST(KeyRule, BoundaryCases) {
    // Pixels are hue, lightness, saturation, and the key adds its tolerance as fourth value. Hue
    // is in degrees with 16 fraction bits, hence the shifts by 16.
    struct Case {
        const char* name;
        PF_HLS_Pixel pixel;
        KeyColor key;
        bool marked;
    };
    // The largest distance is 180 degrees plus full lightness and saturation differences: (92160 +
    // 65536 + 65536) >> 3 = 27904.
    const Case cases[] = {
        // (|dL| + |dS| + (dH >> 7)) >> 3 against the tolerance.
        {"distance equals the tolerance", {0, 800, 0}, {0, 0, 0, 100}, true},
        {"one unit above", {0, 808, 0}, {0, 0, 0, 100}, false},
        {"range 0: a sum of 7 is marked", {0, 3, 4}, {0, 0, 0, 0}, true},
        {"range 0: a sum of 8 is not", {0, 4, 4}, {0, 0, 0, 0}, false},
        // 5 degrees is 15 degrees from 350: 15 x 65536 >> 7 = 7680, >> 3 = 960.
        {"hue wraps at 180 degrees", {5 << 16, 0, 0}, {350 << 16, 0, 0, 960}, true},
        {"hue wraps, one unit short", {5 << 16, 0, 0}, {350 << 16, 0, 0, 959}, false},
        {"exactly 180 degrees apart", {0, 0, 0}, {180 << 16, 0, 0, 11520}, true},
        {"the largest distance", {180 << 16, 65536, 65536}, {0, 0, 0, kKeyDistanceMax}, true},
    };
    for (const Case& c : cases) {
        // The tolerance is inclusive: 800 >> 3 = 100 is marked at tolerance 100, while 808 >> 3 =
        // 101 is not.
        EXPECT_EQ(keyDistance(c.pixel, c.key) <= c.key.tolerance, c.marked) << c.name;
    }
    // The raw value too, so that the two wrap cases cannot pass on the comparison alone.
    EXPECT_EQ(keyDistance(cases[4].pixel, cases[4].key), 960);
    // "Color Range" as a fraction: 100 % reaches the largest distance.
    EXPECT_EQ(keyTolerance(1.0), kKeyDistanceMax);
    // Half of 27904. Fractions outside 0 to 1 end at the nearer limit, and NaN counts as 0.
    EXPECT_EQ(keyTolerance(0.5), 13952);
    EXPECT_EQ(keyTolerance(0.0), 0);
    EXPECT_EQ(keyTolerance(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(keyTolerance(-3.0), 0);
    EXPECT_EQ(keyTolerance(1e300), kKeyDistanceMax);
}

TEST(KeyRule, ChannelsAsTheEightBitValuesRgbToHlsIsGiven) {
    struct Case {
        float value;
        int eight;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Values are scaled by 255 and rounded, and then only the low byte is kept; nothing is clamped
    // to 255. So 1.5 gives 383 - 256 = 127, and -0.5 gives -127, whose low byte is 129. INT_MAX
    // ends in 255 and INT_MIN in 0.
    const Case floats[] = {{0.0f, 0},
                           {1.0f, 255},
                           {0.5f, 128},
                           {1.5f, 127} /* 383 */,
                           {-0.5f, 129},
                           {nan, 0},
                           {1e30f, 255} /* saturated at INT_MAX */,
                           {-1e30f, 0} /* INT_MIN */,
                           {2.0f, 254} /* 510 */};
    for (const Case& c : floats)
        EXPECT_EQ(keyChannel8(c.value), c.eight) << c.value;
    // The casts select the overload of each depth. 16448 x 255 / 32768 is just under 128 and
    // rounds up to it, where truncation would give 127.
    EXPECT_EQ(keyChannel8(uint16_t(32768)), 255);
    EXPECT_EQ(keyChannel8(uint16_t(16448)), 128);
    EXPECT_EQ(keyChannel8(uint16_t(0)), 0);
    EXPECT_EQ(keyChannel8(uint8_t(77)), 77);
}

TEST(KeyMaskBuild, TwoKeysCoveringAPixelMarkItOnceWithTheHitValue) {
    testhost::Host host(hostWithThreads(2));
    PF_InData in = host.makeInData();
    testhost::World world(3, 2, 8);
    world.fill(1.0f, 0.2f, 0.4f, 0.6f);
    // 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153, so the key fits exactly and tolerance 0 is
    // enough.
    const KeyColor key = keyOf(51, 102, 153, 0);
    KeyMask mask;
    // The same key twice: the byte must be the hit value 9, not a sum or a count of matching keys.
    ASSERT_EQ(createKeyMask<aa::Pixel8>(mask, &in, -1, world.get(), PF_Rect{0, 0, 3, 2}, {key, key}, 9),
              PF_Err_NONE);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(mask.row(r)[c], 9);
}

TEST(KeyMaskBuild, AFailingPixelConversionReadsAsBlackAndStillSucceeds) {
    testhost::Host host(hostWithThreads(3));
    PF_InData in = host.makeInData();
    testhost::World world(5, 4, 16);
    world.fill(1.0f, 1.0f, 1.0f, 1.0f);  // white: far from the black key
    // Armed before the build. The key below is already given as hue, lightness and saturation, so
    // the fault can only meet pixel conversions.
    host.faults().rgbToHls.arm(1, true);
    KeyMask mask;
    const KeyList black = {KeyColor{0, 0, 0, 0}};
    ASSERT_EQ(createKeyMask<aa::Pixel16>(mask, &in, -1, world.get(), PF_Rect{0, 0, 5, 4}, black, 255),
              PF_Err_NONE);
    // Makes sure that the fault was really hit; the marks below would otherwise prove nothing
    // about it.
    EXPECT_GT(host.faults().rgbToHls.trips(), 0);
    // With tolerance 0 white cannot match the black key, so a mark means that the pixel was read
    // as black.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(mask.row(r)[c], 255);
}

TEST(KeyMaskBuild, AFailingIterationHandsOverTheMaskAndItsCode) {
    testhost::Host host(hostWithThreads(2));
    PF_InData in = host.makeInData();
    testhost::World world(6, 5, 32);
    // The failure carries its own code, so the test can tell that the code is passed on and not
    // replaced by a general one.
    host.faults().iterateGeneric.armWith(1, PF_Err_OUT_OF_MEMORY);
    KeyMask mask;
    EXPECT_EQ(createKeyMask<aa::PixelF32>(mask, &in, -1, world.get(), PF_Rect{0, 0, 6, 5},
                                          {keyOf(0, 0, 0, 5)}, 255),
              PF_Err_OUT_OF_MEMORY);
    // The mask is allocated before the iteration and stays with the caller on failure. This has to
    // be an ASSERT, as the read of row 4, column 5 below needs the full size.
    ASSERT_EQ(mask.width, 6);
    EXPECT_EQ(mask.height, 5);
    EXPECT_EQ(mask.row(4)[5], 0);  // zeroed before the iteration
    // A rectangle outside the world is refused before anything happens.
    EXPECT_EQ(createKeyMask<aa::PixelF32>(mask, &in, -1, world.get(), PF_Rect{0, 0, 7, 5}, {}, 255),
              PF_Err_BAD_CALLBACK_PARAM);
}

TEST(KeyList, ConvertsTheEnabledKeysInOrderAndStopsAtAFailure) {
    testhost::Host host;
    PF_InData in = host.makeInData();
    // The second key is disabled, so the list holds settings 0, 2 and 3 in that order.
    framework::KeyColorSetting keys[4] = {{.enable = 1, .color = {255, 3, 180, 245}, .range = 0.5},
                                          {.enable = 0, .color = {255, 9, 9, 9}, .range = 1.0},
                                          {.enable = 1, .color = {255, 250, 10, 10}, .range = 0.25},
                                          {.enable = 1, .color = {255, 0, 0, 0}, .range = 0.0}};
    KeyList list;
    ASSERT_EQ(buildKeyList(&in, keys, list), PF_Err_NONE);
    ASSERT_EQ(list.size(), 3u);
    PF_HLS_Pixel hls;
    // The expected values come from the host's own conversion, so the test depends on no
    // hand-computed HLS numbers.
    testhost::rgbToHls(keys[0].color, hls);
    EXPECT_EQ(list[0].hue, hls[0]);
    EXPECT_EQ(list[0].lightness, hls[1]);
    EXPECT_EQ(list[0].saturation, hls[2]);
    EXPECT_EQ(list[0].tolerance, 13952);
    // A quarter of 27904, the range of setting 2: the disabled key leaves no empty place in the
    // list.
    EXPECT_EQ(list[1].tolerance, 6976);
    EXPECT_EQ(list[2].tolerance, 0);

    // The second conversion fails. Its code is returned, and the one key converted before it stays
    // in the list.
    host.faults().rgbToHls.armWith(2, 777);
    KeyList failed;
    EXPECT_EQ(buildKeyList(&in, keys, failed), 777);
    EXPECT_EQ(failed.size(), 1u);
}

TEST(KeyMaskBlock, FillAndInvertKeepTheHitFlags) {
    KeyMask mask;
    allocateKeyMask(mask, 5, 3);
    // Rows are padded, here from 5 to 8 bytes, so a row must be reached through row() and not by
    // multiplying with the width.
    EXPECT_EQ(mask.stride, 8);
    fillKeyMask(mask, 255);
    for (int r = 0; r < 3; ++r) {
        // Filling with a non-zero value sets every flag.
        EXPECT_EQ(mask.rowHit[r], 1);
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(mask.row(r)[c], 255);
    }
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(mask.colHit[c], 1);
    // A direct write changes the byte only and leaves the flags as they were. Inverting then
    // computes them anew: the one hole becomes the only mark, so only row 1 and column 2 keep
    // their flags.
    mask.row(1)[2] = 0;
    invertKeyMask(mask, 7);
    EXPECT_EQ(mask.rowHit[0], 0);
    EXPECT_EQ(mask.rowHit[1], 1);
    EXPECT_EQ(mask.colHit[2], 1);
    EXPECT_EQ(mask.colHit[0], 0);
    EXPECT_EQ(mask.row(1)[2], 7);
}

}  // namespace
}  // namespace blur::test
