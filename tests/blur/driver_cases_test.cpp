// The drivers' pass sequence through the stand-in host: repeat + 1
// iterate_generic calls, progress after every pass, a cancel, and the
// argument checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver_fixture.h"

namespace blur::test {
namespace {

// One run of a driver. The depth is a plain flag here, because a table cannot hold a type; the
// Cases test turns it into the template argument.
struct DriverCase {
    const char* what;
    Kind kind;
    bool keepDivision;
    bool f32;
    double aspect;
    double radii[4];
    int repeat;
};

// Filled by position. Repeats run from 0 to 4, and radius 1000 is far larger than the 67 by 45
// frame of runCase.
const DriverCase kCases[] = {
    {"repeat 0 copies the marked pixels", Kind::gaussian, false, false, 0, {10, 10, 10, 10}, 0},
    {"repeat 1: rows into scratch, columns into the destination",
     Kind::box,
     false,
     false,
     0,
     {3, 3, 3, 3},
     1},
    {"radius 10, repeat 2", Kind::gaussian, false, false, 0, {10, 10, 10, 10}, 2},
    {"aspect 0.5, radii 10, 3, 120, 1, repeat 3", Kind::gaussian, false, false, 0.5, {10, 3, 120, 1}, 3},
    {"the same in float", Kind::gaussian, false, true, 0.5, {10, 3, 120, 1}, 3},
    {"64 with repeat 3", Kind::gaussian, true, false, 0, {64, 64, 64, 64}, 3},
    {"1000 with repeat 3", Kind::box, false, false, 0, {1000, 1000, 1000, 1000}, 3},
    {"1000 with repeat 3, Gaussian", Kind::gaussian, false, false, 0, {1000, 2, 1000, 5}, 3},
    {"aspect -2, float box, keep division", Kind::box, true, true, -2, {4, 5, 6, 7}, 4},
};

template <class P>
void runCase(const DriverCase& c) {
    SCOPED_TRACE(c.what);
    const NaiveSettings s{
        c.kind, c.keepDivision, c.aspect, {c.radii[0], c.radii[1], c.radii[2], c.radii[3]}, c.repeat, 0};
    const auto source = randomImage<P>(67, 45, 5);
    const Mask mask = randomMask(67, 45, 6);
    testhost::HostSettings hs;
    hs.threads = 3;
    testhost::Host host(hs);
    // runDriver makes a PF_InData of its own from the same host, so the reports of both end up in
    // one list.
    PF_InData inData = host.makeInData();
    // Two steps in all, so each is worth 50 percent: the one before the driver reports 50 and the
    // one after it 100.
    RenderProgress progress(&inData, 2);
    ASSERT_EQ(progress.step(), PF_Err_NONE);  // as the pipeline does after its pre-passes
    const DriverRun<P> got = runDriver(host, s, source, mask, &progress);
    ASSERT_EQ(progress.step(), PF_Err_NONE);  // and after the blur
    ASSERT_EQ(got.err, PF_Err_NONE);

    // One call per pass, and one call for the plain copy at repeat 0.
    EXPECT_EQ(host.iterateStats().calls, std::max(1, c.repeat + 1));
    std::vector<A_long> percents;
    for (const auto& r : host.progress().reports()) {
        percents.push_back(r.current);
        EXPECT_EQ(r.total, 100);
    }
    // The driver reports after each pass without taking a step, so the value stays at 50. Repeat 3
    // gives 50 from the first step, four times 50 from the passes, then 100. Repeat 0 gives just
    // 50 and 100, as the copy reports nothing.
    std::vector<A_long> expected{50};
    for (int p = 0; c.repeat > 0 && p <= c.repeat; ++p)
        expected.push_back(50);
    expected.push_back(100);
    EXPECT_EQ(percents, expected);

    // Scratch is compared as well, so an intermediate pass that went wrong shows even where the
    // destination hides it.
    const DriverRun<P> want = runNaive(s, source, mask);
    // 16-bit values must be equal; float may differ by one unit in the last place.
    const int tolerance = std::is_same_v<P, aa::PixelF32> ? 1 : 0;
    EXPECT_LE(worstDifference(got.destination, want.destination), tolerance);
    EXPECT_LE(worstDifference(got.scratch, want.scratch), tolerance);
    // The last pass wrote the destination: it no longer holds the source.
    if (c.repeat > 0) {
        EXPECT_FALSE(samePixels(got.destination, source));
    }
}

TEST(BlurDriver, Cases) {
    for (const DriverCase& c : kCases) {
        // Turns the flag into a pixel type, since the drivers are chosen at compile time.
        if (c.f32) {
            runCase<aa::PixelF32>(c);
        } else {
            runCase<aa::Pixel16>(c);
        }
    }
}

TEST(BlurDriver, CancelAtTheFirstPassReportStopsAfterTheFirstRowPass) {
    testhost::HostSettings hs;
    hs.threads = 4;
    hs.progressCancelAfter = 2;  // the pipeline's first step passes, the driver's first report cancels
    testhost::Host host(hs);
    PF_InData inData = host.makeInData();
    RenderProgress progress(&inData, 2);
    ASSERT_EQ(progress.step(), PF_Err_NONE);
    const auto source = randomImage<aa::Pixel16>(40, 30, 7);
    const Mask mask = randomMask(40, 30, 8);
    const NaiveSettings s{Kind::gaussian, false, 0, {5, 5, 5, 5}, 1, 0};
    const DriverRun<aa::Pixel16> got = runDriver(host, s, source, mask, &progress);
    // The cancel comes back as the driver's own result, so the caller can tell it from success.
    EXPECT_EQ(got.err, PF_Interrupt_CANCEL);
    // Repeat 1 would take two passes, rows and then columns; the column pass must not start.
    EXPECT_EQ(host.iterateStats().calls, 1);
    EXPECT_TRUE(samePixels(got.destination, source)) << "repeat 1: rows write scratch only";
    // The report comes after the pass, so the rows are already in scratch when the cancel arrives.
    EXPECT_FALSE(samePixels(got.scratch, source));
}

TEST(BlurDriver, WithoutProgressNothingIsReported) {
    testhost::Host host;
    const auto source = randomImage<aa::Pixel16>(20, 10, 9);
    const NaiveSettings s{Kind::box, false, 0, {3, 3, 3, 3}, 2, 0};
    // The progress argument is left out and defaults to null, which the driver has to accept.
    EXPECT_EQ(runDriver(host, s, source, fullMask(20, 10)).err, PF_Err_NONE);
    EXPECT_TRUE(host.progress().reports().empty());
    // Repeat 2 still runs its three passes.
    EXPECT_EQ(host.iterateStats().calls, 3);
}

// A failing iterate_generic ends the passes with its code.
TEST(BlurDriver, AFailingPassEndsTheDriver) {
    testhost::Host host;
    PF_InData inData = host.makeInData();
    // Static because the lambda below must convert to a plain function pointer and so cannot
    // capture a local. It is reset by hand, as a static keeps its value when the test is run again
    // in the same process.
    static int calls = 0;
    calls = 0;
    // A copy of the callback table, so that the replaced entry does not reach the host's own. It
    // must outlive the driver call, because inData points to it.
    PF_UtilCallbacks utils = *inData.utils;
    // Counts the calls and never runs the pass function, so no pixel is touched and the contents
    // of the worlds do not matter.
    utils.iterate_generic = [](A_long, void*, PF_IteratePtr) -> PF_Err { return ++calls == 2 ? 1234 : 0; };
    inData.utils = &utils;
    testhost::World a(8, 8, 16), b(8, 8, 16), c(8, 8, 16);
    const KeyMask mask = keyMaskOf(fullMask(8, 8));
    const PF_Rect rect{0, 0, 8, 8};
    const double radii[4] = {3, 3, 3, 3};
    // Repeat 3 would make four passes; the error of the second must end them and come back
    // unchanged.
    EXPECT_EQ(runBoxBlur16(a.get(), &inData, -1, b.get(), c.get(), &rect, &mask, 0, radii, 3, 0, nullptr),
              1234);
    EXPECT_EQ(calls, 2);
}

TEST(BlurDriver, BadArgumentsAnswerBadCallbackParam) {
    testhost::Host host;
    PF_InData inData = host.makeInData();
    // All have 8 rows; `small` is only 4 columns wide and cannot hold the rectangle.
    testhost::World a(8, 8, 16), b(8, 8, 16), c(8, 8, 16), small(4, 8, 16);
    const KeyMask mask = keyMaskOf(fullMask(8, 8));
    const KeyMask narrow = keyMaskOf(fullMask(5, 8));
    const PF_Rect rect{0, 0, 8, 8};
    const PF_Rect outside{-1, 0, 7, 8};
    const double radii[4] = {3, 3, 3, 3};
    // Each call below spoils one argument and leaves the rest valid, so the answer can only come
    // from that one.
    auto run = [&](PF_EffectWorld* d, PF_EffectWorld* s, PF_EffectWorld* x, const PF_Rect* r,
                   const KeyMask* m, const double* rad, PF_InData* in = nullptr) {
        return runGaussianBlur16(d, in ? in : &inData, -1, s, x, r, m, 0, rad, 1, 0, nullptr);
    };
    EXPECT_EQ(run(a.get(), b.get(), c.get(), nullptr, &mask, radii), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(run(a.get(), b.get(), c.get(), &rect, nullptr, radii), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(run(a.get(), b.get(), c.get(), &rect, &mask, nullptr), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(run(a.get(), b.get(), small.get(), &rect, &mask, radii), PF_Err_BAD_CALLBACK_PARAM);
    // The rectangle starts one column left of the worlds.
    EXPECT_EQ(run(a.get(), b.get(), c.get(), &outside, &mask, radii), PF_Err_BAD_CALLBACK_PARAM);
    // A mask of 5 columns does not cover a rectangle of 8.
    EXPECT_EQ(run(a.get(), b.get(), c.get(), &rect, &narrow, radii), PF_Err_BAD_CALLBACK_PARAM);
    // Destination, source and scratch must be three different worlds, because a pass reads one
    // while it writes another. The three calls cover each possible pair.
    EXPECT_EQ(run(a.get(), a.get(), c.get(), &rect, &mask, radii), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(run(a.get(), b.get(), a.get(), &rect, &mask, radii), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(run(a.get(), b.get(), b.get(), &rect, &mask, radii), PF_Err_BAD_CALLBACK_PARAM);
    PF_InData noIterate = inData;
    PF_UtilCallbacks utils = *inData.utils;
    utils.iterate_generic = nullptr;
    noIterate.utils = &utils;
    EXPECT_EQ(run(a.get(), b.get(), c.get(), &rect, &mask, radii, &noIterate), PF_Err_BAD_CALLBACK_PARAM);
    // Every refusal came before the first pass.
    EXPECT_EQ(host.iterateStats().calls, 0);
    // An empty rectangle has nothing to blur.
    const PF_Rect empty{0, 0, 0, 8};
    // The empty rectangle is answered before the worlds are looked at, so even null worlds give
    // success.
    EXPECT_EQ(run(nullptr, nullptr, nullptr, &empty, &mask, radii), PF_Err_NONE);
}

}  // namespace
}  // namespace blur::test
