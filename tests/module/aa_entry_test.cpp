// The module's face to the host: its PiPL, what GLOBAL_SETUP reports, the
// command table and the about text.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "aa_module_session.h"
#include "effect_pipl.h"

namespace {

using namespace aatest;

// The expected version, flags and names are written out here as literals, so a change to one of
// them in the module has to be made in this test too. The global_data check reads the session's
// last out data and therefore has to come after the helper's call.
TEST_F(ModuleTest, PiplIsByteExactAndMatchesGlobalSetup) {
    Instance fx(copy);
    expectPiplAndGlobalSetup(copy, fx,
                             {.name = "anti-aliasing",
                              .version = 0x00084601,
                              .outFlags = 0x06000030,
                              .outFlags2 = 0x00001418,
                              .matchName = "TALMO ANTI-ALIASING"},
                             294);
    // No global data is kept with the host.
    EXPECT_EQ(fx.session.lastOutData().global_data, nullptr);
}

// Commands the module answers; every other number is answered 0 untouched.
const std::set<PF_Cmd> kHandled = {
    PF_Cmd_ABOUT,
    PF_Cmd_GLOBAL_SETUP,
    PF_Cmd_PARAMS_SETUP,
    PF_Cmd_SEQUENCE_SETUP,
    PF_Cmd_SEQUENCE_RESETUP,
    PF_Cmd_SEQUENCE_FLATTEN,
    PF_Cmd_SEQUENCE_SETDOWN,
    PF_Cmd_DO_DIALOG,
    PF_Cmd_RENDER,
    PF_Cmd_USER_CHANGED_PARAM,
    PF_Cmd_UPDATE_PARAMS_UI,
    PF_Cmd_SMART_PRE_RENDER,
    PF_Cmd_SMART_RENDER,
};

// Calls the entry point directly with no set-up beforehand. kHandled drives both this test and the
// one below, so a command the module starts to answer must be added there: it then leaves this
// loop and enters the other.
TEST_F(ModuleTest, UnlistedCommandsAnswerZeroAndTouchNothing) {
    testhost::Host host;
    PF_InData in = host.makeInData();
    for (PF_Cmd cmd = 0; cmd <= 30; ++cmd) {
        if (kHandled.count(cmd)) continue;
        PF_OutData out;
        // A non-zero fill makes a handler that merely clears a field show up; with zeroed out data
        // such a write would go unseen.
        std::memset(&out, 0xA5, sizeof out);
        PF_OutData before = out;
        PF_InData inBefore = in;
        EXPECT_EQ(copy.module().entry()(cmd, &in, &out, nullptr, nullptr, nullptr), kNone)
            << "command " << cmd;
        EXPECT_EQ(std::memcmp(&out, &before, sizeof out), 0) << "command " << cmd;
        EXPECT_EQ(std::memcmp(&in, &inBefore, sizeof in), 0) << "command " << cmd;
        // Not even in_data is needed.
        EXPECT_EQ(copy.module().entry()(cmd, nullptr, nullptr, nullptr, nullptr, nullptr), kNone);
    }
    // Read once after the loop, so it covers all the unlisted commands together.
    EXPECT_TRUE(host.suites().counts().empty());
    EXPECT_EQ(host.handles().stats().allocations, 0);
}

TEST_F(ModuleTest, EveryHandledCommandNeedsTheBasicSuite) {
    // Without a basic suite each handler's suite handler throws 516, which the
    // entry point answers; SEQUENCE_SETDOWN without sequence data needs none.
    Instance fx(copy);
    // Set-up needs the basic suite, so it has to succeed before the hook below takes the suite
    // away.
    ASSERT_EQ(fx.session.setUp(), kNone);
    fx.session.setInDataHook([](PF_Cmd, PF_InData& in) {
        in.pica_basicP = nullptr;
        in.sequence_data = nullptr;
    });
    testhost::World input(4, 4, 8), output(4, 4, 8);
    fx.host.params().setInputLayer(input.get());
    PF_PreRenderInput preIn{};
    PF_PreRenderOutput preOut{};
    PF_PreRenderExtra pre{&preIn, &preOut, fx.host.preRenderCallbacks()};
    PF_SmartRenderInput smartIn{};
    PF_SmartRenderExtra smart{&smartIn, fx.host.smartRenderCallbacks()};
    for (PF_Cmd cmd : kHandled) {
        // The type behind extra depends on the command: the two smart render commands get their
        // own structure, the others get null.
        void* extra = cmd == PF_Cmd_SMART_PRE_RENDER ? static_cast<void*>(&pre)
                      : cmd == PF_Cmd_SMART_RENDER   ? static_cast<void*>(&smart)
                                                     : nullptr;
        const PF_Err expected = cmd == PF_Cmd_SEQUENCE_SETDOWN ? kNone : kBadParam;
        EXPECT_EQ(fx.session.send(cmd, nullptr, output.get(), extra), expected) << "command " << cmd;
    }
    // input is declared after fx and so is destroyed first; clearing the layer keeps the host from
    // holding a pointer to a dead world.
    fx.host.params().setInputLayer(nullptr);
}

TEST_F(ModuleTest, GlobalSetupWithoutBasicSuiteLeavesOutDataAlone) {
    Instance fx(copy);
    // Unlike in the test above, the hook goes in before the first command, so GLOBAL_SETUP itself
    // runs without the suite.
    fx.session.setInDataHook([](PF_Cmd, PF_InData& in) { in.pica_basicP = nullptr; });
    EXPECT_EQ(fx.session.globalSetup(), kBadParam);
    EXPECT_EQ(fx.session.lastOutData().my_version, 0u);
    EXPECT_EQ(fx.session.lastOutData().out_flags, 0);
    EXPECT_EQ(fx.session.lastOutData().out_flags2, 0);
}

TEST_F(ModuleTest, AboutTextWithAndWithoutShift) {
    Instance fx(copy);
    const std::string notice = "Copyright (C) 2024 TALMO. All rights reserved.";

    fx.host.setShiftHeld(false);
    EXPECT_EQ(fx.session.about(), "anti-aliasing 1.0.8 \r\r" + notice);
    EXPECT_EQ(fx.session.lastError(), kNone);

    fx.host.setShiftHeld(true);
    EXPECT_EQ(fx.session.about(), "anti-aliasing 1.0.8 Release (build:1) \r\r" + notice);
    EXPECT_EQ(fx.session.lastError(), kNone);
    fx.host.setShiftHeld(false);

    // The message goes into a fixed-size buffer in the out data, so the longer Shift text has to
    // fit as well.
    EXPECT_EQ(fx.host.truncatedReturnMessages(), 0);
    EXPECT_TRUE(fx.host.suites().balanced());
}

TEST_F(ModuleTest, AboutWithoutAnsiSuiteIsABadCallbackParameter) {
    Instance fx(copy);
    // Only the ANSI suite is removed. The basic suite still works, so the failure comes from
    // asking for a suite the host lacks.
    fx.host.settings().removeSuite(kPFANSISuite, kPFANSISuiteVersion1);
    fx.session.about();
    EXPECT_EQ(fx.session.lastError(), kBadParam);
    EXPECT_EQ(fx.session.returnMessage(), "");
}

}  // namespace
