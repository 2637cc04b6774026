// renderPipeline when things go wrong or come in strange: every host call of
// one render failing in turn, worlds of different size, the widest frames,
// hostile values, progress and cancel, and the same bytes on any thread count.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "blur_test_support.h"
#include "pipeline_run.h"
#include "reference_render.h"
#include "share/AEUtil/ae_exception.h"

namespace blur::test {
namespace {

// Holds no state: each test builds its own PipelineRun, and the suite runs once for each pixel
// type in Depths.
template <class P>
class PipelineFaults : public ::testing::Test {};
TYPED_TEST_SUITE(PipelineFaults, Depths);

// Keying, the pre-pass, brightness and Extract: every stage calls the host.
framework::RenderContext busyValues() {
    framework::RenderContext c = defaultValues();
    allAmountsZero(c);
    // Amount 1 gives radius 2, the smallest that takes the pre-pass. It must follow
    // allAmountsZero, which would clear it.
    c.blurAmount = 1;
    key(c, 0, 0, 10);
    key(c, 2, 1, 5);
    c.brightness = 50;
    c.mode = 2;
    return c;
}

// The render's result, an AEException's code counted as its result.
template <class P>
PF_Err renderCatching(PipelineRun<P>& run, const framework::RenderContext& values) {
    // Host failures can surface as a returned code or as an AEException; both become one PF_Err
    // here. Any other exception passes through and fails the test.
    try {
        return run.render(values);
    } catch (const AEUtil::AEException& e) {
        return e.code();
    }
}

// For each kind of host call, a fresh render runs with the first call failing, then the second,
// and so on, until a render finishes without reaching the armed call. At 16 bits, three worlds are
// made (two work worlds and the edge map), so the world loop ends at n = 4; at 8 bits it ends at n
// = 7.
TYPED_TEST(PipelineFaults, EachHostCallFailingInTurnEndsTheRenderWithItsCodeOrIsRiddenOut) {
    using P = TypeParam;
    const framework::RenderContext values = busyValues();
    const int workWorlds = sizeof(P) == 4 ? 5 : 2;
    // Must equal the number of keys busyValues() enables: the first conversions are those of the
    // key colours, and a failure there ends the render.
    const int keyColours = 2;
    enum class Kind { world, copy, iterate, rgbToHls };
    for (const Kind kind : {Kind::world, Kind::copy, Kind::iterate, Kind::rgbToHls}) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(::testing::Message() << "fault " << int(kind) << " at call " << n);
            PipelineRun<P> run(hostWithThreads(3), 12, 9);
            // The trigger lives in this run's host, so the count of calls starts again with each
            // n.
            testhost::FaultTrigger& trigger = kind == Kind::world     ? run.host.worlds().makeFault()
                                              : kind == Kind::copy    ? run.host.faults().copy
                                              : kind == Kind::iterate ? run.host.faults().iterateGeneric
                                                                      : run.host.faults().rgbToHls;
            // An arbitrary code that the checks below can recognise, to show that the host's error
            // comes out unchanged.
            trigger.armWith(n, 1234);
            const PF_Err err = renderCatching(run, values);
            // No trip means the render made fewer than n such calls, so every position has been
            // tried. Requiring n above 1 keeps a kind the render does not call from passing
            // unnoticed.
            if (trigger.trips() == 0) {
                EXPECT_EQ(err, PF_Err_NONE);
                EXPECT_GT(n, 1);
                break;
            }
            // Disarmed before the checks, so that host calls made by them or by the reference
            // render cannot trip it.
            trigger.disarm();
            EXPECT_TRUE(run.clean());
            // The engine's own calls (its edge map world, its copy) come first
            // in the pre-pass; a failure there leaves the unsmoothed frame.
            const bool inPrePass =
                (kind == Kind::world && n == workWorlds + 1) || (kind == Kind::copy && n == 1);
            // Conversions after the key colours belong to single pixels. A failure there does not
            // end the render, so only the result code and the absence of fill are checked, not the
            // exact pixels.
            const bool perPixel = kind == Kind::rgbToHls && n > keyColours;
            if (inPrePass) {
                EXPECT_EQ(err, PF_Err_NONE);
                // The last argument asks the reference for the frame without smoothing, which is
                // what a failed pre-pass must leave.
                EXPECT_EQ(run.output.countDifferences(referenceRender<P>(values, run.in, run.input, true)),
                          0);
            } else if (perPixel) {
                EXPECT_EQ(err, PF_Err_NONE);
            } else {
                EXPECT_EQ(err, 1234);
            }
            // Holds for failed renders too: whatever point they reached, uninitialised world
            // contents must not show in the output.
            EXPECT_FALSE(holdsFill<P>(run.output, run.host.settings().uninitializedFill));
        }
    }
}

