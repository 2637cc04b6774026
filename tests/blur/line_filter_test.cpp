// Properties of the line filters on single lines: outputs stay within the
// range of the samples they counted, an impulse gives the kernel's weights,
// and a non-finite or huge float sample reaches only the windows that hold it.
#include "blur/line_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "blur/box_filter.h"
#include "blur/gaussian_filter.h"
#include "driver_fixture.h"

namespace blur::test {
namespace {

// One line with its own buffers, filtered by the box or Gaussian rule.
template <class P>
struct TestLine {
    std::vector<P> pixels;
    std::vector<uint8_t> mask;
    std::vector<P> out;

    explicit TestLine(int n, P fill = P{}) : pixels(n, fill), mask(n, 255), out(n, fill) {}

    template <WindowRule rule, class Filter>
    void filter(const typename Filter::Pass& pass) {
        const int n = int(pixels.size());
        std::vector<unsigned char> buffer(ChannelLine<P>::bufferBytes(n));
        ChannelLine<P> work(buffer.data(), n);
        const LineSource<P> line{mask.data(), pixels.data(), n};
        const LineTarget<P> target{reinterpret_cast<uint8_t*>(out.data()), ptrdiff_t(sizeof(P))};
        filterLine<P, rule, Filter>(line, target, pass, work);
    }
    template <WindowRule rule>
    void box(int radius, int centreWeight = 0) {
        BoxPassContext pass;
        for (int& r : pass.boxRadii)
            r = radius;
        pass.centreWeight = centreWeight;
        filter<rule, BoxFilter>(pass);
    }
    template <WindowRule rule>
    void gaussian(int n, double variance) {
        BlurPassContext pass;
        for (BlurKernel& k : pass.kernels)
            k = makeGaussianKernel(n, variance);
        filter<rule, GaussianFilter>(pass);
    }
};

template <class P>
TestLine<P> randomLine(int n, uint32_t seed) {
    const Image<P> img = randomImage<P>(n, 1, seed);
    const Mask m = randomMask(n, 1, seed + 1);
    TestLine<P> line(n);
    line.pixels = img.pixels;
    line.out = img.pixels;
    for (int j = 0; j < n; ++j)
        line.mask[j] = m.bytes[j];
    return line;
}

// Every written output lies within [min, max] of the samples its box window counted.
template <class P, WindowRule rule>
void expectWithinCountedRange(int radius, bool gaussian) {
    constexpr bool f32 = std::is_same_v<P, aa::PixelF32>;
    const int n = 300;
    TestLine<P> line = randomLine<P>(n, 100 + radius);
    const TestLine<P> before = line;
    if (gaussian) {
        line.template gaussian<rule>(radius, 0.125 * radius * radius);
    } else {
        line.template box<rule>(radius);
    }
    const int h = radius - 1;
    for (int k = 0; k < n; ++k)
        for (int c = 0; c < 4; ++c) {
            double lo = INFINITY, hi = -INFINITY;
            const bool keep = rule == WindowRule::keepDivision;
            for (int j = std::max(0, k - h); j <= std::min(n - 1, k + h); ++j) {
                bool inside = true;
                for (int t = std::min(j, k); keep && t <= std::max(j, k); ++t)
                    inside = inside && line.mask[t] != 0;
                if (!inside || !line.mask[j] || (c > 0 && line.pixels[j].a == 0)) continue;
                lo = std::min(lo, double(channelOf(line.pixels[j], c)));
                hi = std::max(hi, double(channelOf(line.pixels[j], c)));
            }
            const double v = channelOf(line.out[k], c);
            if (!line.mask[k] || lo > hi) {
                EXPECT_EQ(v, double(channelOf(before.out[k], c))) << "unwritten target " << k;
                continue;
            }
            const double slack = f32 ? 1e-6 : 0;
            EXPECT_GE(v, lo - slack) << "k " << k << " c " << c << " radius " << radius;
            EXPECT_LE(v, hi + slack) << "k " << k << " c " << c << " radius " << radius;
        }
}

TEST(LineFilter, OutputsStayWithinTheCountedRange) {
    for (int radius : {1, 2, 7, 60, 130}) {
        for (bool gaussian : {false, true}) {
            expectWithinCountedRange<aa::Pixel16, WindowRule::wholeLine>(radius, gaussian);
            expectWithinCountedRange<aa::Pixel16, WindowRule::keepDivision>(radius, gaussian);
            expectWithinCountedRange<aa::PixelF32, WindowRule::wholeLine>(radius, gaussian);
            expectWithinCountedRange<aa::PixelF32, WindowRule::keepDivision>(radius, gaussian);
        }
    }
}

TEST(LineFilter, AnImpulseGivesTheKernelsWeights) {
    const int n = 12;
    const BlurKernel k = makeGaussianKernel(n, 18);
    TestLine<aa::Pixel16> line16(61, {32768, 0, 0, 0});
    line16.pixels[30].r = 32768;
    line16.gaussian<WindowRule::wholeLine>(n, 18);
    TestLine<aa::PixelF32> lineF(61, {1, 0, 0, 0});
    lineF.pixels[30].r = 1;
    lineF.gaussian<WindowRule::keepDivision>(n, 18);
    for (int j = 0; j < 61; ++j) {
        const int d = std::abs(j - 30);
        const int w = d < n ? k.weights[d] : 0;
        EXPECT_EQ(line16.out[j].r, w) << j;
        EXPECT_EQ(lineF.out[j].r, float(w) / 32768.0f) << j;
        EXPECT_EQ(line16.out[j].a, 32768) << j;
    }
    // Box: the impulse spread evenly over the 2R - 1 samples, rounded half up.
    TestLine<aa::Pixel16> box(61, {32768, 0, 0, 0});
    box.pixels[30].g = 32768;
    box.box<WindowRule::wholeLine>(4);
    for (int j = 0; j < 61; ++j)
        EXPECT_EQ(box.out[j].g, std::abs(j - 30) < 4 ? (32768 + 3) / 7 : 0) << j;
}

// Small cases: half rounds up; a centre weight counts the target w + 1 times.
TEST(LineFilter, RoundingAndCentreWeight) {
    TestLine<aa::Pixel16> two(2, {32768, 0, 0, 0});
    two.pixels[0].r = 1;
    two.pixels[1].r = 2;
    two.box<WindowRule::wholeLine>(2);
    EXPECT_EQ(two.out[0].r, 2);
    TestLine<aa::PixelF32> twoF(2, {1, 0, 0, 0});
    twoF.pixels[0].r = 1;
    twoF.pixels[1].r = 2;
    twoF.box<WindowRule::wholeLine>(2);
    EXPECT_EQ(twoF.out[0].r, 1.5f);
    TestLine<aa::Pixel16> three(3, {32768, 0, 0, 0});
    three.pixels[0].r = 10;
    three.pixels[1].r = 20;
    three.pixels[2].r = 30;
    three.box<WindowRule::wholeLine>(2, 2);
    EXPECT_EQ(three.out[1].r, (40 + 60 + 2) / 5);
}

// A marked target whose window holds no opaque sample keeps its colour; its
// alpha is still filtered. With keep division the first pixel of a run sees
// only itself and the samples to its right.
TEST(LineFilter, TransparentWindowsAndRunStarts) {
    TestLine<aa::Pixel16> line(9, {0, 1000, 2000, 3000});
    line.pixels[4].a = 30000;
    line.out[1] = {11, 12, 13, 14};
    line.box<WindowRule::wholeLine>(3);
    EXPECT_EQ(line.out[1].r, 12);  // window [0, 3] holds no opaque sample
    EXPECT_EQ(line.out[1].a, 0);   // alpha counts every marked sample
    EXPECT_EQ(line.out[3].a, (30000 + 2) / 5);

    TestLine<aa::Pixel16> runs(9, {32768, 0, 0, 0});
    for (int j = 0; j < 9; ++j)
        runs.pixels[j].r = uint16_t(1000 * j);
    runs.out = runs.pixels;
    runs.mask[4] = 0;
    runs.box<WindowRule::keepDivision>(3);
    EXPECT_EQ(runs.out[5].r, (5000 + 6000 + 7000 + 1) / 3);
    EXPECT_EQ(runs.out[3].r, (1000 + 2000 + 3000 + 1) / 3);
    EXPECT_EQ(runs.out[4].r, 4000) << "unmarked: not written";
}

// A long kernel's flat part whose weighted window holds no counted sample:
// the box mean takes the whole weight, not only its share.
TEST(LineFilter, FlatPartWithoutWeightedSamplesGivesTheBoxMean) {
    TestLine<aa::Pixel16> line16(300, {0, 0, 0, 0});
    TestLine<aa::PixelF32> lineF(300, {0, 0, 0, 0});
    for (int j = 150; j < 300; ++j) {
        line16.pixels[j] = {32768, 20000, 0, 0};
        lineF.pixels[j] = {1, 0.6f, 0, 0};
    }
    ASSERT_NE(makeGaussianKernel(180, 4050).mix, 0);
    line16.gaussian<WindowRule::wholeLine>(180, 4050);
    lineF.gaussian<WindowRule::wholeLine>(180, 4050);
    EXPECT_EQ(line16.out[0].r, 20000);
    EXPECT_NEAR(lineF.out[0].r, 0.6f, 1e-6f);
}

// A NaN, an infinity or a 1e30 red sample changes only outputs whose window
// holds it: no running residue, nothing carried to the rest of the line.
TEST(LineFilter, NonFiniteAndHugeSamplesStayInTheirWindows) {
    const float specials[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), 1e30f};
    const int n = 500, at = 250;
    for (float special : specials)
        for (int radius : {1, 9, 130})
            for (bool gaussian : {false, true})
                for (bool keep : {false, true}) {
                    TestLine<aa::PixelF32> clean = randomLine<aa::PixelF32>(n, 7);
                    clean.mask.assign(n, 255);
                    clean.mask[at - 5] = 0;  // with keep division, a run ends left of the sample
                    for (auto& p : clean.pixels)
                        p.a = 1;
                    TestLine<aa::PixelF32> dirty = clean;
                    dirty.pixels[at].r = special;
                    for (TestLine<aa::PixelF32>* l : {&clean, &dirty}) {
                        if (gaussian && keep)
                            l->gaussian<WindowRule::keepDivision>(radius, radius * radius / 8.0);
                        if (gaussian && !keep)
                            l->gaussian<WindowRule::wholeLine>(radius, radius * radius / 8.0);
                        if (!gaussian && keep) l->box<WindowRule::keepDivision>(radius);
                        if (!gaussian && !keep) l->box<WindowRule::wholeLine>(radius);
                    }
                    const int h = radius - 1;
                    const int firstReached = keep ? std::max(at - 4, at - h) : at - h;
                    for (int k = 0; k < n; ++k) {
                        const bool reached = k >= firstReached && k <= at + h;
                        if (reached) continue;
                        EXPECT_EQ(ulpDistance(clean.out[k].r, dirty.out[k].r), 0)
                            << "special " << special << " radius " << radius << " gaussian " << gaussian
                            << " keep " << keep << " k " << k;
                    }
                    if (special == 1e30f) {
                        EXPECT_GT(dirty.out[at].r, 1e20f);
                    } else if (radius > 1) {
                        EXPECT_FALSE(std::isfinite(dirty.out[at + h / 2].r));
                    }
                }
}

}  // namespace
}  // namespace blur::test
