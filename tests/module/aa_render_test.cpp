// RENDER, SMART_PRE_RENDER and SMART_RENDER through the real module: the
// output equals the engine's own result for the same values, at every depth
// and in both parameter layouts; the host's faults come back as their codes;
// and every handle, checkout and suite is given back.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "aa_module_session.h"
#include "anti_alias.h"

namespace {

using namespace aatest;
using testhost::World;

// A red diagonal staircase on opaque blue, with a green block and a
// transparent corner: edges of every kind for the engine to smooth.
template <class P>
void paint(World& w) {
    // A one-row palette in the world's own pixel type, so the painting loop copies ready pixels
    // and needs no channel maximum for the depth.
    World colours(4, 1, w.depth());  // red, blue, green, transparent at this depth
    const float rgba[4][4] = {{1, 1, 0, 0}, {1, 0, 0, 1}, {1, 0, 1, 0}, {0, 0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        // fill takes alpha, red, green, blue as floats and stores them at the world's depth. A 1x1
        // world therefore turns {1, 1, 0, 0} into one opaque red pixel of type P.
        World one(1, 1, w.depth());
        one.fill(rgba[i][0], rgba[i][1], rgba[i][2], rgba[i][3]);
        colours.at<P>(i, 0) = one.at<P>(0, 0);
    }
    for (int y = 0; y < w.height(); ++y) {
        for (int x = 0; x < w.width(); ++x) {
            // For the default 24x16 frame the bound is 24 + 8 = 32: in rows 0 and 1 the last red
            // column is 15, in rows 2 and 3 it is 14. The edge steps one pixel left every two
            // rows.
            int c = 2 * x + y < w.width() + w.height() / 2 ? 0 : 1;
            // Later tests override earlier ones, so their order matters. In a 24x16 frame green
            // takes columns 13 to 23 of rows 9 to 15, over whatever the staircase chose.
            if (x > w.width() / 2 && y > w.height() / 2) c = 2;
            if (x < 3 && y < 3) c = 3;
            w.at<P>(x, y) = colours.at<P>(c, 0);
        }
    }
}

// Picks the pixel type for paint from the world's depth. A depth other than 8 or 16 is painted as
// float, so callers must pass 8, 16 or 32.
void paintFrame(World& w) {
    if (w.depth() == 8) return paint<PF_Pixel8>(w);
    if (w.depth() == 16) return paint<PF_Pixel16>(w);
    paint<PF_PixelFloat>(w);
}

// Must follow the same depth rule as paintFrame: reference() hands this format to the engine
// together with worlds of that depth.
uint32_t formatOfDepth(int depth) {
    return depth == 8 ? kPixelFormatArgb32 : depth == 16 ? kPixelFormatArgb64 : kPixelFormatArgb128;
}

// Parameter values a test sets through the host, and the engine values they are.
struct Values {
    // Used as the trace label, so a failure inside a loop over the sets names the set that caused
    // it.
    const char* what;
    AntiAliasSettings settings;
};

// Must stay above kValueSets, which copies it: globals in one source file are initialised in the
// order they are written.
const AntiAliasSettings kBuiltIn = AntiAliasSettings::builtIn();

// Tests pick sets by index (1 strong, 2 keyRed, 3 keyRedInverted), so add new ones at the end. The
// key colour 255, 0, 0 is the red of the painted staircase, which gives the key something to match
// in the frame.
const Values kValueSets[] = {
    {"builtin", kBuiltIn},
    {"strong", {40, 100, 60, 0, 255, 255, 255, 0, 0, 1}},
    {"keyRed", {10, 70, 0, 1, 255, 0, 0, 40, 0, 1}},
    {"keyRedInverted", {25, 50, 20, 1, 255, 0, 0, 40, 1, 1}},
};

// gtest builds a new fixture object for each test, so host settings, parameters and counters
// changed through fx do not carry over to the next test.
class RenderTest : public ModuleTest {
  protected:
    // A fatal failure here makes gtest skip the test body, while TearDown still runs.
    void SetUp() override { ASSERT_EQ(fx.session.setUp(), kNone); }

    // The session is closed before counting, because the sequence record is still a live handle
    // until then. Counting first would report it as a leak.
    void TearDown() override {
        EXPECT_EQ(fx.session.tearDown(), kNone);
        expectEverythingGivenBack(fx.host);
    }

    // Reads the host's running counts for handles, parameter and layer checkouts, suites and
    // worlds. The checks are EXPECTs, so one run reports each imbalance instead of stopping at the
    // first.
    static void expectEverythingGivenBack(testhost::Host& host) {
        const testhost::HandleStats h = host.handles().stats();
        EXPECT_EQ(h.live, 0);
        EXPECT_EQ(h.lockedNow, 0);
        EXPECT_EQ(h.doubleFrees, 0);
        EXPECT_EQ(h.unknownHandles, 0);
        EXPECT_EQ(h.useAfterFree, 0);
        const testhost::CheckoutStats c = host.checkouts().stats();
        EXPECT_EQ(c.outstandingParams(), 0);
        EXPECT_EQ(c.unmatchedCheckins, 0);
        EXPECT_EQ(c.outstandingLayerPixels(), 0);
        EXPECT_TRUE(host.suites().balanced());
        EXPECT_EQ(host.worlds().stats().live, 0);
    }

    // Sets the host's parameters to the engine values.
    void setParams(const AntiAliasSettings& s) {
        // Parameters are addressed by name, not index, so the same calls work in the grouped and
        // the plain layout. Call this again after paramsSetup, since the names may then belong to
        // other slots.
        fx.session.setParam("color threshold", s.colorThreshold);
        fx.session.setParam("softness", s.softness);
        fx.session.setParam("bias", s.bias);
        fx.session.setCheckbox("color key enable", s.colorkeyEnable != 0);
        fx.session.setColor("key color", s.keycolorR, s.keycolorG, s.keycolorB);
        fx.session.setParam("key color threshold", s.colorkeyThreshold);
        fx.session.setCheckbox("invert", s.colorkeyInvert != 0);
    }

    // The engine's own result for these values, rendered in this process.
    World reference(const World& input, const AntiAliasSettings& s) {
        // The engine gets a clone, so the caller's input stays as painted whatever happens to the
        // world passed in, and can still be compared afterwards.
        World in = input.clone();
        World out(input.width(), input.height(), input.depth());
        PF_InData inData = fx.host.makeInData();
        // The record holds pointers to inData and to both worlds, so these locals have to stay
        // alive until renderAntiAlias returns.
        AntiAliasParams record{s,        &inData,   formatOfDepth(input.depth()),
                               in.get(), out.get(), withTransparent};
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns a World.
        EXPECT_EQ(renderAntiAlias(record), kNone);
        return out;
    }

    // Several tests write 24, 16 out by hand for the output world. Changing these defaults means
    // changing those too, or the renders are refused for unequal sizes.
    World frame(int depth, int width = 24, int height = 16) {
        World w(width, height, depth);
        paintFrame(w);
        return w;
    }

    // Built from copy, the module copy whose folder also holds the INI file that the layout test
    // rewrites.
    Instance fx{copy};
};

// The test parameter is the depth: 8, 16 or 32.
class RenderDepthTest : public RenderTest, public ::testing::WithParamInterface<int> {};

// Runs each value set through one session, so a value left over from the set before would also
// show as a difference from the reference.
TEST_P(RenderDepthTest, PlainRenderIsTheEngineResult) {
    const int depth = GetParam();
    for (const Values& v : kValueSets) {
        SCOPED_TRACE(v.what);
        setParams(v.settings);
        World input = frame(depth);
        World output(input.width(), input.height(), depth);
        if (depth == 32) {
            // The plain road knows 8- and 16-bit frames only.
            EXPECT_EQ(fx.session.render(input, output), kBadFormat);
            // A world built the same way and left alone stands for "not written": zero differences
            // means the refused render did not touch the output's pixels.
            EXPECT_EQ(output.countDifferences(World(input.width(), input.height(), depth)), 0);
            continue;
        }
        ASSERT_EQ(fx.session.render(input, output), kNone);
        const World expected = reference(input, v.settings);
        EXPECT_TRUE(output.samePixels(expected));
        // Guards against an empty success. If the engine left the frame as it was, a module that
        // merely copied its input would pass the comparison above.
        EXPECT_GT(expected.countDifferences(input), 0);
        EXPECT_TRUE(output.guardsIntact());
    }
}

// Here depth 32 is expected to render like the others, unlike on the plain road. The reference is
// computed after the render, from the same input world, so the module must also leave its input
// unchanged.
TEST_P(RenderDepthTest, SmartRenderIsTheEngineResult) {
    const int depth = GetParam();
    for (const Values& v : kValueSets) {
        SCOPED_TRACE(v.what);
        setParams(v.settings);
        World input = frame(depth);
        World output(input.width(), input.height(), depth);
        const testhost::SmartRenderResult r = fx.session.smartRender(input, output);
        ASSERT_EQ(r.error(), kNone);
        // The module handed over pre-render data with a way to delete it, and the host used it. A
        // leak here would also fail the handle count in TearDown.
        EXPECT_TRUE(r.deleteCalled);
        EXPECT_TRUE(output.samePixels(reference(input, v.settings)));
        EXPECT_TRUE(output.guardsIntact());
    }
}

// The generator names the cases depth8, depth16 and depth32. gtest needs these names to be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Depths, RenderDepthTest, ::testing::Values(8, 16, 32),
                         [](const auto& info) { return "depth" + std::to_string(info.param); });

// The group adds two entries (10 parameters against 8), so the key parameters can sit at other
// indices in the two layouts. Rendering with key values set shows whether the module reads the
// slots it registered last.
TEST_F(RenderTest, BothLayoutsAreReadWhereTheyWereRegistered) {
    const AntiAliasSettings keyed = kValueSets[3].settings;
    // Sets the values anew on each call, since every paramsSetup registers the parameters again.
    // An ASSERT that fails in here leaves just the lambda, and the test goes on with the next
    // layout.
    const auto renderBothRoads = [&](const char* layout) {
        SCOPED_TRACE(layout);
        setParams(keyed);
        World input = frame(8);
        const World expected = reference(input, keyed);
        // One output for each road, so a wrong result tells which of the two reads the layout
        // wrongly.
        World plain(input.width(), input.height(), 8), smart(input.width(), input.height(), 8);
        ASSERT_EQ(fx.session.render(input, plain), kNone);
        ASSERT_EQ(fx.session.smartRender(input, smart).error(), kNone);
        EXPECT_TRUE(plain.samePixels(expected));
        EXPECT_TRUE(smart.samePixels(expected));
    };
    ASSERT_EQ(fx.session.reportedNumParams(), 10);
    renderBothRoads("grouped");

    // The same loaded module set up again with the plain layout.
    writeTextFile(copy.dir().file("antialiasing.ini"), "[ui]\r\nColorkeyGroup=0\r\n");
    // The INI file has to be written before this call, as the layout is chosen during parameter
    // setup. The module stays loaded, so an index remembered from the first layout would show up
    // in the render that follows.
    ASSERT_EQ(fx.session.paramsSetup(), kNone);
    ASSERT_EQ(fx.session.reportedNumParams(), 8);
    renderBothRoads("plain");

    // And back.
    writeTextFile(copy.dir().file("antialiasing.ini"), "[ui]\r\nColorkeyGroup=1\r\n");
    // Going back as well shows that the switch works in both directions, not just from the first
    // layout to the second.
    ASSERT_EQ(fx.session.paramsSetup(), kNone);
    renderBothRoads("grouped again");
}

TEST_F(RenderTest, ConcurrentFirstRendersAgree) {
    // The module says it is thread-safe: host threads may render at once, the
    // first of them resolving the parameter layout together.
    const AntiAliasSettings keyed = kValueSets[3].settings;
    // Values are set before any thread starts and not changed until all have joined, so the
    // threads only share them for reading.
    setParams(keyed);
    World input = frame(16);
    // Calls the engine directly and not the module's entry point, so the module's first render is
    // still left to the threads.
    const World expected = reference(input, keyed);
    // The commands below are sent without fx.session.render, so the test puts the input layer in
    // place itself and takes it out again at the end.
    fx.host.params().setInputLayer(input.get());
    PF_ParamDef** params = fx.host.params().array();
    constexpr int kThreads = 4;
    // Filled completely before the first thread starts. Growing the vector later could move the
    // worlds while a thread renders into one.
    std::vector<World> outputs;
    for (int i = 0; i < kThreads; ++i)
        outputs.emplace_back(input.width(), input.height(), 16);
    // Starts at -1, so a slot that no call has filled is not read as a success. Each thread writes
    // its own element, which needs no lock.
    std::vector<PF_Err> results(kThreads, -1);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // i is captured by value because the loop goes on changing it. The rest is captured by
        // reference, which holds since the threads are joined before those locals go away.
        threads.emplace_back([&, i] {
            // Each call gets its own in and out data, as separate host calls would. Only the
            // parameter array and the input layer are shared.
            PF_InData in = fx.host.makeInData();
            in.num_params = fx.host.params().count();
            PF_OutData out{};
            // Goes straight to the module's entry point, because the session keeps the out data of
            // its last command and cannot serve several threads at once.
            results[i] = copy.module().entry()(PF_Cmd_RENDER, &in, &out, params, outputs[i].get(), nullptr);
        });
    }
    // Join before the input layer is cleared, or a render still running would lose its input.
    for (std::thread& t : threads)
        t.join();
    fx.host.params().setInputLayer(nullptr);
    // Results are checked here, on the test's own thread and after the joins, where reading them
    // cannot race with a render.
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(results[i], kNone);
        EXPECT_TRUE(outputs[i].samePixels(expected)) << i;
    }
}

