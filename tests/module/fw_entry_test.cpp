// The framework through its test module (fw_test_effect.aex): the life of the
// process-wide state, how a command's result, its recorded failures and its
// exceptions become the host's answer, and which slot each command reaches.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <set>
#include <vector>

#include "aa_module_session.h"
#include "test_effect/test_effect.h"

namespace {

using namespace aatest;
using fwtest::Allocation;
using fwtest::Raise;

// Folds five counters into one number, so a single comparison with 0 covers double frees, unknown
// handles, unbalanced unlocks, disposal under a lock and use after free. When such a check fails
// it shows the sum, and the separate counters have to be looked up to see which kind it was.
int64_t misuse(const testhost::HandleStats& s) {
    return s.doubleFrees + s.unknownHandles + s.unbalancedUnlocks + s.disposedWhileLocked + s.useAfterFree;
}

// A fresh copy of the test module per test, with its control.
class FrameworkModuleTest : public ModuleTest {
  protected:
    // The control is looked up by its exported name in the very copy this test loaded, then called
    // once to bind the reference. The base class is built first, so `copy` is ready here. The
    // object belongs to the module, so `fx` is good only while that copy stays loaded.
    FrameworkModuleTest()
        : fx(*reinterpret_cast<fwtest::TestEffectControl* (*)()>(reinterpret_cast<void*>(GetProcAddress(
              static_cast<HMODULE>(copy.module().nativeHandle()), "fwTestEffectControl")))()) {}

