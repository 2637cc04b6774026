#include "pixel_lanes.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "depth16.h"
#include "depth8.h"
#include "depth_f32.h"
#include "pixel_tests.h"

namespace aa {
namespace {

// Channel values that sit on the edges of each depth's arithmetic: zero, one
// unit, the full scale, values a 16-bit world should not hold, and in float
// signed zeros, NaN, infinities, subnormals and values outside 0..1.
std::vector<uint8_t> values(Pixel8) {
    return {0, 1, 2, 127, 128, 254, 255};
}
std::vector<uint16_t> values(Pixel16) {
    return {0, 1, 128, 16384, 32767, 32768, 32769, 65535};
}
std::vector<float> values(PixelF32) {
    const float inf = std::numeric_limits<float>::infinity();
    return {0.0f,
            -0.0f,
            1.0f,
            0.5f,
            1.0f / 255.0f,
            2.5f,
            -1.0f,
            std::numeric_limits<float>::quiet_NaN(),
            inf,
            -inf,
            std::numeric_limits<float>::denorm_min(),
            1e-30f};
}

std::vector<int> thresholds(Pixel8) {
    return {0, 1, 10, 255, 1020, -1, -kThresholdLimit, kThresholdLimit};
}
std::vector<int> thresholds(Pixel16) {
    return {0, 1, 1285, 32768, 131072, 262140, -1, Depth16::scaleThreshold(kThresholdLimit)};
}
std::vector<float> thresholds(PixelF32) {
    return {0.0f, -0.0f, 10.0f / 255.0f, 1.0f, 4.0f, -0.5f, std::numeric_limits<float>::infinity()};
}

// Four-pixel rows drawn from the value pool: each pixel mostly a copy of
// its neighbour with one channel changed, so that identical, nearly
// identical and transparent pairs all turn up.
template <class P>
std::vector<P> pixelRow(std::mt19937& rng, size_t n) {
    const auto pool = values(P{});
    const auto pick = [&] { return pool[rng() % pool.size()]; };
    std::vector<P> row(n);
    row[0] = P{pick(), pick(), pick(), pick()};
    for (size_t i = 1; i < n; ++i) {
        row[i] = rng() % 3 == 0 ? P{pick(), pick(), pick(), pick()} : row[i - 1];
        if (rng() % 2) (&row[i].a)[rng() % 4] = pick();
    }
    return row;
}

template <class D>
void expectLanesMatchTheScalarTests() {
    using P = typename D::Pixel;
    std::mt19937 rng(11);
    for (int trial = 0; trial < 4000; ++trial) {
        const std::vector<P> p = pixelRow<P>(rng, 4);
        std::vector<P> q = pixelRow<P>(rng, 4);
        for (int i = 0; i < 4; ++i)
            if (rng() % 4 == 0) q[i] = p[i];
        const auto pool = thresholds(P{});
        const auto t = pool[rng() % pool.size()];
        for (EdgeRule rule : {withTransparent, opaqueOnly}) {
            const unsigned bits =
                lanes::laneBits(lanes::edgeTest(lanes::load4(p.data()), lanes::load4(q.data()), t, rule));
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ((bits >> k) & 1, edgeTest<D>(p[k], q[k], t, rule) ? 1u : 0u)
                    << "edge test, trial " << trial << " lane " << k << " rule " << rule;
        }
        const P key = pixelRow<P>(rng, 1)[0];
        const unsigned near =
            lanes::laneBits(lanes::keyTest(lanes::load4(p.data()), lanes::broadcastPixel(key), t));
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ((near >> k) & 1, keyTest<D>(p[k], key, t) ? 1u : 0u)
                << "key test, trial " << trial << " lane " << k;
    }
}

TEST(PixelLanes, EdgeAndKeyTestsGiveTheScalarVerdictInEveryLane) {
    expectLanesMatchTheScalarTests<Depth8>();
    expectLanesMatchTheScalarTests<Depth16>();
    expectLanesMatchTheScalarTests<DepthF32>();
}

// Every channel but alpha, and alpha where the lane is clear, pass bit for bit.
template <class P>
void expectAlphaClearedWhereAsked() {
    std::mt19937 rng(5);
    const std::vector<P> src = pixelRow<P>(rng, 4);
    for (int clear = 0; clear < 16; ++clear) {
        std::vector<P> dst(4);
        lanes::store4ClearingAlpha(
            dst.data(), src.data(),
            _mm_setr_epi32(clear & 1 ? -1 : 0, clear & 2 ? -1 : 0, clear & 4 ? -1 : 0, clear & 8 ? -1 : 0));
        for (int k = 0; k < 4; ++k) {
            P expected = src[k];
            if (clear >> k & 1) expected.a = 0;
            EXPECT_TRUE(bitsEqual(dst[k], expected)) << clear << " " << k;
        }
    }
}

TEST(PixelLanes, StoreClearsOnlyTheAlphaOfTheMarkedPixels) {
    expectAlphaClearedWhereAsked<Pixel8>();
    expectAlphaClearedWhereAsked<Pixel16>();
    expectAlphaClearedWhereAsked<PixelF32>();
}

}  // namespace
}  // namespace aa