TEST_F(RenderTest, ColourAlphaIsNotPartOfTheKey) {
    // Only red, green and blue of the colour parameter are read.
    AntiAliasSettings s = kValueSets[2].settings;
    setParams(s);
    // setColor takes just three channels, so the alpha is written into the parameter directly.
    // This comes after setParams, so that nothing overwrites it.
    PF_ParamDef* color = fx.host.params().array()[fx.host.params().indexOf("key color")];
    color->u.cd.value.alpha = 0x12;
    World input = frame(16);
    World output(input.width(), input.height(), 16);
    ASSERT_EQ(fx.session.render(input, output), kNone);
    // The expected image is made from s, which knows nothing of the changed alpha. An alpha that
    // leaked into the key comparison would show as differing pixels.
    EXPECT_TRUE(output.samePixels(reference(input, s)));
}

// With this application id the frame has to pass through unchanged, although the parameters hold
// values that would alter it. Depth 32, refused on the plain road for the default host, is copied
// too.
TEST_F(RenderTest, PremiereProGetsTheInputCopied) {
    fx.host.settings().applId = PF_ApplId_PremierePro;
    setParams(kValueSets[3].settings);
    for (int depth : {8, 16, 32}) {
        World input = frame(depth);
        World output(input.width(), input.height(), depth);
        ASSERT_EQ(fx.session.render(input, output), kNone) << depth;
        EXPECT_TRUE(output.samePixels(input)) << depth;
    }
    // One copy for each of the three depths, made by the host's suite. Equal pixels alone would
    // not show which code did the copying.
    EXPECT_EQ(fx.host.copyStats().suiteCopies, 3);

    // With the copying suite gone there is no fallback: the render reports an error.
    fx.host.settings().removeSuite(kPFWorldTransformSuite, kPFWorldTransformSuiteVersion1);
    World input = frame(8), output(24, 16, 8);
    EXPECT_EQ(fx.session.render(input, output), kBadParam);
    fx.host.settings().restoreSuite(kPFWorldTransformSuite, kPFWorldTransformSuiteVersion1);
}

