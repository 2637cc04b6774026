// The framework's sequence commands, natively with the test effect, when the
// host lacks what they use: without the Handle Suite each answers the long
// PF_Err_BAD_CALLBACK_PARAM and leaves no handle of its own behind; without
// the new-handle callback SEQUENCE_SETDOWN still disposes of the record.
#include <gtest/gtest.h>

#include <vector>

#include "testhost.h"

extern "C" PF_Err EntryPointFunc(PF_Cmd, PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, void*);

namespace {

TEST(SequenceCommandsTest, WithoutTheHandleSuiteNoCommandLeavesAHandleBehind) {
    // The flat record of the default, and bytes of some other effect.
    const std::vector<uint8_t> ownFlat = {0x71, 0x65, 0x73, 0x70, 1, 0, 0, 0, 1, 0, 0, 0,
                                          0x18, 0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<uint8_t> foreign = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char* name;
        const std::vector<uint8_t>* flat;  // the host's data before the command; null: none
        PF_Err (testhost::Session::*command)();
    };
    const Case cases[] = {
        {"setup", nullptr, &testhost::Session::sequenceSetup},
        {"resetup without data", nullptr, &testhost::Session::sequenceResetup},
        {"resetup of its own record", &ownFlat, &testhost::Session::sequenceResetup},
        {"resetup of foreign data", &foreign, &testhost::Session::sequenceResetup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testhost::Host host;
        testhost::Session session(host, EntryPointFunc);
        ASSERT_EQ(session.globalSetup(), PF_Err_NONE);
        if (c.flat) session.setFlatSequenceData(*c.flat);
        const int64_t hostHandles = host.handles().stats().live;
        host.settings().removeSuite(kPFHandleSuite, kPFHandleSuiteVersion2);
        EXPECT_EQ((session.*c.command)(), PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_EQ(host.handles().stats().live, hostHandles);
        host.settings().missingSuites.clear();
        session.tearDown();
        EXPECT_EQ(host.handles().stats().live, 0);
        EXPECT_EQ(host.handles().stats().lockedNow, 0);
    }
}

TEST(SequenceCommandsTest, SetdownDisposesOfTheRecordWithoutTheNewHandleCallback) {
    testhost::Host host;
    testhost::Session session(host, EntryPointFunc);
    ASSERT_EQ(session.setUp(), PF_Err_NONE);
    ASSERT_NE(session.sequenceData(), nullptr);
    PF_UtilCallbacks utils{};
    session.setInDataHook([&](PF_Cmd, PF_InData& in) {
        utils = *in.utils;
        utils.host_new_handle = nullptr;
        in.utils = &utils;
    });
    EXPECT_EQ(session.sequenceSetdown(), PF_Err_NONE);
    EXPECT_EQ(host.handles().stats().live, 0);
    session.setInDataHook(nullptr);
    session.tearDown();
}

}  // namespace
