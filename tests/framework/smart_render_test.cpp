// SMART_PRE_RENDER and SMART_RENDER: the request, the rectangle merge, the
// context handed from one to the other, and every checkout balanced.
#include <gtest/gtest.h>

#include "framework/suite_cache.h"
#include "render_fixture.h"
#include "share/rect_merge.h"
#include "world.h"

namespace {

using testhost::SmartRenderOptions;
using testhost::World;

class SmartRenderTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(fw.session.paramsSetup(), PF_Err_NONE); }
    testhost::CheckoutStats stats() { return fw.host.checkouts().stats(); }
    fwtest::FrameworkHost fw;
    World in{6, 4, 32}, out{6, 4, 32};
};

bool sameRect(const PF_LRect& a, const PF_LRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(SmartRenderTest, TheBodyGetsThePreRendersValuesAndTheCheckedOutWorlds) {
    fw.session.setParam("R", 9.25);
    const auto result = fw.session.smartRender(in, out);
    ASSERT_EQ(result.error(), PF_Err_NONE);
    EXPECT_TRUE(result.deleteCalled);

    const auto calls = fw.filter.calls();
    ASSERT_EQ(calls.size(), 1u);
    const framework::RenderContext& c = calls[0].context;
    EXPECT_EQ(c.amountR, 9.25);
    EXPECT_EQ(c.repeatNum, 3);
    EXPECT_EQ(c.keys[0].color.green, 180);
    EXPECT_EQ(c.inData, &fw.session.lastInData());
    EXPECT_EQ(c.inputWorld, in.get());
    EXPECT_EQ(c.outputWorld, out.get());
    EXPECT_EQ(c.pixelFormat, PF_PixelFormat_ARGB128);
    EXPECT_TRUE(sameRect(c.rect, PF_LRect{0, 0, 6, 4}));

    // The pre-render checked every parameter in again at once.
    EXPECT_EQ(stats().paramCheckouts, fwtest::kValueDefinitions);
    EXPECT_EQ(stats().outstandingParams(), 0);
    EXPECT_EQ(stats().outstandingLayerPixels(), 0);
    EXPECT_EQ(fw.host.handles().stats().live, 0);  // the context went back through the delete function
}

TEST_F(SmartRenderTest, TheInputIsAskedForWithZeroAlphaRgbOnlyWhenTheEffectSaysSo) {
    for (bool preserve : {false, true}) {
        fwtest::RecordingFilter filter(preserve);
        fwtest::useFilter(&filter);
        fw.host.checkouts().clear();
        ASSERT_EQ(fw.session.smartRender(in, out).error(), PF_Err_NONE);
        const auto requests = fw.host.checkouts().layerRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].index, 0);
        EXPECT_EQ(requests[0].checkoutId, 0);
        EXPECT_EQ(requests[0].request.preserve_rgb_of_zero_alpha, preserve ? 1 : 0);
        EXPECT_EQ(requests[0].request.channel_mask, PF_ChannelMask_ARGB);
        EXPECT_TRUE(sameRect(requests[0].request.rect, PF_LRect{0, 0, 6, 4}));
    }
    fwtest::useFilter(&fw.filter);
}