TEST_F(RenderTest, FramesThatCannotBeRendered) {
    const World blank(24, 16, 8);
    World input = frame(8);
    // Each pair differs from the 24x16 input by one pixel in one direction: 25 is one column too
    // many, 15 one row too few. Both roads must refuse before writing anything.
    for (auto [w, h] : {std::pair{25, 16}, std::pair{24, 15}}) {
        World output(w, h, 8);
        EXPECT_EQ(fx.session.render(input, output), kBadParam);
        EXPECT_EQ(fx.session.smartRender(input, output).error(), kBadParam);
        EXPECT_EQ(output.countDifferences(World(w, h, 8)), 0);
    }
    // Nothing to render is success.
    for (auto [w, h] : {std::pair{0, 16}, std::pair{24, 0}}) {
        // Input and output have the same size here, so the size check passes and the zero width or
        // height is what decides.
        World in(w, h, 8), out(w, h, 8);
        EXPECT_EQ(fx.session.render(in, out), kNone);
        EXPECT_EQ(fx.session.smartRender(in, out).error(), kNone);
        EXPECT_TRUE(out.guardsIntact());
    }
    // No output world.
    fx.host.params().setInputLayer(input.get());
    // The input layer was put in place by hand, so the null output is the one thing absent from
    // this command.
    EXPECT_EQ(fx.session.send(PF_Cmd_RENDER, nullptr, nullptr), kDamaged);
    fx.host.params().setInputLayer(nullptr);
    EXPECT_TRUE(blank.guardsIntact());
}

