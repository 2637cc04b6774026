// The drivers against the naive reference on random frames and masks with
// alpha holes: 16-bit bit for bit, float bit for bit where only the Gaussian
// taps enter and within 1 ulp where window sums do.
#include <gtest/gtest.h>

#include <string>

#include "driver_fixture.h"

namespace blur::test {
namespace {

// The six radii spread over the channels of two radius sets; rows long enough
// that the weighted window of a long kernel is narrower than its box window.
constexpr int kWidth = 211;
constexpr int kHeight = 19;
const double kRadiusSets[2][4] = {{1, 2, 7, 100}, {101, 180, 2, 7}};
const double kAspects[] = {0, 0.5, -2};

std::string describe(const NaiveSettings& s) {
    return std::string(s.kind == Kind::gaussian ? "gaussian" : "box") + (s.keepDivision ? " keep" : "") +
           " aspect " + std::to_string(s.aspect) + " radii " + std::to_string(s.radii[0]) + "," +
           std::to_string(s.radii[1]) + "," + std::to_string(s.radii[2]) + "," + std::to_string(s.radii[3]) +
           " repeat " + std::to_string(s.repeat) + " centre " + std::to_string(s.centreWeight);
}

// Every combination of kind, window rule, radius set, aspect and repeat 0..3.
template <class F>
void forEachSetting(F&& f) {
    for (Kind kind : {Kind::gaussian, Kind::box})
        for (bool keep : {false, true})
            for (const auto& radii : kRadiusSets)
                for (double aspect : kAspects)
                    for (int repeat = 0; repeat <= 3; ++repeat) {
                        NaiveSettings s{kind,   keep, aspect, {radii[0], radii[1], radii[2], radii[3]},
                                        repeat, 0};
                        f(s);
                    }
}

template <class P>
void compareWithNaive(const NaiveSettings& s, const Image<P>& source, const Mask& mask, int64_t tolerance) {
    testhost::HostSettings hs;
    hs.threads = 4;
    testhost::Host host(hs);
    const DriverRun<P> got = runDriver(host, s, source, mask);
    const DriverRun<P> want = runNaive(s, source, mask);
    ASSERT_EQ(got.err, PF_Err_NONE) << describe(s);
    EXPECT_LE(worstDifference(got.destination, want.destination), tolerance)
        << "destination, " << describe(s);
    EXPECT_LE(worstDifference(got.scratch, want.scratch), tolerance) << "scratch, " << describe(s);
}

TEST(BlurReference, SixteenBitMatchesBitForBit) {
    const auto source = randomImage<aa::Pixel16>(kWidth, kHeight, 11);
    const Mask mask = randomMask(kWidth, kHeight, 12);
    forEachSetting([&](const NaiveSettings& s) { compareWithNaive(s, source, mask, 0); });
}

TEST(BlurReference, FloatMatchesWithinOneUlp) {
    const auto source = randomImage<aa::PixelF32>(kWidth, kHeight, 21);
    const Mask mask = randomMask(kWidth, kHeight, 22);
    forEachSetting([&](const NaiveSettings& s) { compareWithNaive(s, source, mask, 1); });
}

// Kernels of at most 100 samples have no flat part: no window sum enters.
TEST(BlurReference, FloatGaussianOfShortKernelsMatchesBitForBit) {
    const auto source = randomImage<aa::PixelF32>(kWidth, kHeight, 31);
    const Mask mask = randomMask(kWidth, kHeight, 32);
    for (bool keep : {false, true})
        for (double aspect : kAspects)
            for (int repeat = 1; repeat <= 3; ++repeat) {
                const NaiveSettings s{Kind::gaussian, keep, aspect, {1, 2, 7, 33}, repeat, 0};
                compareWithNaive(s, source, mask, 0);
            }
}

// The pipeline passes centre weight 0; the box passes take any other.
TEST(BlurReference, BoxCentreWeight) {
    const auto source16 = randomImage<aa::Pixel16>(kWidth, kHeight, 41);
    const auto sourceF = randomImage<aa::PixelF32>(kWidth, kHeight, 42);
    const Mask mask = randomMask(kWidth, kHeight, 43);
    for (bool keep : {false, true})
        for (int weight : {1, 2, 1000}) {
            const NaiveSettings s{Kind::box, keep, 0.5, {1, 2, 7, 100}, 2, weight};
            compareWithNaive(s, source16, mask, 0);
            compareWithNaive(s, sourceF, mask, 1);
        }
}

}  // namespace
}  // namespace blur::test
