/*
 * Checks keyedCopy, which copies an image and sets alpha to zero on keyed pixels: those near the
 * key colour with KeyOn, those far from it with KeyInverted. The first tests use hand-picked
 * pixels on either side of the threshold at each depth. The last one compares random images with
 * the key test applied to each pixel alone, so that shortcuts inside the copy cannot change a
 * result. All of them go through keyed(), which scales the settings to the depth and returns a
 * fresh image.
 */
#include "keyed_copy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "depth16.h"
#include "depth8.h"
#include "depth_f32.h"
#include "key_mode.h"
#include "test_image.h"

namespace aa {
namespace {

using test::Image;

// Filled by position, so the order must follow the fields of AntiAliasSettings. The key is
// enabled, and only its colour, threshold and direction vary.
AntiAliasSettings keySettings(int r, int g, int b, int threshold, int invert) {
    return {10, 70, 0, 1, r, g, b, threshold, invert, 0};
}

// K selects the mode at compile time, so callers pass the K that agrees with the invert value in
// their settings.
template <class D, class K>
Image<typename D::Pixel> keyed(Image<typename D::Pixel>& in, const AntiAliasSettings& settings) {
    Image<typename D::Pixel> out(in.width, in.height);
    keyedCopy<D, K>(in.cview(), out.view(), D::scale(settings, withTransparent));
    return out;
}

TEST(KeyedCopy8, ExactPathAtThresholdZero) {
    Image<Pixel8> in(3, 1);
    in.at(0, 0) = {255, 255, 0, 0};
    in.at(1, 0) = {255, 0, 0, 255};
    in.at(2, 0) = {0x40, 255, 0, 0};  // the pixel's own alpha never matters
    const auto b = keyed<Depth8, KeyOn>(in, keySettings(255, 0, 0, 0, 0));
    EXPECT_EQ(b.at(0, 0).a, 0);
    EXPECT_EQ(b.at(1, 0).a, 255);
    EXPECT_EQ(b.at(2, 0).a, 0);
    EXPECT_EQ(b.at(0, 0).r, 255);  // colours kept
    const auto c = keyed<Depth8, KeyInverted>(in, keySettings(255, 0, 0, 0, 1));
    EXPECT_EQ(c.at(0, 0).a, 255);
    EXPECT_EQ(c.at(1, 0).a, 0);
    EXPECT_EQ(c.at(1, 0).b, 255);
    // This pixel has the key colour, so the inverted mode leaves its partial alpha alone instead
    // of making it opaque.
    EXPECT_EQ(c.at(2, 0).a, 0x40);
    // The key colour's fields are read by their low byte.
    EXPECT_EQ((keyed<Depth8, KeyOn>(in, keySettings(511, 256, -256, 0, 0)).at(0, 0).a), 0);
}

TEST(KeyedCopy8, GeneralPathAboveAndBelowZero) {
    Image<Pixel8> in(2, 1);
    // The distance D adds up the channel differences: |254 - 255| = 1 here, and one more for green
    // in the next pixel. A distance equal to the threshold still counts as near.
    in.at(0, 0) = {255, 254, 0, 0};  // D = 1
    in.at(1, 0) = {255, 254, 1, 0};  // D = 2
    const auto b = keyed<Depth8, KeyOn>(in, keySettings(255, 0, 0, 1, 0));
    EXPECT_EQ(b.at(0, 0).a, 0);
    EXPECT_EQ(b.at(1, 0).a, 255);
    // The key now equals the first pixel, yet its distance 0 is above -1. Below zero nothing is
    // near, so KeyOn keys no pixel and KeyInverted keys both.
    const auto none = keyed<Depth8, KeyOn>(in, keySettings(254, 0, 0, -1, 0));
    EXPECT_EQ(none.at(0, 0).a, 255);
    EXPECT_EQ(none.at(1, 0).a, 255);
    const auto all = keyed<Depth8, KeyInverted>(in, keySettings(254, 0, 0, -1, 1));
    EXPECT_EQ(all.at(0, 0).a, 0);
    EXPECT_EQ(all.at(1, 0).a, 0);
}

TEST(KeyedCopy16, ThresholdZeroAndAbove) {
    Image<Pixel16> in(3, 1);
    in.at(0, 0) = {32768, 32768, 0, 0};
    in.at(1, 0) = {32768, 32768, 1, 0};
    // Green 129 is one past the scaled threshold of 128, while green 1 in the pixel before is well
    // within it.
    in.at(2, 0) = {32768, 32768, 129, 0};
    const auto exact = keyed<Depth16, KeyOn>(in, keySettings(255, 0, 0, 0, 0));
    EXPECT_EQ(exact.at(0, 0).a, 0);
    EXPECT_EQ(exact.at(1, 0).a, 32768);
    // TK 1 scales to 128.
    const auto near = keyed<Depth16, KeyOn>(in, keySettings(255, 0, 0, 1, 0));
    EXPECT_EQ(near.at(1, 0).a, 0);
    EXPECT_EQ(near.at(2, 0).a, 32768);
    const auto inverted = keyed<Depth16, KeyInverted>(in, keySettings(255, 0, 0, 1, 1));
    EXPECT_EQ(inverted.at(0, 0).a, 32768);
    EXPECT_EQ(inverted.at(2, 0).a, 0);
    EXPECT_EQ(inverted.at(2, 0).g, 129);
}

TEST(KeyedCopyF32, NaNIsNearTheKey) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Image<PixelF32> in(3, 1);
    in.at(0, 0) = {1.0f, 1.0f, 0.0f, 0.0f};
    // Red is a full 1.0 away from the key, but the NaN green makes the whole distance NaN, which
    // does not compare as far. KeyOn therefore keys this pixel and KeyInverted keeps it.
    in.at(1, 0) = {1.0f, 0.0f, nan, 0.0f};
    in.at(2, 0) = {1.0f, 1.0f, 0.0f, 0.001f};
    const auto b = keyed<DepthF32, KeyOn>(in, keySettings(255, 0, 0, 0, 0));
    EXPECT_EQ(b.at(0, 0).a, 0.0f);
    // The sign needs its own check because -0.0 == 0.0 holds.
    EXPECT_FALSE(std::signbit(b.at(0, 0).a));  // +0.0
    EXPECT_EQ(b.at(1, 0).a, 0.0f);
    EXPECT_EQ(b.at(2, 0).a, 1.0f);
    const auto c = keyed<DepthF32, KeyInverted>(in, keySettings(255, 0, 0, 0, 1));
    EXPECT_EQ(c.at(0, 0).a, 1.0f);
    EXPECT_EQ(c.at(1, 0).a, 1.0f);
    EXPECT_EQ(c.at(2, 0).a, 0.0f);
}

// Reusing the verdict along runs of equal pixels, and the 8-bit exact path,
// give what the key test gives pixel by pixel; the input stays as it was.
template <class D>
void expectSameAsPerPixelTest(typename D::Pixel (*make)(std::mt19937&)) {
    // A fixed seed gives the same pixels on every run.
    std::mt19937 rng(7);
    // Zero takes the 8-bit exact path and -3 makes nothing near. At 8 bits, 255 still accepts one
    // channel that is fully off: (0, 0, 255) is at distance 255 from the key (255, 0, 255).
    for (int threshold : {0, 1, 40, 255, -3}) {
        for (int invert : {0, 1}) {
            Image<typename D::Pixel> in(17, 5);
            // Columns 2, 5, 8 and so on repeat their left neighbour, alpha included, so each row
            // has runs on which a verdict can be reused.
            for (int y = 0; y < in.height; ++y)
                for (int x = 0; x < in.width; ++x)
                    in.at(x, y) = (x % 3 == 2) ? in.at(x - 1, y) : make(rng);
            const Image<typename D::Pixel> before = in;
            const AntiAliasSettings settings = keySettings(255, 0, 255, threshold, invert);
            const auto out = invert ? keyed<D, KeyInverted>(in, settings) : keyed<D, KeyOn>(in, settings);
            const auto s = D::scale(settings, withTransparent);
            for (int y = 0; y < in.height; ++y)
                for (int x = 0; x < in.width; ++x) {
                    // The expected pixel starts from the input, so the comparison also proves that
                    // colours and unkeyed alphas are kept bit for bit.
                    auto expected = in.at(x, y);
                    if (invert)
                        KeyInverted::apply(expected, s);
                    else
                        KeyOn::apply(expected, s);
                    EXPECT_TRUE(bitsEqual(out.at(x, y), expected)) << threshold << " " << x << "," << y;
                }
            EXPECT_EQ(in.bytes, before.bytes);
        }
    }
}

TEST(KeyedCopy, VerdictReuseAndExactPathMatchThePerPixelTest) {
    // The lambdas must not capture, since they convert to a plain function pointer. Channel values
    // sit at or one level from the ends, so distances fall on and around the small thresholds.
    expectSameAsPerPixelTest<Depth8>([](std::mt19937& rng) {
        const uint8_t v[] = {0, 1, 254, 255};
        return Pixel8{uint8_t(rng() % 256), v[rng() % 4], v[rng() % 4], v[rng() % 4]};
    });
    expectSameAsPerPixelTest<Depth16>([](std::mt19937& rng) {
        // 128 is the scaled threshold 1, and 32640 is that far below full, so one such channel
        // lands exactly on the limit.
        const uint16_t v[] = {0, 128, 32640, 32768};
        return Pixel16{uint16_t(rng() % 32769), v[rng() % 4], v[rng() % 4], v[rng() % 4]};
    });
    expectSameAsPerPixelTest<DepthF32>([](std::mt19937& rng) {
        // A green of -0.0 is at distance 0 from the key's green, yet must keep its sign in the
        // output.
        const float v[] = {0.0f, -0.0f, 0.5f, 1.0f};
        return PixelF32{float(rng() % 3), v[rng() % 4], v[rng() % 4], v[rng() % 4]};
    });
}

}  // namespace
}  // namespace aa
