// Kelvabrin.aex's face to the host: its PiPL, what GLOBAL_SETUP reports, its
// start-up and the commands only its filter answers its own way.
#include <gtest/gtest.h>

#include "aa_module_session.h"
#include "effect_pipl.h"

namespace {

using namespace aatest;

// The definitions the module keeps from start-up to teardown, one block each.
constexpr int kKelvabrinParams = 29;

TEST_F(ModuleTest, KelvabrinPiplIsByteExactAndMatchesGlobalSetup) {
    Instance fx(copy);
    expectPiplAndGlobalSetup(copy, fx,
                             {.name = "Kelvabrin",
                              .version = 0x00081602,
                              .outFlags = 0x06000470,
                              .outFlags2 = 0x00001498,
                              .matchName = "TALMO KELVABRIN"},
                             286);
    EXPECT_EQ(fx.session.globalSetdown(), kNone);
}

TEST_F(ModuleTest, KelvabrinStartsAtTheFirstCommandAndLeavesNothingAfterSetdown) {
    Instance fx(copy);
    EXPECT_EQ(fx.host.handles().stats().allocations, 0);  // nothing at load
    EXPECT_TRUE(fx.host.suites().counts().empty());

    EXPECT_EQ(fx.session.about().rfind("Kelvabrin 1.0.2 Release ", 0), 0u);
    EXPECT_EQ(fx.session.lastError(), kNone);
    // The filter and the 29 parameter definitions, in host memory.
    EXPECT_EQ(fx.host.handles().stats().live, 1 + kKelvabrinParams);
    ASSERT_EQ(fx.session.setUp(), kNone);
    EXPECT_EQ(fx.session.tearDown(), kNone);
    EXPECT_EQ(fx.host.handles().stats().live, 0);
    EXPECT_TRUE(fx.host.suites().balanced());
    EXPECT_EQ(fx.host.handles().stats().unknownHandles, 0);
}

TEST_F(ModuleTest, KelvabrinWithoutABasicSuiteCannotStartAndLaterStarts) {
    testhost::HostSettings premiere;
    premiere.applId = PF_ApplId_PremierePro;
    Instance fx(copy, premiere);
    fx.session.setInDataHook([](PF_Cmd, PF_InData& in) { in.pica_basicP = nullptr; });
    EXPECT_EQ(fx.session.globalSetup(), kOutOfMemory);  // no suite cache: no filter
    EXPECT_EQ(fx.host.handles().stats().allocations, 0);
    fx.session.setInDataHook(nullptr);
    ASSERT_EQ(fx.session.setUp(), kNone);
    EXPECT_EQ(fx.session.tearDown(), kNone);
    EXPECT_EQ(fx.host.handles().stats().live, 0);
}

TEST_F(ModuleTest, KelvabrinDynamicFlagsNeedOnlyABasicSuite) {
    Instance fx(copy);
    ASSERT_EQ(fx.session.globalSetup(), kNone);
    EXPECT_EQ(fx.session.send(PF_Cmd_QUERY_DYNAMIC_FLAGS), kNone);
    fx.session.setInDataHook([](PF_Cmd, PF_InData& in) { in.pica_basicP = nullptr; });
    EXPECT_EQ(fx.session.send(PF_Cmd_QUERY_DYNAMIC_FLAGS), kBadParam);
    fx.session.setInDataHook(nullptr);
    EXPECT_EQ(fx.session.globalSetdown(), kNone);
    EXPECT_TRUE(fx.host.suites().balanced());
}

TEST_F(ModuleTest, KelvabrinAsksForTheInputWithTheRgbOfZeroAlpha) {
    Instance fx(copy);
    ASSERT_EQ(fx.session.setUp(), kNone);
    testhost::World in(8, 6, 16), out(8, 6, 16);
    testhost::SmartRenderOptions options;
    options.preserveRgbOfZeroAlpha = 0;  // the host's own request does not ask for it
    options.requestRect = PF_LRect{1, 2, 7, 5};
    ASSERT_EQ(fx.session.smartRender(in, out, options).error(), kNone);
    const auto requests = fx.host.checkouts().layerRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].request.preserve_rgb_of_zero_alpha, 1);
    // Otherwise the host's request as it was.
    EXPECT_EQ(requests[0].request.rect.left, 1);
    EXPECT_EQ(requests[0].request.rect.bottom, 5);
    EXPECT_EQ(requests[0].request.channel_mask, PF_ChannelMask_ARGB);
    EXPECT_EQ(fx.session.tearDown(), kNone);
    EXPECT_EQ(fx.host.handles().stats().live, 0);
}

}  // namespace
