#include "pixel_blend.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_image.h"

namespace aa {
namespace {

// The cases every depth shares, in full-scale units: F is the channel's full
// scale, a weight of 65535 is the float weight 1.
template <class P>
struct Scale;
template <>
struct Scale<Pixel8> {
    static constexpr int full = 255;
    static void blend(Pixel8& d, const Pixel8& s, int w) { blendPixel8(d, s, w); }
};
template <>
struct Scale<Pixel16> {
    static constexpr int full = 32768;
    static void blend(Pixel16& d, const Pixel16& s, int w) { blendPixel16(d, s, w); }
};
template <>
struct Scale<PixelF32> {
    static constexpr float full = 1.0f;
    static void blend(PixelF32& d, const PixelF32& s, int w) { blendPixelF32(d, s, w / 65535.0f); }
};

template <class P>
class BlendAllDepths : public ::testing::Test {};
using Pixels = ::testing::Types<Pixel8, Pixel16, PixelF32>;
TYPED_TEST_SUITE(BlendAllDepths, Pixels);

TYPED_TEST(BlendAllDepths, WeightZeroLeavesAVisibleDestination) {
    using S = Scale<TypeParam>;
    const auto f = S::full;
    for (auto sourceAlpha : {f, decltype(f)(0)}) {
        TypeParam dst{f, f, 0, 0};
        const TypeParam src = test::pixel<TypeParam>(sourceAlpha, decltype(f)(0), f, f);
        S::blend(dst, src, 0);
        EXPECT_EQ(dst.a, f);
        EXPECT_EQ(dst.r, f);
        EXPECT_EQ(dst.g, 0);
        EXPECT_EQ(dst.b, 0);
    }
}

TYPED_TEST(BlendAllDepths, WeightZeroOntoTransparentTakesTheSourceColour) {
    using S = Scale<TypeParam>;
    const auto f = S::full;
    TypeParam dst{0, f, 0, 0};
    const TypeParam src{f, 0, f, f};
    S::blend(dst, src, 0);
    EXPECT_EQ(dst.a, 0);
    EXPECT_EQ(dst.r, 0);
    EXPECT_EQ(dst.g, f);
    EXPECT_EQ(dst.b, f);
}

TYPED_TEST(BlendAllDepths, FullWeightMakesTheSource) {
    using S = Scale<TypeParam>;
    const auto f = S::full;
    // Equal alphas: colour exactly the source's (65535 x 32768 + 32768 = 2^31).
    TypeParam dst{f, 0, 0, f};
    S::blend(dst, TypeParam{f, f, f, 0}, 65535);
    EXPECT_EQ(dst.a, f);
    EXPECT_EQ(dst.r, f);
    EXPECT_EQ(dst.b, 0);
    // Onto a transparent destination: colour and alpha of the source.
    TypeParam clear{0, 0, 0, 0};
    S::blend(clear, TypeParam{f, f, 0, f}, 65535);
    EXPECT_EQ(clear.a, f);
    EXPECT_EQ(clear.r, f);
    EXPECT_EQ(clear.b, f);
    // Toward a transparent source: the colour stays, the alpha goes.
    TypeParam visible{f, f, 0, 0};
    S::blend(visible, TypeParam{0, 0, f, f}, 65535);
    EXPECT_EQ(visible.a, 0);
    EXPECT_EQ(visible.r, f);
    EXPECT_EQ(visible.g, 0);
}

TYPED_TEST(BlendAllDepths, EqualAlphasBlendColoursLinearlyEvenWhenTransparent) {
    using S = Scale<TypeParam>;
    const auto f = S::full;
    TypeParam dst{0, 0, f, 0};
    S::blend(dst, TypeParam{0, f, 0, 0}, 65535);
    EXPECT_EQ(dst.a, 0);
    EXPECT_EQ(dst.r, f);
    EXPECT_EQ(dst.g, 0);
}

TEST(BlendPixel16, WeightOneMovesAChannelByOneUnit) {
    Pixel16 dst{32768, 0, 32768, 100};
    blendPixel16(dst, Pixel16{32768, 32768, 0, 100}, 1);
    EXPECT_EQ(dst.r, 1);      // (32768 + 32768) >> 16
    EXPECT_EQ(dst.g, 32767);  // (65534 x 32768 + 32768) >> 16
    EXPECT_EQ(dst.b, 100);
}

TEST(BlendPixel8, WeightOneIsBelowOneUnit) {
    Pixel8 dst{255, 0, 255, 7};
    blendPixel8(dst, Pixel8{255, 255, 0, 7}, 1);
    EXPECT_EQ(dst.r, 0);
    EXPECT_EQ(dst.g, 255);
    EXPECT_EQ(dst.b, 7);
}

TEST(BlendPixel16, WorkedNumbers) {
    // Visible toward transparent by 32767: colour kept, alpha halved.
    Pixel16 fade{32768, 1000, 2000, 3000};
    blendPixel16(fade, Pixel16{0, 32768, 32768, 32768}, 32767);
    EXPECT_EQ(fade.a, 16384);
    EXPECT_EQ(fade.r, 1000);
    // Mixed alphas 32768 / 16384 at 32767: colour weight 21845 (a third), alpha 24576.
    Pixel16 mix{32768, 0, 32768, 0};
    blendPixel16(mix, Pixel16{16384, 32768, 0, 0}, 32767);
    EXPECT_EQ(mix.a, 24576);
    EXPECT_EQ(mix.r, 10923);  // (21845 x 32768 + 32768) >> 16
    EXPECT_EQ(mix.g, 21845);  // (43690 x 32768 + 32768) >> 16
    EXPECT_EQ(mix.b, 0);
}

TEST(BlendPixel8, WorkedNumbers) {
    // Transparent toward visible by 16384: the source colour, a quarter of its alpha.
    Pixel8 clear{0, 9, 9, 9};
    blendPixel8(clear, Pixel8{255, 10, 20, 30}, 16384);
    EXPECT_EQ(clear.a, 64);
    EXPECT_EQ(clear.r, 10);
    EXPECT_EQ(clear.b, 30);
    // Mixed alphas at weight 0: nothing moves (no float division by zero).
    Pixel8 mixed{200, 1, 2, 3};
    blendPixel8(mixed, Pixel8{100, 250, 250, 250}, 0);
    EXPECT_EQ(mixed.a, 200);
    EXPECT_EQ(mixed.r, 1);
    EXPECT_EQ(mixed.b, 3);
}

TEST(BlendPixelF32, WorkedNumbers) {
    PixelF32 mix{1.0f, 0.0f, 1.0f, 0.0f};
    blendPixelF32(mix, PixelF32{0.5f, 1.0f, 0.0f, 0.0f}, 0.5f);
    const float e = 1.0f / ((0.5f * 1.0f) / (0.5f * 0.5f) + 1.0f);
    EXPECT_FLOAT_EQ(e, 1.0f / 3.0f);
    EXPECT_EQ(mix.a, 0.75f);
    EXPECT_EQ(mix.r, e * 1.0f + (1.0f - e) * 0.0f);
    EXPECT_EQ(mix.g, e * 0.0f + (1.0f - e) * 1.0f);
    // Values beyond 1 pass through unclamped.
    PixelF32 bright{1.0f, 2.0f, 0.0f, 0.0f};
    blendPixelF32(bright, PixelF32{1.0f, 4.0f, 0.0f, 0.0f}, 0.5f);
    EXPECT_EQ(bright.r, 3.0f);
}

TEST(BlendPixelF32, NoColourWeightTakesTheSourceColourAndNeverNaN) {
    // Weight 0, and a weight whose product with the source alpha underflows,
    // onto a transparent destination: 0 / 0 would be the colour weight.
    for (float x : {0.0f, 1e-30f}) {
        PixelF32 dst{0.0f, 0.25f, 0.25f, 0.25f};
        blendPixelF32(dst, PixelF32{1e-20f, 0.75f, 0.5f, 1.0f}, x);
        EXPECT_FALSE(std::isnan(dst.r) || std::isnan(dst.g) || std::isnan(dst.b) || std::isnan(dst.a));
        EXPECT_EQ(dst.r, 0.75f);
        EXPECT_EQ(dst.b, 1.0f);
        EXPECT_EQ(dst.a, 0.0f);
    }
    // Weight 0 onto a visible destination leaves it as it is.
    PixelF32 visible{0.5f, 0.25f, 0.25f, 0.25f};
    blendPixelF32(visible, PixelF32{1.0f, 1.0f, 1.0f, 1.0f}, 0.0f);
    EXPECT_EQ(visible.r, 0.25f);
    EXPECT_EQ(visible.a, 0.5f);
}

}  // namespace
}  // namespace aa
