// Kelvabrin.aex's face to the host: its PiPL, what GLOBAL_SETUP reports, its
// start-up and the commands only its filter answers its own way.
#include <gtest/gtest.h>

#include <vector>

#include "aa_module_session.h"
#include "pipl_bytes.h"

namespace {

using namespace aatest;

// The property table of the effect, written out independently of the .rc.
std::vector<uint8_t> expectedPipl() {
    return effectPiplBytes({.name = "Kelvabrin",
                            .version = 0x00081602,
                            .outFlags = 0x06000470,
                            .outFlags2 = 0x00001498,
                            .matchName = "TALMO KELVABRIN"});
}

TEST_F(ModuleTest, KelvabrinPiplIsByteExactAndMatchesGlobalSetup) {
    const std::vector<uint8_t>& bytes = copy.module().piplBytes();
    ASSERT_EQ(bytes.size(), 286u);
    EXPECT_EQ(bytes, expectedPipl());
    const testhost::Pipl pipl = copy.module().pipl();
    EXPECT_EQ(pipl.trailingBytes(), 0u);
    EXPECT_EQ(pipl.name(), "Kelvabrin");
    EXPECT_EQ(pipl.matchName(), "TALMO KELVABRIN");

    Instance fx(copy);
    ASSERT_EQ(fx.session.globalSetup(), kNone);
    const testhost::GlobalSetupInfo& info = fx.session.globalInfo();
    EXPECT_EQ(info.myVersion, 0x00081602u);
    EXPECT_EQ(static_cast<uint32_t>(info.outFlags), 0x06000470u);
    EXPECT_EQ(static_cast<uint32_t>(info.outFlags2), 0x00001498u);
    EXPECT_EQ(info.myVersion, pipl.version());
    EXPECT_EQ(static_cast<uint32_t>(info.outFlags), pipl.globalFlags());
    EXPECT_EQ(static_cast<uint32_t>(info.outFlags2), pipl.globalFlags2());
    EXPECT_EQ(fx.session.globalSetdown(), kNone);
}

TEST_F(ModuleTest, KelvabrinStartsAtTheFirstCommandAndLeavesNothingAfterSetdown) {
    Instance fx(copy);
    EXPECT_EQ(fx.host.handles().stats().allocations, 0);  // nothing at load
    EXPECT_TRUE(fx.host.suites().counts().empty());

    EXPECT_EQ(fx.session.about(), "");
    EXPECT_EQ(fx.session.lastError(), kNone);
    EXPECT_EQ(fx.host.handles().stats().live, 1);  // the filter, in host memory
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

}  // namespace