    fwtest::TestEffectControl& fx;
};

// Sends a render with no setup command before it, then ends that life and starts a second one in
// the same loaded module. The counters in `fx` are not reset between the lives, so the second life
// is expected to move each of them from 1 to 2.
TEST_F(FrameworkModuleTest, FirstCommandRenderStartsUpAndSetdownLeavesNothing) {
    Instance run(copy);
    // Nothing ran at load.
    EXPECT_EQ(run.host.handles().stats().allocations, 0);
    EXPECT_EQ(fx.defineParamsCalls.load(), 0);

    testhost::World in(8, 8, 8), out(8, 8, 8);
    EXPECT_EQ(run.session.render(in, out), kNone);
    EXPECT_EQ(fx.defineParamsCalls.load(), 1);
    EXPECT_EQ(fx.filtersMade.load(), 1);
    EXPECT_EQ(fx.slotCalls[fwtest::kSlotRenderBody].load(), 1);
    // Addresses are compared here, not contents: the context given to the effect must point at the
    // session's own in_data for this command.
    EXPECT_EQ(fx.lastContext.inData, &run.session.lastInData());
    // The filter lives in host memory.
    EXPECT_EQ(run.host.handles().stats().live, 1);

    // The one live handle left by the render is the filter, so deleting it must bring the live
    // count from 1 to 0.
    EXPECT_EQ(run.session.globalSetdown(), kNone);
    EXPECT_EQ(fx.filtersDeleted.load(), 1);
    EXPECT_EQ(run.host.handles().stats().live, 0);
    EXPECT_TRUE(run.host.suites().balanced());

    // A second life in the same process.
    ASSERT_EQ(run.session.setUp(), kNone);
    EXPECT_EQ(fx.defineParamsCalls.load(), 2);
    EXPECT_EQ(fx.filtersMade.load(), 2);
    EXPECT_EQ(run.session.globalInfo().myVersion, 0x00081602u);
    EXPECT_EQ(run.session.tearDown(), kNone);
    EXPECT_EQ(fx.filtersDeleted.load(), 2);
    EXPECT_EQ(run.host.handles().stats().live, 0);
    EXPECT_EQ(misuse(run.host.handles().stats()), 0);
    EXPECT_TRUE(run.host.suites().balanced());
}

// A start-up that throws must hand its code to the host and leave the module as if it had not
// started, so that the next GLOBAL_SETUP makes a full new attempt.
TEST_F(FrameworkModuleTest, AFailedStartUpStaysNotStarted) {
    Instance run(copy);
    fx.startupRaise = Raise::hostLong;
    fx.startupCode = PF_Err_BAD_CALLBACK_PARAM;
    EXPECT_EQ(run.session.globalSetup(), kBadParam);
    EXPECT_EQ(fx.filtersMade.load(), 0);
    EXPECT_EQ(fx.slotCalls[fwtest::kSlotGlobalSetup].load(), 0);

    fx.startupRaise = Raise::nothing;
    EXPECT_EQ(run.session.globalSetup(), kNone);
    // The count is 2 because the failed attempt had already asked for the definitions, while the
    // filter count of 1 shows that it stopped before making a filter.
    EXPECT_EQ(fx.defineParamsCalls.load(), 2);
    EXPECT_EQ(fx.filtersMade.load(), 1);
    EXPECT_EQ(run.session.globalSetdown(), kNone);
    EXPECT_EQ(run.host.handles().stats().live, 0);
}

TEST_F(FrameworkModuleTest, WithoutABasicSuiteTheStartUpIsOutOfMemory) {
    Instance run(copy);
    // The hook changes the in_data of the commands sent while it is installed. It is taken off
    // again further down, so that the same session can show that a start-up succeeds once the
    // basic suite is back.
    run.session.setInDataHook([](PF_Cmd, PF_InData& in) { in.pica_basicP = nullptr; });
    EXPECT_EQ(run.session.globalSetup(), kOutOfMemory);
    EXPECT_EQ(fx.filtersMade.load(), 0);
    EXPECT_EQ(run.host.handles().stats().allocations, 0);
    // A version of 0 shows that the failed GLOBAL_SETUP left that field of out_data unfilled.
    EXPECT_EQ(run.session.lastOutData().my_version, 0u);
    run.session.setInDataHook(nullptr);
    EXPECT_EQ(run.session.globalSetup(), kNone);
    EXPECT_EQ(run.session.globalSetdown(), kNone);
}

// Each row sets what the render body does, and whether the host refuses a block, and names the one
// code the host must get back. A thrown code wins over a recorded failure, a returned nonzero code
// wins over it too, and the recorded failure is answered when the body returns 0.
TEST_F(FrameworkModuleTest, ResultPendingFailureAndExceptionGiveOneAnswer) {
    enum class Fault { none, allocation };
    struct Case {
        const char* name;
        fwtest::BodyPlan body;
        Fault fault;
        PF_Err expected;
    };
    const PF_Err cancel = PF_Interrupt_CANCEL;
    // For example, with 4 recorded, a body returning 0 gives 4, one returning PF_Err_INVALID_INDEX
    // gives that code, and one throwing the long 7 gives 7. Exceptions that carry no host code,
    // bad_alloc among them, give kDamaged even when 4 is recorded. That is why an uncaught failed
    // block ends as kDamaged, while a caught one with 0 returned ends as out of memory.
    const Case cases[] = {
        {"success", {}, Fault::none, kNone},
        {"0 with 4 pending", {.pushedError = kOutOfMemory}, Fault::none, kOutOfMemory},
        {"own code with 4 pending",
         {.pushedError = kOutOfMemory, .result = PF_Err_INVALID_INDEX},
         Fault::none,
         PF_Err_INVALID_INDEX},
        {"own code", {.result = kBadFormat}, Fault::none, kBadFormat},
        {"AEException 517", {.raise = Raise::aeException, .raiseCode = cancel}, Fault::none, cancel},
        {"AEException 517, 4 pending",
         {.pushedError = kOutOfMemory, .raise = Raise::aeException, .raiseCode = cancel},
         Fault::none,
         cancel},
        {"long 516", {.raise = Raise::hostLong, .raiseCode = kBadParam}, Fault::none, kBadParam},
        {"long 7, 4 pending",
         {.pushedError = kOutOfMemory, .raise = Raise::hostLong, .raiseCode = 7},
         Fault::none,
         7},
        {"bad_alloc", {.raise = Raise::badAlloc}, Fault::none, kDamaged},
        {"bad_alloc, 4 pending",
         {.pushedError = kOutOfMemory, .raise = Raise::badAlloc},
         Fault::none,
         kDamaged},
        {"other standard exception", {.raise = Raise::otherStd}, Fault::none, kDamaged},
        {"unknown exception", {.raise = Raise::unknown}, Fault::none, kDamaged},
        // Host memory of the module: a failed block records 4 and throws.
        {"block of 0 bytes", {.allocation = Allocation::plain}, Fault::none, kNone},
        {"failed block, uncaught",
         {.allocation = Allocation::plain, .allocationBytes = 64},
         Fault::allocation,
         kDamaged},
        {"failed block caught, 0 returned",
         {.allocation = Allocation::caught, .allocationBytes = 64},
         Fault::allocation,
         kOutOfMemory},
        {"failed nothrow block",
         {.allocation = Allocation::nothrow, .allocationBytes = 64},
         Fault::allocation,
         kOutOfMemory},
        {"failed block caught, own code",
         {.allocation = Allocation::caught, .result = kBadFormat},
         Fault::allocation,
         kBadFormat},
    };
    Instance run(copy);
    ASSERT_EQ(run.session.setUp(), kNone);
    testhost::World in(8, 8, 8), out(8, 8, 8);
    for (const Case& c : cases) {
        fx.body = c.body;
        // The snapshot is taken for each row after set-up, so the filter's live handle is in both
        // counts and the comparison shows just what this render left behind.
        const testhost::HandleStats before = run.host.handles().stats();
        // Armed directly before the render so that the set-up allocations are past, and the first
        // host allocation from here on is the one refused.
        if (c.fault == Fault::allocation) run.host.handles().allocationFault().arm(1);
        EXPECT_EQ(run.session.render(in, out), c.expected) << c.name;
        // Disarmed even if the render did not use up the fault; otherwise it could strike the
        // clean render at the end of this pass.
        run.host.handles().allocationFault().disarm();
        const testhost::HandleStats after = run.host.handles().stats();
        EXPECT_EQ(after.live, before.live) << c.name;
        // In this table the condition holds for the row with a block of 0 bytes: even an empty
        // request must reach the host as one real allocation, and be freed again by the end of the
        // render.
        if (c.body.allocation != Allocation::none && c.fault == Fault::none) {
            EXPECT_EQ(after.allocations, before.allocations + 1) << c.name;
        }
        // A failure recorded by one command is not reported by the next.
        fx.body = {};
        EXPECT_EQ(run.session.render(in, out), kNone) << c.name;
    }
    EXPECT_EQ(run.session.tearDown(), kNone);
    EXPECT_EQ(run.host.handles().stats().live, 0);
    EXPECT_EQ(misuse(run.host.handles().stats()), 0);
}

// Every command number reaches the slots listed for it, and only those.
TEST_F(FrameworkModuleTest, CommandsReachTheirSlotOrAnswerZero) {
    using namespace fwtest;
    // Marks rows whose answer is not compared; their slots still are. It is a test value and not a
    // code expected from the module.
    constexpr PF_Err kAny = -1;
    struct Case {
        PF_Cmd cmd;
        std::set<int> slots;
        PF_Err expected;
    };
    // In command order: the sequence commands make, rebuild, flatten and
    // dispose of one record, and GLOBAL_SETDOWN's teardown is followed by a
    // fresh start-up at the next command.
    const std::vector<Case> cases = {
        {PF_Cmd_ABOUT, {kSlotAbout}, kNone},
        {PF_Cmd_GLOBAL_SETUP, {kSlotGlobalSetup}, kNone},
        {PF_Cmd_GLOBAL_SETDOWN, {kSlotGlobalSetdown}, kNone},
        {PF_Cmd_PARAMS_SETUP, {kSlotParamsSetup}, kNone},
        {PF_Cmd_SEQUENCE_SETUP, {kSlotSequenceSetup}, kNone},
        {PF_Cmd_SEQUENCE_RESETUP, {kSlotSequenceResetup, kSlotSequenceSetup}, kNone},
        {PF_Cmd_SEQUENCE_FLATTEN, {kSlotSequenceFlatten}, kNone},
        {PF_Cmd_SEQUENCE_SETDOWN, {kSlotSequenceSetdown}, kNone},
        {PF_Cmd_DO_DIALOG, {}, kNone},
        {PF_Cmd_RENDER, {kSlotRender}, kAny},
        {PF_Cmd_USER_CHANGED_PARAM, {kSlotUserChangedParam}, kNone},
        {PF_Cmd_UPDATE_PARAMS_UI, {kSlotUpdateParamsUI}, kNone},
        {PF_Cmd_EVENT, {kSlotHandleEvent}, kNone},
        {PF_Cmd_QUERY_DYNAMIC_FLAGS, {kSlotQueryDynamicFlags}, kNone},
        {PF_Cmd_ARBITRARY_CALLBACK, {kSlotArbitraryCallback}, kNone},
        {PF_Cmd_SMART_PRE_RENDER, {kSlotSmartPreRender}, kAny},
        {PF_Cmd_SMART_RENDER, {kSlotSmartRender}, kDamaged},  // no pre-render data
    };
    Instance run(copy);
    testhost::World in(8, 8, 8), out(8, 8, 8);
    PF_UserChangedParamExtra changed{1};
    PF_PreRenderInput preIn{};
    PF_PreRenderOutput preOut{};
    PF_PreRenderExtra pre{&preIn, &preOut, run.host.preRenderCallbacks()};
    PF_SmartRenderInput smartIn{};
    PF_SmartRenderExtra smart{&smartIn, run.host.smartRenderCallbacks()};
    // Gives each command the arguments it needs: worlds for a render, the matching extra structure
    // for the parameter change and the smart commands, and the plain parameter array and output
    // for the rest.
    auto send = [&](PF_Cmd cmd) {
        switch (cmd) {
            case PF_Cmd_RENDER:
                return run.session.render(in, out);
            case PF_Cmd_USER_CHANGED_PARAM:
                return run.session.send(cmd, run.session.paramArray(), out.get(), &changed);
            case PF_Cmd_SMART_PRE_RENDER: {
                const PF_Err err = run.session.send(cmd, nullptr, nullptr, &pre);
                // The host is done with the pre-render data: it hands it back.
                if (preOut.delete_pre_render_data_func) {
                    preOut.delete_pre_render_data_func(preOut.pre_render_data);
                }
                return err;
            }
            case PF_Cmd_SMART_RENDER:
                return run.session.send(cmd, nullptr, nullptr, &smart);
            default:
                return run.session.send(cmd, run.session.paramArray(), out.get());
        }
    };
    // Taken as a baseline because the check after the loop is on the difference: the whole run
    // through the command numbers may add exactly one call.
    const int updates = fx.updateParamStatesCalls.load();
    // The order of the numbers matters, since the sequence commands work on the record left by
    // earlier ones. The range also covers numbers without a row, which must reach no slot and
    // answer 0.
    for (PF_Cmd cmd = 0; cmd <= 30; ++cmd) {
        const Case* c = nullptr;
        for (const Case& k : cases) {
            if (k.cmd == cmd) c = &k;
        }
        // Cleared before each command, so that `reached` holds the slots of this command alone and
        // not those of earlier ones.
        fx.clearSlotCalls();
        const PF_Err err = send(cmd);
        std::set<int> reached;
        // The range stops before kSlotRenderBody, so the body's own count stays out of the set and
        // the RENDER row lists just kSlotRender.
        for (int slot = kSlotAbout; slot < kSlotRenderBody; ++slot) {
            if (fx.slotCalls[slot].load()) reached.insert(slot);
        }
        EXPECT_EQ(reached, c ? c->slots : std::set<int>{}) << "command " << cmd;
        if (!c || c->expected != kAny) {
            EXPECT_EQ(err, c ? c->expected : kNone) << "command " << cmd;
        }
    }
    // UPDATE_PARAMS_UI asked the effect once and answered 0 although the
    // effect said PF_Err_INTERNAL_STRUCT_DAMAGED.
    EXPECT_EQ(fx.updateParamStatesCalls.load(), updates + 1);
    // Needed although the loop already sent GLOBAL_SETDOWN: the commands after it started the
    // module up again, and that second state must go before the live count can be 0.
    EXPECT_EQ(run.session.globalSetdown(), kNone);
    EXPECT_EQ(run.host.handles().stats().live, 0);
    EXPECT_TRUE(run.host.suites().balanced());
}

TEST_F(FrameworkModuleTest, UnlistedCommandsTouchNothing) {
    Instance run(copy);
    ASSERT_EQ(run.session.setUp(), kNone);
    // Built once and passed to each call, so any write by the module would show against the copy
    // taken before that call.
    PF_InData in = run.host.makeInData();
    for (PF_Cmd cmd :
         std::vector<PF_Cmd>{PF_Cmd_UNUSED_0, PF_Cmd_FRAME_SETUP, PF_Cmd_FRAME_SETDOWN,
                             PF_Cmd_GET_EXTERNAL_DEPENDENCIES, PF_Cmd_COMPLETELY_GENERAL, PF_Cmd_AUDIO_RENDER,
                             PF_Cmd_AUDIO_SETUP, PF_Cmd_AUDIO_SETDOWN, PF_Cmd_NUM_CMDS, 30}) {
        PF_OutData out;
        // Filled with a nonzero pattern so that even a module that merely cleared a field would be
        // noticed; on a zeroed structure such a write would leave no trace.
        std::memset(&out, 0xA5, sizeof out);
        const PF_OutData before = out;
        const PF_InData inBefore = in;
        // Calls the entry point directly rather than through the session, so the test owns both
        // structures and can compare every byte. The parameter, output and extra pointers are
        // null, so these commands must answer without using them.
        EXPECT_EQ(copy.module().entry()(cmd, &in, &out, nullptr, nullptr, nullptr), kNone)
            << "command " << cmd;
        EXPECT_EQ(std::memcmp(&out, &before, sizeof out), 0) << "command " << cmd;
        EXPECT_EQ(std::memcmp(&in, &inBefore, sizeof in), 0) << "command " << cmd;
    }
    EXPECT_EQ(run.session.tearDown(), kNone);
}

}  // namespace
