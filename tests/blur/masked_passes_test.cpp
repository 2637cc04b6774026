// The masked passes against per-pixel references: inside the mask each does
// its operation, outside it clears or leaves the destination as the pass says;
// the brightness tables' worked values; 8 -> 16 -> 8 keeps every value.
#include "blur/masked_passes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "blur/brightness_table.h"
#include "blur_test_support.h"

namespace blur::test {
namespace {

// These sizes, the rectangle and the mask size have to change together: the tests use kRectW and
// kRectH both to allocate masks and to bound lookups into them.
constexpr int kW = 23, kH = 19;
// The margins differ by axis, 2 columns at the left and right but 1 row at the top and bottom, so
// a pass that swaps the x and y offsets hits the wrong pixels.
const PF_Rect kRect{2, 1, 21, 18};  // 19 x 17 inside the worlds
constexpr int kRectW = 19, kRectH = 17;
// Row numbers count from the rectangle's top, not the world's: 0 and 16 are its first and last
// rows, and 5 and 6 are neighbours.
const std::vector<int> kEmptyRows = {0, 5, 6, 16};

TEST(BrightnessTable, WorkedValuesAtFifty) {
    // "Brightness" 50: strength 0.5, gain 4.5, offset 0.0625.
    const auto t16 = makeBrightnessTable<uint16_t>(4.5, 0.0625);
    // Index 32768 is itself a valid channel value, hence one entry more than 32768.
    ASSERT_EQ(t16.size, 32769);
    EXPECT_EQ(t16.entries[0], 2048);
    // 1 * 4.5 + 2048 = 2052.5, which pins that halves round up.
    EXPECT_EQ(t16.entries[1], 2053);
    EXPECT_EQ(t16.entries[1000], 6548);
    // 6827 * 4.5 + 2048 = 32769.5, the first index whose result passes white and is capped.
    EXPECT_EQ(t16.entries[6827], 32768);
    const auto t8 = makeBrightnessTable<uint8_t>(4.5, 0.0625);
    ASSERT_EQ(t8.size, 256);
    EXPECT_EQ(t8.entries[0], 16);
    EXPECT_EQ(t8.entries[10], 61);
    // 53 * 4.5 + 15.94 = 254.44, the last 8-bit entry below the cap.
    EXPECT_EQ(t8.entries[53], 254);
    EXPECT_EQ(t8.entries[255], 255);
    const auto tf = makeBrightnessTable<float>(4.5, 0.0625);
    ASSERT_EQ(tf.size, 32769);
    EXPECT_EQ(tf.entries[0], 0.0625f);
    // Index 16384 stands for 0.5, and 0.5 * 4.5 + 0.0625 = 2.3125 is capped at 1 even for float
    // output.
    EXPECT_EQ(tf.entries[16384], 1.0f);
}

TEST(BrightnessTable, FullStrengthIsWhiteAndNoEntryWraps) {
    // Strength 1 gives gain 1 + 7 = 8 and offset 1, so entry 0 is already white. Entry 255 comes
    // to 9 * 255 = 2295 before the cap, which would wrap to 247 in a byte.
    const auto t8 = makeBrightnessTable<uint8_t>(8.0, 1.0);
    const auto t16 = makeBrightnessTable<uint16_t>(8.0, 1.0);
    const auto tf = makeBrightnessTable<float>(8.0, 1.0);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(t8.entries[i], 255);
    for (int i = 0; i < 32769; ++i) {
        ASSERT_EQ(t16.entries[i], 32768);
        ASSERT_EQ(tf.entries[i], 1.0f);
    }
    // A curve below black (a negative strength reaching the table) stays at 0.
    const auto low = makeBrightnessTable<uint16_t>(1.0, -0.5);
    EXPECT_EQ(low.entries[0], 0);
    // 32768 - 16384: the negative offset still applies where the result is above black.
    EXPECT_EQ(low.entries[32768], 16384);
    // Converting a NaN to an integer is undefined in C++, so the table has to catch it before the
    // cast; the expected entry is black.
    const auto nan = makeBrightnessTable<uint8_t>(std::nan(""), 0.0);
    EXPECT_EQ(nan.entries[7], 0);
}

// A float is scaled by 32768 and limited to 0..32768, a 16-bit value is only capped, and an 8-bit
// value is its own index. Each result must stay inside the table for its depth, since callers
// index with it directly.
TEST(BrightnessTable, IndexOfEachChannel) {
    EXPECT_EQ(brightnessIndex(0.5f), 16384);
    EXPECT_EQ(brightnessIndex(1.7f), 32768);
    EXPECT_EQ(brightnessIndex(-0.2f), 0);
    EXPECT_EQ(brightnessIndex(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(brightnessIndex(std::numeric_limits<float>::infinity()), 32768);
    EXPECT_EQ(brightnessIndex(uint16_t(40000)), 32768);  // above the host's range
    EXPECT_EQ(brightnessIndex(uint16_t(32768)), 32768);
    EXPECT_EQ(brightnessIndex(uint8_t(200)), 200);
}

// One pass of the depth over random frames: the destination starts with
// random pixels, and every pixel must end as the reference says.
template <class P>
class MaskedPass : public ::testing::Test {
  protected:
    MaskedPass()
        : host(hostWithThreads(5)),
          in(host.makeInData()),
          source(kW, kH, depthOf<P>()),
          destination(kW, kH, depthOf<P>()) {
        // Different seeds keep source and destination apart, so a pixel that was wrongly copied or
        // wrongly left alone shows up.
        fillRandom<P>(source, 11);
        fillRandom<P>(destination, 12);
        before = destination.clone();
        mask = patternMask(kRectW, kRectH, 5, kEmptyRows);
    }

    // marked(source pixel, destination pixel before) gives the destination
    // pixel inside the mask; outside it the pixel becomes 0 with clear, else
    // stays; outside the rectangle nothing changes.
    template <class Marked>
    void expectPixels(bool clear, const Marked& marked, bool emptyRowsUntouched = false) {
        // The loop covers the whole world, not just the rectangle, so stray writes in the margins
        // are caught too. A failed ASSERT leaves only this helper; the calling test carries on.
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const P was = before.at<P>(x, y);
                const P now = destination.at<P>(x, y);
                P expected = was;
                // Mask coordinates: world pixel (2, 1) is mask cell (0, 0), and (20, 17) is cell
                // (18, 16).
                const int r = y - kRect.top, c = x - kRect.left;
                if (r >= 0 && r < kRectH && c >= 0 && c < kRectW) {
                    // With emptyRowsUntouched, a row without a hit keeps its old pixels even when
                    // clear is set; rows with a hit are still cleared between their marked pixels.
                    const bool rowSkipped = emptyRowsUntouched && !mask.rowHit[r];
                    if (mask.row(r)[c]) {
                        expected = marked(source.at<P>(x, y), was);
                    } else if (clear && !rowSkipped) {
                        expected = P{};
                    }
                }
                ASSERT_TRUE(sameBits(now, expected)) << "pixel " << x << "," << y;
            }
        }
    }

    // Members are initialised in declaration order, and in is made from host, so host must stay
    // first.
    testhost::Host host;
    PF_InData in;
    // The 1 x 1 world is a placeholder until the constructor body clones the filled destination
    // into it.
    testhost::World source, destination, before{1, 1, 8};
    KeyMask mask;
};
// Each test below runs once per pixel type in Depths, on a fresh fixture, so a mask refilled or a
// fault armed in one test does not reach the next.
TYPED_TEST_SUITE(MaskedPass, Depths);

TYPED_TEST(MaskedPass, CopyTakesTheMarkedSourcePixels) {
    using P = TypeParam;
    for (const unsigned char clear : {0, 1}) {
        ASSERT_EQ(copyMasked<P>(this->destination.get(), &this->in, -1, this->source.get(), kRect, this->mask,
                                clear),
                  PF_Err_NONE);
        this->expectPixels(clear, [](const P& s, const P&) { return s; });
        // Without this reset the second round would start with the marked pixels already copied,
        // and a pass that wrote nothing there would still succeed.
        this->destination = this->before.clone();
    }
}

TYPED_TEST(MaskedPass, BrightnessLooksUpColourAndKeepsAlpha) {
    using P = TypeParam;
    using C = ChannelOf<P>;
    const double strength = 0.3;
    // For strength 0.3 the gain is 1 + 0.3 * 7 = 3.1 and the offset 0.3^4 = 0.0081. The pass gets
    // strength, 8 and 4 instead and must arrive at the same table.
    const auto table = makeBrightnessTable<C>(1.0 + strength * 7.0, std::pow(strength, 4.0));
    for (const unsigned char clear : {0, 1}) {
        ASSERT_EQ(applyBrightness<P>(this->destination.get(), &this->in, -1, this->source.get(), kRect,
                                     this->mask, strength, 8.0, 4.0, clear),
                  PF_Err_NONE);
        this->expectPixels(
            clear,
            [&](const P& s, const P&) {
                // Alpha comes from the source pixel, not from the destination, and bypasses the
                // table.
                return P{s.a, table.entries[brightnessIndex(s.r)], table.entries[brightnessIndex(s.g)],
                         table.entries[brightnessIndex(s.b)]};
            },
            true);
        this->destination = this->before.clone();
    }
}

TYPED_TEST(MaskedPass, ExtractClearsAlphaOutsideTheMaskOnly) {
    using P = TypeParam;
    // This pass works in place and takes no source, so the destination is both input and result.
    testhost::World& world = this->destination;
    ASSERT_EQ(extractMasked<P>(world.get(), &this->in, -1, kRect, this->mask), PF_Err_NONE);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            P expected = this->before.template at<P>(x, y);
            const int r = y - kRect.top, c = x - kRect.left;
            // Only the mask byte decides here, with no exception for rows without a hit: their
            // alpha must be zeroed as well.
            if (r >= 0 && r < kRectH && c >= 0 && c < kRectW && !this->mask.row(r)[c]) expected.a = 0;
            ASSERT_TRUE(sameBits(world.at<P>(x, y), expected)) << x << "," << y;
        }
    // All marked: nothing changes; none marked: every alpha of the rectangle 0.
    const testhost::World extracted = world.clone();
    // Marking everything does not bring back alpha zeroed by the first call, so the comparison is
    // with the extracted state, not with before.
    fillKeyMask(this->mask, 255);
    ASSERT_EQ(extractMasked<P>(world.get(), &this->in, -1, kRect, this->mask), PF_Err_NONE);
    EXPECT_TRUE(world.samePixels(extracted));
    fillKeyMask(this->mask, 0);
    ASSERT_EQ(extractMasked<P>(world.get(), &this->in, -1, kRect, this->mask), PF_Err_NONE);
    for (int y = kRect.top; y < kRect.bottom; ++y)
        for (int x = kRect.left; x < kRect.right; ++x) {
            P expected = extracted.at<P>(x, y);
            expected.a = 0;
            ASSERT_TRUE(sameBits(world.at<P>(x, y), expected));
        }
}

TYPED_TEST(MaskedPass, RefusesRectanglesOutsideAWorldOrTheMaskAndPassesHostFailures) {
    using P = TypeParam;
    PF_EffectWorld* d = this->destination.get();
    PF_EffectWorld* s = this->source.get();
    const PF_Rect tooWide{0, 0, kW + 1, kH};
    // This one is 4 x 3 and would fit the mask's size, so it is the left edge of -1 that must be
    // refused.
    const PF_Rect negative{-1, 0, 3, 3};
    for (const PF_Rect& r : {tooWide, negative}) {
        EXPECT_EQ(copyMasked<P>(d, &this->in, -1, s, r, this->mask, 0), PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_EQ(applyBrightness<P>(d, &this->in, -1, s, r, this->mask, 0.5, 8, 4, 0),
                  PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_EQ(extractMasked<P>(d, &this->in, -1, r, this->mask), PF_Err_BAD_CALLBACK_PARAM);
    }
    // It fits both worlds exactly, which leaves the 19 x 17 mask as the only reason to refuse it.
    const PF_Rect wholeWorld{0, 0, kW, kH};  // larger than the mask
    EXPECT_EQ(copyMasked<P>(d, &this->in, -1, s, wholeWorld, this->mask, 0), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_TRUE(this->destination.samePixels(this->before));

    // The fault has to last for all three calls below. Each must return the host's own code
    // unchanged, and the final comparison shows that no pixel was written, even with clear set.
    this->host.faults().iterateGeneric.armWith(1, PF_Err_OUT_OF_MEMORY, true);
    EXPECT_EQ(copyMasked<P>(d, &this->in, -1, s, kRect, this->mask, 1), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(applyBrightness<P>(d, &this->in, -1, s, kRect, this->mask, 0.5, 8, 4, 1), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(extractMasked<P>(d, &this->in, -1, kRect, this->mask), PF_Err_OUT_OF_MEMORY);
    EXPECT_TRUE(this->destination.samePixels(this->before));
}

TEST(MaskedConversion, EightToSixteenAndBackFollowTheMask) {
    testhost::Host host(hostWithThreads(4));
    PF_InData in = host.makeInData();
    testhost::World src8(kW, kH, 8), dst16(kW, kH, 16), back8(kW, kH, 8);
    fillRandom<aa::Pixel8>(src8, 3);
    fillRandom<aa::Pixel16>(dst16, 4);
    fillRandom<aa::Pixel8>(back8, 5);
    const testhost::World dst16Before = dst16.clone(), back8Before = back8.clone();
    const KeyMask mask = patternMask(kRectW, kRectH, 9, kEmptyRows);
    for (const unsigned char clear : {0, 1}) {
        // The 16-bit result feeds the second conversion, so the order matters; fresh clones keep
        // the clear = 0 round out of the clear = 1 round.
        testhost::World d16 = dst16Before.clone(), b8 = back8Before.clone();
        ASSERT_EQ(convert8To16Masked(d16.get(), &in, -1, src8.get(), kRect, mask, clear), PF_Err_NONE);
        ASSERT_EQ(convert16To8Masked(b8.get(), &in, -1, d16.get(), kRect, mask, clear), PF_Err_NONE);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int r = y - kRect.top, c = x - kRect.left;
                const bool inside = r >= 0 && r < kRectH && c >= 0 && c < kRectW;
                const aa::Pixel8 s = src8.at<aa::Pixel8>(x, y);
                aa::Pixel16 want16 = dst16Before.at<aa::Pixel16>(x, y);
                aa::Pixel8 want8 = back8Before.at<aa::Pixel8>(x, y);
                if (inside && mask.row(r)[c]) {
                    // The bytes promote to int, so the product cannot overflow. For v = 1 this is
                    // 32896 / 255 = 129, for v = 255 it is 8355968 / 255 = 32768.
                    auto up = [](uint8_t v) { return uint16_t((v * 32768 + 128) / 255); };
                    want16 = {up(s.a), up(s.r), up(s.g), up(s.b)};
                    // Neighbouring 8-bit values land about 128 steps apart in 16 bits, so rounding
                    // back can recover each one.
                    want8 = s;  // the round trip keeps every value
                } else if (inside && clear) {
                    want16 = {};
                    want8 = {};
                }
                ASSERT_TRUE(sameBits(d16.at<aa::Pixel16>(x, y), want16)) << x << "," << y;
                ASSERT_TRUE(sameBits(b8.at<aa::Pixel8>(x, y), want8)) << x << "," << y;
            }
    }
}

TEST(MaskedConversion, EveryEightBitValueSurvivesTheRoundTrip) {
    testhost::Host host(hostWithThreads(2));
    PF_InData in = host.makeInData();
    testhost::World src(256, 1, 8), mid(256, 1, 16), out(256, 1, 8);
    // Each channel's formula is a permutation of 0..255, so all four channels meet every value, in
    // differing orders.
    for (int v = 0; v < 256; ++v)
        src.at<aa::Pixel8>(v, 0) = {uint8_t(v), uint8_t(255 - v), uint8_t(v), uint8_t(v ^ 0x55)};
    KeyMask all;
    allocateKeyMask(all, 256, 1);
    fillKeyMask(all, 255);
    const PF_Rect rect{0, 0, 256, 1};
    ASSERT_EQ(convert8To16Masked(mid.get(), &in, -1, src.get(), rect, all, 0), PF_Err_NONE);
    // (128 * 32768 + 128) / 255 = 16448.75, truncated to 16448.
    EXPECT_EQ(mid.at<aa::Pixel16>(128, 0).a, 16448);
    EXPECT_EQ(mid.at<aa::Pixel16>(255, 0).a, 32768);
    ASSERT_EQ(convert16To8Masked(out.get(), &in, -1, mid.get(), rect, all, 0), PF_Err_NONE);
    EXPECT_TRUE(out.samePixels(src));
    // A 16-bit channel above the host's range comes back white, not wrapped.
    mid.at<aa::Pixel16>(0, 0) = {65535, 40000, 32769, 0};
    // Pixel 0 of out still holds alpha 0 and blue 85 from the first trip, so the expected 255 and
    // 0 also prove it was rewritten. Unlimited, 40000 would scale to 311 and wrap to 55.
    ASSERT_EQ(convert16To8Masked(out.get(), &in, -1, mid.get(), rect, all, 0), PF_Err_NONE);
    EXPECT_EQ(out.at<aa::Pixel8>(0, 0).a, 255);
    EXPECT_EQ(out.at<aa::Pixel8>(0, 0).r, 255);
    EXPECT_EQ(out.at<aa::Pixel8>(0, 0).g, 255);
    EXPECT_EQ(out.at<aa::Pixel8>(0, 0).b, 0);
}

}  // namespace
}  // namespace blur::test
