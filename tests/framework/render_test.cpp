// RENDER: the context the body is handed, the pixel format, Premiere Pro's
// copy, and every checkout balanced whatever fails.
#include <gtest/gtest.h>

#include <vector>

#include "render_fixture.h"
#include "world.h"

namespace {

using testhost::World;

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(fw.session.paramsSetup(), PF_Err_NONE); }
    testhost::CheckoutStats stats() { return fw.host.checkouts().stats(); }
    fwtest::FrameworkHost fw;
    World in{6, 4, 16}, out{6, 4, 16};
};

TEST_F(RenderTest, TheBodyGetsTheValuesTheFrameAndTheCommandsRecords) {
    fw.session.setParam("Repeat", 7);
    fw.session.setParam("Amount", 2.5);
    fw.session.setInDataHook([](PF_Cmd, PF_InData& in) { in.extent_hint = PF_Rect{1, 2, 5, 3}; });
    ASSERT_EQ(fw.session.render(in, out), PF_Err_NONE);

    const auto calls = fw.filter.calls();
    ASSERT_EQ(calls.size(), 1u);
    const framework::RenderContext& c = calls[0].context;
    framework::RenderContext expected = c;  // the command's records, checked below
    expected.blurType = 2;
    expected.blurAmount = 2.5;
    expected.amountR = 5.0;
    expected.autoAlpha = 1;
    expected.repeatNum = 7;
    expected.keys[0].color = PF_Pixel{255, 3, 180, 245};
    expected.keepDivision = 0;
    expected.pixelFormat = PF_PixelFormat_ARGB64;
    expected.rect = PF_Rect{1, 2, 5, 3};
    fwtest::expectSameValues(c, expected);
    EXPECT_EQ(c.brightnessMaxGain, 8.0);
    EXPECT_EQ(c.brightnessExponent, 4.0);
    EXPECT_EQ(c.inData, &fw.session.lastInData());
    EXPECT_EQ(c.outData, &fw.session.lastOutData());
    EXPECT_EQ(calls[0].input.data, in.get()->data);
    EXPECT_EQ(c.outputWorld, out.get());
    EXPECT_EQ(stats().paramCheckouts, fwtest::kValueDefinitions);
    EXPECT_EQ(stats().outstandingParams(), 0);
    EXPECT_TRUE(fw.host.suites().balanced());
}

TEST_F(RenderTest, ThePixelFormatComesFromWorldSuite2ElseFromTheDeepFlag) {
    const struct {
        int depth;
        bool suite2;
        PF_PixelFormat format;
    } cases[] = {
        {8, true, PF_PixelFormat_ARGB32},   {16, true, PF_PixelFormat_ARGB64},
        {32, true, PF_PixelFormat_ARGB128}, {8, false, PF_PixelFormat_ARGB32},
        {16, false, PF_PixelFormat_ARGB64}, {32, false, PF_PixelFormat_ARGB32},  // no deep flag on float
    };
    for (const auto& c : cases) {
        if (!c.suite2) fw.host.settings().removeSuite(kPFWorldSuite, kPFWorldSuiteVersion2);
        World input(3, 3, c.depth), output(3, 3, c.depth);
        fw.filter.clearCalls();
        ASSERT_EQ(fw.session.render(input, output), PF_Err_NONE);
        ASSERT_EQ(fw.filter.calls().size(), 1u);
        EXPECT_EQ(fw.filter.calls()[0].context.pixelFormat, c.format) << c.depth << " " << c.suite2;
        fw.host.settings().restoreSuite(kPFWorldSuite, kPFWorldSuiteVersion2);
    }
    EXPECT_TRUE(fw.host.suites().balanced());
}

TEST_F(RenderTest, PremiereProGetsACopyOfTheInputAndNoCheckout) {
    fw.host.settings().applId = PF_ApplId_PremierePro;
    in.fillNoise(3);
    ASSERT_EQ(fw.session.render(in, out), PF_Err_NONE);
    EXPECT_TRUE(out.samePixels(in));
    EXPECT_EQ(fw.host.copyStats().utilCopies, 1);
    EXPECT_EQ(stats().paramCheckouts + stats().failedParamCheckouts, 0);
    EXPECT_TRUE(fw.filter.calls().empty());
}

TEST_F(RenderTest, EveryCheckoutIsCheckedInWhatFails) {
    for (int n = 1; n <= fwtest::kValueDefinitions; ++n) {
        fw.host.checkouts().clear();
        fw.host.faults().checkoutParam.armWith(n, PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(fw.session.render(in, out), PF_Err_OUT_OF_MEMORY) << n;
        EXPECT_EQ(stats().paramCheckouts, n - 1) << n;
        EXPECT_EQ(stats().outstandingParams(), 0) << n;
    }
    EXPECT_TRUE(fw.filter.calls().empty());

    fw.host.checkouts().clear();
    fw.filter.setBody([](framework::RenderContext&) { return PF_Interrupt_CANCEL; });
    EXPECT_EQ(fw.session.render(in, out), PF_Interrupt_CANCEL);
    EXPECT_EQ(stats().paramCheckouts, fwtest::kValueDefinitions);
    EXPECT_EQ(stats().outstandingParams(), 0);

    fw.host.checkouts().clear();
    fw.filter.setBody([](framework::RenderContext&) -> PF_Err { throw A_long(PF_Err_BAD_CALLBACK_PARAM); });
    EXPECT_EQ(fw.session.render(in, out), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(stats().outstandingParams(), 0);
    EXPECT_EQ(stats().unmatchedCheckins, 0);
}

TEST_F(RenderTest, FewerParametersThanDefinitionsAnswer512WithoutReadingPastTheArray) {
    // The host kept four parameters of a failed PARAMS_SETUP.
    fw.host.faults().addParam.arm(5);
    ASSERT_NE(fw.session.paramsSetup(), PF_Err_NONE);
    ASSERT_EQ(fw.host.params().count(), 5);
    EXPECT_EQ(fw.session.render(in, out), PF_Err_INTERNAL_STRUCT_DAMAGED);

    // An array of exactly the count the host reports (a read past it shows
    // under the address sanitizer).
    PF_ParamDef layer = fw.host.params().current(0);
    layer.u.ld = *in.get();
    std::vector<PF_ParamDef*> params = {&layer};
    fw.session.setInDataHook([](PF_Cmd, PF_InData& in) { in.num_params = 1; });
    EXPECT_EQ(fw.session.send(PF_Cmd_RENDER, params.data(), out.get()), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(fw.session.send(PF_Cmd_RENDER, nullptr, out.get()), PF_Err_INTERNAL_STRUCT_DAMAGED);

    EXPECT_EQ(stats().paramCheckouts + stats().failedParamCheckouts, 0);
    EXPECT_TRUE(fw.filter.calls().empty());
}

}  // namespace