// Pre-render succeeds without this suite; the failure comes in the render step. The expectations
// keep the two codes apart for that reason.
TEST_F(RenderTest, SmartRenderWithoutWorldSuiteTellsTheUser) {
    fx.host.settings().removeSuite(kPFWorldSuite, kPFWorldSuiteVersion2);
    World input = frame(16), output(24, 16, 16);
    const testhost::SmartRenderResult r = fx.session.smartRender(input, output);
    // Put back straight after the call, before the outcome is examined, so TearDown works with a
    // complete host again.
    fx.host.settings().restoreSuite(kPFWorldSuite, kPFWorldSuiteVersion2);
    EXPECT_EQ(r.preRenderError, kNone);
    EXPECT_EQ(r.renderError, kBadParam);
    EXPECT_EQ(fx.session.returnMessage(), "Couldn't load suite.");
    // The host shows the return message to the user only when this flag is set, so the text alone
    // would not be enough.
    EXPECT_TRUE(fx.session.lastOutData().out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE);
    EXPECT_EQ(output.countDifferences(World(24, 16, 16)), 0);
}

TEST_F(RenderTest, PreRenderAsksForTheRequestAndWidensTheResult) {
    World input = frame(8), output(24, 16, 8);
    testhost::SmartRenderOptions options;
    // Left, top, right, bottom. Chosen to differ from the checkout's answer below, so the
    // rectangle passed on and the one received cannot be confused.
    options.requestRect = PF_LRect{2, 3, 20, 11};
    options.preserveRgbOfZeroAlpha = 1;
    options.channelMask = PF_ChannelMask_RED | PF_ChannelMask_ALPHA;
    fx.host.layerCheckoutAnswer().resultRect = PF_LRect{10, 10, 50, 60};
    fx.host.layerCheckoutAnswer().maxResultRect = PF_LRect{10, 10, 50, 60};

    // An empty result becomes the checkout's rectangle.
    testhost::SmartRenderResult r = fx.session.smartRender(input, output, options);
    ASSERT_EQ(r.error(), kNone);
    // Left is 10 and not 0: an empty rectangle is replaced, not merged. Merging it as a point at
    // the origin would pull the result to 0, 0.
    EXPECT_EQ(r.preRender.result_rect.left, 10);
    EXPECT_EQ(r.preRender.result_rect.bottom, 60);

    // A non-empty one is widened to hold both.
    options.presetResultRect = PF_LRect{0, 0, 20, 20};
    options.presetMaxResultRect = PF_LRect{0, 0, 20, 20};
    // The options still carry the same request, and now a non-empty preset for both result
    // rectangles.
    r = fx.session.smartRender(input, output, options);
    ASSERT_EQ(r.error(), kNone);
    // The union of {0, 0, 20, 20} and {10, 10, 50, 60} takes the smaller left and top and the
    // larger right and bottom, giving {0, 0, 50, 60}. Both rectangles must follow the rule.
    for (const PF_LRect& rect : {r.preRender.result_rect, r.preRender.max_result_rect}) {
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.right, 50);
        EXPECT_EQ(rect.bottom, 60);
    }

    // Two smart renders leave two requests, so pre-render asks for the layer once per run. The
    // last one is examined.
    const std::vector<testhost::LayerRequest> requests = fx.host.checkouts().layerRequests();
    ASSERT_EQ(requests.size(), 2u);
    const testhost::LayerRequest& q = requests.back();
    EXPECT_EQ(q.index, 0);
    EXPECT_EQ(q.checkoutId, 0);
    // The module passes on the host's rectangle as it came (left 2, bottom 11), together with the
    // channel mask and the zero-alpha flag. A dropped field would fall back to a default and fail
    // here.
    EXPECT_EQ(q.request.rect.left, 2);
    EXPECT_EQ(q.request.rect.bottom, 11);
    EXPECT_EQ(q.request.channel_mask, PF_ChannelMask_RED | PF_ChannelMask_ALPHA);
    EXPECT_EQ(q.request.preserve_rgb_of_zero_alpha, 1);
    // The input is asked for at the frame being rendered, not at another time.
    EXPECT_EQ(q.whatTime, fx.host.settings().currentTime);
    EXPECT_EQ(q.timeScale, fx.host.settings().timeScale);
}