TYPED_TEST(PipelineFaults, WorldsOfDifferentSizeAre516WithTheOutputUntouched) {
    using P = TypeParam;
    // Against the 10 x 8 input, one output has a row too many and the other a column too many, so
    // each dimension is tested alone.
    for (const auto& [w, h] : {std::pair{10, 9}, std::pair{11, 8}}) {
        PipelineRun<P> run(hostWithThreads(2), 10, 8);
        run.output = testhost::World(w, h, depthOf<P>());
        // Random contents make a stray write visible; over a uniform frame, a write of the same
        // value would go unseen.
        fillRandom<P>(run.output, 3);
        const testhost::World before = run.output.clone();
        EXPECT_EQ(run.render(busyValues()), PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_TRUE(run.output.samePixels(before));
        EXPECT_EQ(run.host.worlds().stats().made, 0);
        EXPECT_TRUE(run.clean());
    }
}

TYPED_TEST(PipelineFaults, WorldsOfASmallerPixelAre516WithTheOutputUntouched) {
    using P = TypeParam;
    // There is no smaller pixel than the 8-bit one, so for that type the test has nothing to do.
    if constexpr (sizeof(P) > 4) {
        PipelineRun<P> run(hostWithThreads(2), 10, 8);
        // An 8-bit world with no row padding: its rows hold fewer bytes than P needs.
        run.output = testhost::World(10, 8, 8, testhost::WorldLayout{.paddingBytes = 0, .guardBytes = 64});
        // Filled as 8-bit pixels because the world is one: a row holds 10 x 4 = 40 bytes, while P
        // would need 80 at 16 bits and 160 in float.
        fillRandom<aa::Pixel8>(run.output, 3);
        const testhost::World before = run.output.clone();
        EXPECT_EQ(run.render(busyValues()), PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_TRUE(run.output.samePixels(before));
        EXPECT_EQ(run.host.worlds().stats().made, 0);  // refused before anything runs
        EXPECT_TRUE(run.clean());
    }
}

TYPED_TEST(PipelineFaults, FramesOf32768And65536ColumnsRender) {
    using P = TypeParam;
    framework::RenderContext values = defaultValues();
    allAmountsZero(values);
    values.blurAmount = 1;
    values.brightness = 25;
    // One past the largest signed 16-bit value and one past the largest unsigned one, so a column
    // index or width kept in 16 bits would wrap. Two rows keep the frames small.
    for (const int width : {32768, 65536}) {
        PipelineRun<P> run(hostWithThreads(4), width, 2);
        ASSERT_EQ(run.render(values), PF_Err_NONE);
        EXPECT_TRUE(run.clean());
        EXPECT_EQ(run.output.countDifferences(referenceRender<P>(values, run.in, run.input)), 0) << width;
    }
}

TYPED_TEST(PipelineFaults, HostileValuesRenderAsTheirNearestValidOnes) {
    using P = TypeParam;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        void (*hostile)(framework::RenderContext&, testhost::HostSettings&);
        void (*valid)(framework::RenderContext&, testhost::HostSettings&);
    };
    using C = framework::RenderContext;
    using S = testhost::HostSettings;
    // The valid sides spell out the limits: amounts 0 to 1000, brightness 0 to 100, aspect no
    // lower than -100, colour ranges 0 to 100, repeat 1 to 10. A changed limit in the pipeline has
    // to be changed here as well.
    static const Case cases[] = {
        {"negative amounts",
         [](C& c, S&) { c.blurAmount = c.amountA = c.amountR = c.amountG = c.amountB = -7; },
         [](C& c, S&) { allAmountsZero(c); }},
        {"NaN amounts take their defaults",
         [](C& c, S&) {
             c.blurAmount = c.amountA = c.amountR = c.amountG = c.amountB = std::nan("");
             // Auto alpha is off so that alpha's own default of 0 counts, instead of the largest
             // amount.
             c.autoAlpha = 0;
         },
         [](C& c, S&) {
             // These must stay equal to the amounts in defaultValues(): NaN falls back to the
             // default, so green becomes 5 and blue 15, not 0.
             c.blurAmount = c.amountA = c.amountR = 0;
             c.amountG = 5;
             c.amountB = 15;
             c.autoAlpha = 0;
         }},
        {"huge amounts", [](C& c, S&) { c.blurAmount = c.amountR = 1e300; },
         [](C& c, S&) { c.blurAmount = c.amountR = 1000; }},
        {"infinite amounts", [](C& c, S&) { c.amountB = std::numeric_limits<double>::infinity(); },
         [](C& c, S&) { c.amountB = 1000; }},
        {"negative brightness", [](C& c, S&) { c.brightness = -50; }, [](C& c, S&) { c.brightness = 0; }},
        {"huge brightness", [](C& c, S&) { c.brightness = 1e9; }, [](C& c, S&) { c.brightness = 100; }},
        {"NaN brightness and aspect",
         [](C& c, S&) {
             c.brightness = std::nan("");
             c.blurAspect = std::nan("");
         },
         [](C& c, S&) { c.brightness = c.blurAspect = 0; }},
        {"aspect far out", [](C& c, S&) { c.blurAspect = -1e300; }, [](C& c, S&) { c.blurAspect = -100; }},
        {"colour ranges out of range",
         [](C& c, S&) {
             key(c, 0, 0, -5);
             // Unlike the amounts, a NaN range ends at 0, the same as a negative one.
             key(c, 1, 1, std::nan(""));
             key(c, 2, 2, 1e308);
         },
         [](C& c, S&) {
             key(c, 0, 0, 0);
             key(c, 1, 1, 0);
             key(c, 2, 2, 100);
         }},
        {"repeat -1", [](C& c, S&) { c.repeatNum = -1; }, [](C& c, S&) { c.repeatNum = 1; }},
        {"repeat 2147483647", [](C& c, S&) { c.repeatNum = INT_MAX; }, [](C& c, S&) { c.repeatNum = 10; }},
        {"downsample 0",
         [](C& c, S& s) {
             c.blurAmount = 14;
             s.downsampleX = {0, 0};
             // A negative ratio counts as 1 just like 0/0, so the amount stays 14 as on the valid
             // side.
             s.downsampleY = {-3, 2};
         },
         [](C& c, S&) { c.blurAmount = 14; }},
        {"downsample far up",
         [](C& c, S& s) {
             c.blurAmount = 10;
             // The factor pushes 10 far beyond the limit, so it ends at 1000. The valid side has
             // all five amounts at 1000 and must give the same frame, although the hostile side
             // leaves the other four at 0.
             s.downsampleX = s.downsampleY = {INT_MAX, 1};
         },
         [](C& c, S&) { c.blurAmount = c.amountA = c.amountR = c.amountG = c.amountB = 1000; }},
        {"popups out of range", [](C& c, S&) { c.mode = 99, c.blurType = -7; },
         [](C& c, S&) { c.mode = 1, c.blurType = 2; }},
    };
    (void)nan;
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Both sides start from the same busy values, so the two renders differ only in what the
        // case sets.
        framework::RenderContext hostile = busyValues(), valid = busyValues();
        testhost::HostSettings hostileHost = hostWithThreads(3), validHost = hostWithThreads(3);
        // The setups may change the host settings, so they run before the two hosts are built from
        // them.
        tc.hostile(hostile, hostileHost);
        tc.valid(valid, validHost);
        PipelineRun<P> a(hostileHost, 13, 7), b(validHost, 13, 7);
        ASSERT_EQ(a.render(hostile), PF_Err_NONE);
        ASSERT_EQ(b.render(valid), PF_Err_NONE);
        EXPECT_TRUE(a.output.samePixels(b.output));
        EXPECT_FALSE(holdsFill<P>(a.output, a.host.settings().uninitializedFill));
        EXPECT_TRUE(a.clean());
    }
}