TEST(RectMerge, AnEmptyDestinationTakesTheSourceAndANonEmptyOneGrows) {
    const PF_LRect none{0, 0, 0, 0};
    const struct {
        PF_LRect destination, source, merged;
    } cases[] = {
        {none, {10, 20, 110, 220}, {10, 20, 110, 220}},
        {{0, 0, 50, 50}, {10, 20, 110, 220}, {0, 0, 110, 220}},
        {{20, 30, 40, 50}, {25, 35, 30, 35}, {20, 30, 40, 50}},  // an empty source leaves it
        {{5, 5, 5, 9}, {1, 2, 3, 4}, {1, 2, 3, 4}},              // left not below right: empty
        {{5, 9, 8, 9}, {7, 7, 6, 6}, {7, 7, 6, 6}},              // empty takes even an empty source
        {{-5, -6, 2, 3}, {0, 0, 8, 9}, {-5, -6, 8, 9}},
    };
    for (const auto& c : cases) {
        PF_LRect r = c.destination;
        share::mergeRect(r, c.source);
        EXPECT_TRUE(sameRect(r, c.merged)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST_F(SmartRenderTest, TheCheckoutsRectanglesAreMergedIntoTheOutputs) {
    const struct {
        PF_LRect preset, merged;
    } cases[] = {
        {{0, 0, 0, 0}, {10, 20, 110, 220}},
        {{0, 0, 50, 50}, {0, 0, 110, 220}},
    };
    fw.host.layerCheckoutAnswer() = {{10, 20, 110, 220}, {10, 20, 110, 220}};
    for (const auto& c : cases) {
        SmartRenderOptions options;
        options.presetResultRect = c.preset;
        options.presetMaxResultRect = c.preset;
        const auto result = fw.session.smartRender(in, out, options);
        ASSERT_EQ(result.preRenderError, PF_Err_NONE);
        EXPECT_TRUE(sameRect(result.preRender.result_rect, c.merged));
        EXPECT_TRUE(sameRect(result.preRender.max_result_rect, c.merged));
    }
}

TEST_F(SmartRenderTest, APreRenderThatFailsLeavesTheContextWithTheHostAndNothingCheckedOut) {
    for (int n = 1; n <= fwtest::kValueDefinitions; ++n) {
        fw.host.checkouts().clear();
        fw.host.faults().checkoutParam.armWith(n, PF_Err_OUT_OF_MEMORY);
        const auto result = fw.session.smartRender(in, out);
        EXPECT_EQ(result.preRenderError, PF_Err_OUT_OF_MEMORY) << n;
        EXPECT_TRUE(result.deleteCalled) << n;
        EXPECT_EQ(stats().outstandingParams(), 0) << n;
        EXPECT_TRUE(fw.host.checkouts().layerRequests().empty()) << n;
    }
    fw.host.faults().checkoutLayer.armWith(1, PF_Interrupt_CANCEL);
    const auto result = fw.session.smartRender(in, out);
    EXPECT_EQ(result.preRenderError, PF_Interrupt_CANCEL);
    EXPECT_TRUE(result.deleteCalled);
    EXPECT_TRUE(fw.filter.calls().empty());
    EXPECT_EQ(fw.host.handles().stats().live, 0);
}

TEST_F(SmartRenderTest, WithoutHostMemoryThePreRenderAnswersOutOfMemory) {
    framework::releaseSuiteCache();
    const auto result = fw.session.smartRender(in, out);
    EXPECT_EQ(result.preRenderError, PF_Err_OUT_OF_MEMORY);
    EXPECT_FALSE(result.deleteCalled);
    EXPECT_EQ(stats().paramCheckouts, 0);
    framework::createSuiteCache(fw.host.basicSuite());
}

TEST_F(SmartRenderTest, InputPixelsAreCheckedInAfterEverySuccessfulCheckout) {
    struct Case {
        const char* what;
        std::function<void()> arm;
        PF_Err result;
        int bodyCalls;
    };
    const Case cases[] = {
        {"output checkout fails", [&] { fw.host.faults().checkoutOutput.armWith(1, PF_Err_OUT_OF_MEMORY); },
         PF_Err_OUT_OF_MEMORY, 0},
        {"body fails",
         [&] { fw.filter.setBody([](framework::RenderContext&) { return PF_Interrupt_CANCEL; }); },
         PF_Interrupt_CANCEL, 1},
        {"body throws",
         [&] {
             fw.filter.setBody(
                 [](framework::RenderContext&) -> PF_Err { throw A_long(PF_Err_BAD_CALLBACK_PARAM); });
         },
         PF_Err_BAD_CALLBACK_PARAM, 1},
        {"check-in fails", [&] { fw.host.faults().checkinLayerPixels.armWith(1, PF_Err_INVALID_INDEX); },
         PF_Err_INVALID_INDEX, 1},
        {"pixel checkout fails",
         [&] { fw.host.faults().checkoutLayerPixels.armWith(1, PF_Err_INTERNAL_STRUCT_DAMAGED); },
         PF_Err_INTERNAL_STRUCT_DAMAGED, 0},
    };
    for (const Case& c : cases) {
        fw.host.checkouts().clear();
        fw.filter.clearCalls();
        fw.filter.setBody(nullptr);
        c.arm();
        const auto result = fw.session.smartRender(in, out);
        EXPECT_EQ(result.preRenderError, PF_Err_NONE) << c.what;
        EXPECT_EQ(result.renderError, c.result) << c.what;
        EXPECT_EQ(static_cast<int>(fw.filter.calls().size()), c.bodyCalls) << c.what;
        EXPECT_EQ(stats().unmatchedLayerPixelCheckins, 0) << c.what;
        // A check-in the host refused stays outstanding; every other is back.
        if (c.result != PF_Err_INVALID_INDEX) {
            EXPECT_EQ(stats().outstandingLayerPixels(), 0) << c.what;
        }
    }
}

// Smart-render callbacks that answer 0 without a world.
PF_Err noWorld(PF_ProgPtr, A_long, PF_EffectWorld** world) {
    *world = nullptr;
    return PF_Err_NONE;
}
PF_Err noOutput(PF_ProgPtr, PF_EffectWorld** world) {
    *world = nullptr;
    return PF_Err_NONE;
}
int gCheckins = 0;
PF_Err countCheckin(PF_ProgPtr, A_long) {
    ++gCheckins;
    return PF_Err_NONE;
}

TEST_F(SmartRenderTest, NoContextOrNoWorldAnswers512) {
    framework::RenderContext context;
    PF_SmartRenderInput input{};
    PF_SmartRenderCallbacks cb{noWorld, countCheckin, noOutput};
    PF_SmartRenderExtra extra{&input, &cb};

    gCheckins = 0;
    EXPECT_EQ(fw.session.send(PF_Cmd_SMART_RENDER, nullptr, nullptr, &extra), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(gCheckins, 0);  // nothing checked out without pre-render data

    input.pre_render_data = &context;
    EXPECT_EQ(fw.session.send(PF_Cmd_SMART_RENDER, nullptr, nullptr, &extra), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(gCheckins, 1);  // the input's checkout succeeded: checked in
    EXPECT_TRUE(fw.filter.calls().empty());
}

TEST_F(SmartRenderTest, TheAreaTakesWorldSizesBeyondSixteenBits) {
    World wideIn(40000, 1, 8), wideOut(40000, 1, 8);
    ASSERT_EQ(fw.session.smartRender(wideIn, wideOut).error(), PF_Err_NONE);
    ASSERT_EQ(fw.filter.calls().size(), 1u);
    EXPECT_TRUE(sameRect(fw.filter.calls()[0].context.rect, PF_LRect{0, 0, 40000, 1}));
}

}  // namespace