TEST_F(RenderTest, PreRenderFaults) {
    World input = frame(8), output(24, 16, 8);
    const World untouched(24, 16, 8);

    // Makes the first allocation fail. No data handle exists yet, so the host has nothing to
    // delete.
    fx.host.handles().allocationFault().arm(1);
    testhost::SmartRenderResult r = fx.session.smartRender(input, output);
    EXPECT_EQ(r.preRenderError, kOutOfMemory);
    EXPECT_FALSE(r.deleteCalled);

    // Now the handle exists but cannot be locked. The module must dispose of it itself and leave
    // pre_render_data null; otherwise the handle count in TearDown would find it.
    fx.host.handles().lockFault().arm(1);
    r = fx.session.smartRender(input, output);
    EXPECT_EQ(r.preRenderError, kDamaged);
    EXPECT_FALSE(r.deleteCalled);
    EXPECT_EQ(r.preRender.pre_render_data, nullptr);

    // The third parameter checkout fails: its error, and the input layer is
    // not asked for. The host still hands the data back to be deleted.
    fx.host.faults().checkoutParam.armWith(3, PF_Err_INVALID_INDEX);
    r = fx.session.smartRender(input, output);
    EXPECT_EQ(r.preRenderError, PF_Err_INVALID_INDEX);
    EXPECT_TRUE(r.deleteCalled);
    EXPECT_EQ(fx.host.checkouts().stats().layerCheckouts, 0);

    // The parameters have been read by this point, so the data is complete and the host deletes
    // it. Compare the lock fault above, where nothing was handed over.
    fx.host.faults().checkoutLayer.arm(1);
    r = fx.session.smartRender(input, output);
    EXPECT_EQ(r.preRenderError, kDamaged);
    EXPECT_TRUE(r.deleteCalled);
    // After a failed pre-render the render command is not sent, so the output must still be blank.
    EXPECT_EQ(r.smartRendersRun, 0);
    EXPECT_EQ(output.countDifferences(untouched), 0);
}