TYPED_TEST(PipelineFaults, ProgressIsFiftyAfterEachStageAndPassThenAHundredAndACancelEndsTheRender) {
    using P = TypeParam;
    const framework::RenderContext values = busyValues();
    // 50 after the pre-passes, 50 again after each of the repeat + 1 blur
    // passes, 100 after the blur.
    const size_t reportCount = 2 + size_t(values.repeatNum) + 1;
    {
        PipelineRun<P> run(hostWithThreads(2), 9, 6);
        ASSERT_EQ(run.render(values), PF_Err_NONE);
        const auto reports = run.host.progress().reports();
        ASSERT_EQ(reports.size(), reportCount);
        for (size_t i = 0; i < reports.size(); ++i) {
            // With the default repeat of 3 there are six reports: indices 0 to 4 say 50 and index
            // 5 says 100.
            EXPECT_EQ(reports[i].current, i + 1 < reports.size() ? 50 : 100) << i;
            EXPECT_EQ(reports[i].total, 100);
        }
    }
    // Cancels at each report in turn, the final one included, which still has to return the cancel
    // code.
    for (size_t cancelAt = 1; cancelAt <= reportCount; ++cancelAt) {
        SCOPED_TRACE(cancelAt);
        testhost::HostSettings settings = hostWithThreads(2);
        settings.progressCancelAfter = int(cancelAt);
        PipelineRun<P> run(settings, 9, 6);
        const testhost::World before = run.output.clone();
        EXPECT_EQ(run.render(values), PF_Interrupt_CANCEL);
        // The count stops at the cancelled report, so no later pass went on to report.
        EXPECT_EQ(run.host.progress().reports().size(), cancelAt);
        // Cancelled at the first report, the blur never ran.
        if (cancelAt == 1) {
            EXPECT_TRUE(run.output.samePixels(before));
        }
        EXPECT_TRUE(run.clean());
    }
    // Without work there is nothing to report.
    framework::RenderContext copyOnly = defaultValues();
    allAmountsZero(copyOnly);
    // With all amounts at zero, no brightness and no key, the render is the host's copy alone.
    PipelineRun<P> run(hostWithThreads(2), 9, 6);
    ASSERT_EQ(run.render(copyOnly), PF_Err_NONE);
    EXPECT_TRUE(run.host.progress().reports().empty());
}

TYPED_TEST(PipelineFaults, AnyThreadCountGivesTheSameBytes) {
    using P = TypeParam;
    framework::RenderContext values = busyValues();
    values.invert = 1;
    // A placeholder only; the first pass of the loop replaces it with the frame of the one-thread
    // run.
    testhost::World first(1, 1, 8);
    bool haveFirst = false;
    // 64 calls for 9 rows: most slices are empty.
    for (const int threads : {1, 3, 15, 64, 0}) {
        SCOPED_TRACE(threads);
        PipelineRun<P> run(hostWithThreads(threads), 31, 9);
        ASSERT_EQ(run.render(values), PF_Err_NONE);
        // Makes sure the work was really split as asked, since equal frames would prove little
        // otherwise. 0 stands for the serial host, which still makes 4 calls.
        EXPECT_EQ(run.host.iterateStats().lastCount, threads > 0 ? threads : 4);
        if (!haveFirst) {
            first = run.output.clone();
            haveFirst = true;
        } else {
            // Compared with the single-call frame, so a pixel that depends on where a slice begins
            // or ends shows up here.
            EXPECT_TRUE(run.output.samePixels(first));
        }
    }
}

}  // namespace
}  // namespace blur::test
