// Properties of the eight drivers on whole frames: a flat frame stays flat,
// radius 1 keeps every pixel, unmarked pixels are never written, and "Keep
// Division" blurs separated regions as if each were alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "driver_fixture.h"

namespace blur::test {
namespace {

// The kind and window rule a driver is picked by. The pixel type passed to runDriver adds the
// depth, so the four entries below reach all eight drivers. Members are filled by position, also
// in the nameOf({kind, keep}) call further down.
struct Family {
    Kind kind;
    bool keepDivision;
};
const Family kFamilies[] = {
    {Kind::gaussian, false}, {Kind::gaussian, true}, {Kind::box, false}, {Kind::box, true}};

std::string nameOf(const Family& f) {
    return std::string(f.kind == Kind::gaussian ? "gaussian" : "box") + (f.keepDivision ? " keep" : "");
}

// runDriver asks for one iteration per processor, so the thread count decides how far a pass is
// split up.
testhost::HostSettings fourThreads() {
    testhost::HostSettings hs;
    hs.threads = 4;
    return hs;
}

template <class P>
Image<P> flatImage(int w, int h, P value) {
    // The cast comes before the product so that the size is computed in size_t, not in int.
    return Image<P>{w, h, std::vector<P>(std::size_t(w) * h, value)};
}

TEST(BlurProperties, AFlatFrameStaysFlat) {
    // The mask has holes, so the windows also meet unmarked pixels; averaging any part of a flat
    // frame must still give the same value.
    const Mask mask = randomMask(150, 40, 1);
    const aa::Pixel16 v16{20000, 12345, 777, 32768};
    const aa::PixelF32 vF{0.3f, 0.7f, 0.123456f, 1.0f};
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(nameOf(f));
        // One radius per channel. 120 is larger than the 40 rows, so its windows run past the
        // frame.
        const NaiveSettings s{f.kind, f.keepDivision, 0.5, {3, 50, 120, 7}, 3, 0};
        testhost::Host host(fourThreads());
        const auto source16 = flatImage(150, 40, v16);
        const DriverRun<aa::Pixel16> run16 = runDriver(host, s, source16, mask);
        ASSERT_EQ(run16.err, PF_Err_NONE);
        EXPECT_TRUE(samePixels(run16.destination, source16));

        const auto sourceF = flatImage(150, 40, vF);
        const DriverRun<aa::PixelF32> runF = runDriver(host, s, sourceF, mask);
        ASSERT_EQ(runF.err, PF_Err_NONE);
        // The box result must give back the exact float bits. The Gaussian may be off by rounding,
        // so it gets a tolerance relative to the channel: about 1.2e-6 for 0.123456 and 1e-5 for
        // 1.0.
        if (f.kind == Kind::box) {
            EXPECT_TRUE(samePixels(runF.destination, sourceF));
        } else {
            // The assertion ends the test at the first pixel that is off, instead of reporting
            // thousands.
            for (const aa::PixelF32& p : runF.destination.pixels)
                for (int c = 0; c < 4; ++c)
                    ASSERT_NEAR(channelOf(p, c), channelOf(vF, c), 1e-5 * channelOf(vF, c));
        }
    }
}

TEST(BlurProperties, RadiusOneKeepsEveryPixel) {
    // randomImage sets alpha to 0 in about every fifth pixel but keeps its colours. Those colours
    // have to survive as well, since samePixels compares raw bytes.
    const auto source16 = randomImage<aa::Pixel16>(50, 30, 2);
    const auto sourceF = randomImage<aa::PixelF32>(50, 30, 3);
    const Mask mask = randomMask(50, 30, 4);
    for (const Family& f : kFamilies)
        for (int repeat = 1; repeat <= 3; ++repeat) {
            SCOPED_TRACE(nameOf(f) + " repeat " + std::to_string(repeat));
            const NaiveSettings s{f.kind, f.keepDivision, 0, {1, 1, 1, 1}, repeat, 0};
            testhost::Host host(fourThreads());
            EXPECT_TRUE(samePixels(runDriver(host, s, source16, mask).destination, source16));
            EXPECT_TRUE(samePixels(runDriver(host, s, sourceF, mask).destination, sourceF));
        }
}

// Unmarked pixels of the destination pass into the result unchanged, also
// when they hold something else than the source.
TEST(BlurProperties, UnmarkedPixelsAreNeverWritten) {
    const auto source = randomImage<aa::Pixel16>(40, 30, 5);
    // Half the pixels marked in short runs, which gives many borders where a stray write would
    // show.
    const Mask mask = randomMask(40, 30, 6, 50);
    const KeyMask keyMask = keyMaskOf(mask);
    for (const Family& f : kFamilies) {
        testhost::Host host(fourThreads());
        PF_InData inData = host.makeInData();
        // The driver is called directly here because runDriver always starts the destination as a
        // copy of the source, which would hide a write of the source value.
        testhost::World src = worldOf(source), dst = worldOf(source), scr = worldOf(source);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                if (!mask.marked(x, y)) dst.at<aa::Pixel16>(x, y) = {1, 2, 3, 4};
        const PF_Rect rect{0, 0, 40, 30};
        const double radii[4] = {5, 6, 7, 8};
        ASSERT_EQ(driverFor<aa::Pixel16>(f.kind, f.keepDivision)(dst.get(), &inData, -1, src.get(), scr.get(),
                                                                 &rect, &keyMask, 0, radii, 2, 0, nullptr),
                  PF_Err_NONE);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                if (!mask.marked(x, y)) {
                    // The four different values would also show channels that were swapped or
                    // written only in part.
                    const aa::Pixel16 p = dst.at<aa::Pixel16>(x, y);
                    ASSERT_TRUE(p.a == 1 && p.r == 2 && p.g == 3 && p.b == 4)
                        << nameOf(f) << " " << x << "," << y;
                }
    }
}

// Two regions split by an unmarked column and row: with "Keep Division" each
// comes out as if the other were not marked; without it they mix.
TEST(BlurProperties, KeepDivisionBlursSeparatedRegionsAsIfEachWereAlone) {
    const int w = 61, h = 47;
    const auto source16 = randomImage<aa::Pixel16>(w, h, 7);
    const auto sourceF = randomImage<aa::PixelF32>(w, h, 8);
    // Both masks agree on columns 0 to 29. They differ only right of the gap, so any difference in
    // the left part of the results must have come across column 30.
    Mask both = fullMask(w, h), left = fullMask(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Column 30 cuts the frame into 30 columns on each side. Row 20 is unmarked only right
            // of it, so the left region stays whole.
            const bool gap = x == 30 || (x > 30 && y == 20);
            if (gap) both.bytes[y * w + x] = 0;
            if (gap || x > 30) left.bytes[y * w + x] = 0;
        }
    // Compares columns 0 to 29 bit by bit. The parameters are generic so that one lambda serves
    // both depths.
    auto sameOnLeft = [&](const auto& a, const auto& b) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 30; ++x)
                if (std::memcmp(&a.at(x, y), &b.at(x, y), sizeof(a.at(x, y))) != 0) return false;
        return true;
    };
    for (Kind kind : {Kind::gaussian, Kind::box})
        for (bool keep : {true, false}) {
            SCOPED_TRACE(nameOf({kind, keep}));
            // Radius 120 spans the whole 61 columns, so without the division rule the right side
            // is sure to be in reach.
            const NaiveSettings s{kind, keep, 0.5, {9, 120, 4, 2}, 3, 0};
            testhost::Host host(fourThreads());
            // The expected answer is the flag itself: equal with the division kept, and different
            // without it, which proves that the gap alone does not stop the blur.
            EXPECT_EQ(sameOnLeft(runDriver(host, s, source16, both).destination,
                                 runDriver(host, s, source16, left).destination),
                      keep);
            EXPECT_EQ(sameOnLeft(runDriver(host, s, sourceF, both).destination,
                                 runDriver(host, s, sourceF, left).destination),
                      keep);
        }
}

}  // namespace
}  // namespace blur::test