TEST_F(RenderTest, SmartRenderFaults) {
    World input = frame(16), output(24, 16, 16);
    const World untouched(24, 16, 16);
    // Each round fails one of the two checkouts a smart render needs: the input's pixels, then the
    // output world. TearDown checks that a checkout that did succeed was returned.
    for (testhost::FaultTrigger* fault :
         {&fx.host.faults().checkoutLayerPixels, &fx.host.faults().checkoutOutput}) {
        fault->arm(1);
        EXPECT_EQ(fx.session.smartRender(input, output).renderError, kDamaged);
    }
    // Check-in comes after the pixels were obtained, and its error still becomes the command's
    // result.
    fx.host.faults().checkinLayerPixels.armWith(1, PF_Err_INVALID_INDEX);
    EXPECT_EQ(fx.session.smartRender(input, output).renderError, PF_Err_INVALID_INDEX);
    // Resets the ledger after the faults above. The count of zero pixel checkouts at the end of
    // the test depends on it.
    fx.host.checkouts().clear();

    // Pre-render data that is missing or cannot be read: nothing is rendered.
    World fresh(24, 16, 16);
    // A separate output world, because the earlier runs may have written to the first one. The
    // worlds are installed by hand as the commands below bypass session.smartRender.
    fx.host.setSmartWorlds(input.get(), fresh.get());
    // Zero-initialised, so pre_render_data is null for the first command.
    PF_SmartRenderInput smartIn{};
    smartIn.bitdepth = 16;
    PF_SmartRenderExtra extra{&smartIn, fx.host.smartRenderCallbacks()};
    EXPECT_EQ(fx.session.send(PF_Cmd_SMART_RENDER, nullptr, nullptr, &extra), kDamaged);
    // Eight bytes are too few for the module's record, so it has to check the handle's size before
    // reading.
    PF_Handle tooSmall = fx.host.handles().makeHandle(std::vector<uint8_t>(8, 0));
    smartIn.pre_render_data = tooSmall;
    EXPECT_EQ(fx.session.send(PF_Cmd_SMART_RENDER, nullptr, nullptr, &extra), kDamaged);
    // The test made this handle and sends the command directly, so no host cleanup follows.
    // Without the dispose, TearDown would count it as live.
    fx.host.handles().dispose(tooSmall);
    PF_Handle values = fx.host.handles().makeHandle(std::vector<uint8_t>(36, 0));
    smartIn.pre_render_data = values;
    // This handle is 36 bytes long, and it is the armed lock that fails.
    fx.host.handles().lockFault().arm(1);
    EXPECT_EQ(fx.session.send(PF_Cmd_SMART_RENDER, nullptr, nullptr, &extra), kDamaged);
    fx.host.handles().dispose(values);
    // The host must let go of the two worlds before they go out of scope.
    fx.host.setSmartWorlds(nullptr, nullptr);
    EXPECT_EQ(fresh.countDifferences(untouched), 0);
    EXPECT_EQ(fx.host.checkouts().stats().layerPixelCheckouts, 0);
}

// Pre-render keeps its values in a host handle, so it fails at once without the suite. The suite
// has to be back before TearDown, which disposes of the sequence record.
TEST_F(RenderTest, MissingHandleSuite) {
    fx.host.settings().removeSuite(kPFHandleSuite, kPFHandleSuiteVersion2);
    World input = frame(8), output(24, 16, 8);
    EXPECT_EQ(fx.session.smartRender(input, output).preRenderError, kBadParam);
    fx.host.settings().restoreSuite(kPFHandleSuite, kPFHandleSuiteVersion2);
}

TEST_F(RenderTest, PreRenderDataLivesUntilTheHostDeletesIt) {
    setParams(kValueSets[1].settings);
    World input = frame(32), output(24, 16, 32);
    testhost::SmartRenderOptions options;
    // One pre-render followed by three renders, all reading the same data. A render that freed it
    // would break the next one.
    options.smartRenders = 3;
    // disposals is a running total, so the test measures the difference: exactly one handle goes
    // during the whole call.
    const int64_t disposalsBefore = fx.host.handles().stats().disposals;
    const testhost::SmartRenderResult r = fx.session.smartRender(input, output, options);
    ASSERT_EQ(r.error(), kNone);
    EXPECT_EQ(r.smartRendersRun, 3);
    EXPECT_TRUE(r.deleteCalled);
    EXPECT_EQ(fx.host.handles().stats().disposals - disposalsBefore, 1);
    EXPECT_TRUE(output.samePixels(reference(input, kValueSets[1].settings)));
    // Every parameter checked out was checked in, and the input layer too.
    const testhost::CheckoutStats c = fx.host.checkouts().stats();
    // Makes the next check meaningful, since zero check-ins would also equal zero checkouts.
    EXPECT_GT(c.paramCheckouts, 0);
    EXPECT_EQ(c.paramCheckins, c.paramCheckouts);
    // One check-in of the input's pixels for each of the three renders.
    EXPECT_EQ(c.layerPixelCheckins, 3);
}

TEST_F(RenderTest, AWholeSessionGivesEverythingBack) {
    // SetUp and TearDown bracket it; the ledger is checked in TearDown.
    World input = frame(16), output(24, 16, 16);
    // The commands run in the order a host might send them. Flatten leaves a flat record and
    // resetup turns it back into a live one, which TearDown then sets down.
    ASSERT_EQ(fx.session.updateParamsUi(), kNone);
    ASSERT_EQ(fx.session.render(input, output), kNone);
    ASSERT_EQ(fx.session.smartRender(input, output).error(), kNone);
    ASSERT_EQ(fx.session.sequenceFlatten(), kNone);
    ASSERT_EQ(fx.session.sequenceResetup(), kNone);
    ASSERT_EQ(fx.session.about().empty(), false);
}

}  // namespace
