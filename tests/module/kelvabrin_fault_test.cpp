// One Kelvabrin session, from start-up to teardown with a smart render, a
// flatten and a rebuild, failing the Nth handle allocation, then the Nth lock, for every N
// the session reaches: never a crash, nothing left behind, no misuse of a
// handle, and the command that met the fault answers its code.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "aa_module_session.h"

namespace {

using namespace aatest;

enum class Fault { allocation, lock };

struct Step {
    const char* name;
    std::function<PF_Err(testhost::Session&)> run;
};

const std::vector<Step>& sessionSteps() {
    static const std::vector<Step> steps = {
        {"GLOBAL_SETUP", [](testhost::Session& s) { return s.globalSetup(); }},
        {"PARAMS_SETUP", [](testhost::Session& s) { return s.paramsSetup(); }},
        {"SEQUENCE_SETUP", [](testhost::Session& s) { return s.sequenceSetup(); }},
        {"SMART_RENDER",
         [](testhost::Session& s) {
             testhost::World in(8, 8, 16), out(8, 8, 16);
             return s.smartRender(in, out).error();
         }},
        {"SEQUENCE_FLATTEN", [](testhost::Session& s) { return s.sequenceFlatten(); }},
        {"SEQUENCE_RESETUP", [](testhost::Session& s) { return s.sequenceResetup(); }},
        {"SEQUENCE_SETDOWN", [](testhost::Session& s) { return s.sequenceSetdown(); }},
        {"GLOBAL_SETDOWN", [](testhost::Session& s) { return s.globalSetdown(); }},
    };
    return steps;
}

// The code a step answers when its nth call of the faulted service fails.
PF_Err expectedCode(Fault fault, const std::string& step, int nth) {
    // The filter's and the definitions' blocks at start-up, the pre-render's
    // context and the render's own blocks: a failed block throws
    // std::bad_alloc.
    if (step == "GLOBAL_SETUP" || step == "SMART_RENDER") return kDamaged;
    if (fault == Fault::allocation) return kOutOfMemory;
    // RESETUP first asks whether the old handle is a record; one that cannot
    // be locked is not, and a fresh record is made.
    if (step == "SEQUENCE_RESETUP" && nth == 1) return kNone;
    return kDamaged;
}

struct Outcome {
    bool tripped = false;
    std::string step;
    PF_Err code = kNone;
    int nth = 0;
};

Outcome runSession(ModuleCopy& copy, Fault fault, int n, testhost::HandleStats& stats, bool& balanced) {
    Instance fx(copy);
    testhost::FaultTrigger& trigger =
        fault == Fault::allocation ? fx.host.handles().allocationFault() : fx.host.handles().lockFault();
    trigger.arm(n);
    Outcome outcome;
    for (const Step& step : sessionSteps()) {
        const int callsBefore = trigger.calls();
        const PF_Err err = step.run(fx.session);
        if (!outcome.tripped && trigger.trips() == 1) {
            outcome = {true, step.name, err, n - callsBefore};
        }
    }
    trigger.disarm();
    // A fault at the last command may leave the module started: end it.
    fx.session.globalSetdown();
    stats = fx.host.handles().stats();
    balanced = fx.host.suites().balanced() && fx.host.suites().unbalancedReleases() == 0;
    return outcome;
}

TEST(KelvabrinFaultTest, EveryFailedAllocationAndLockOfASession) {
    for (Fault fault : {Fault::allocation, Fault::lock}) {
        const char* kind = fault == Fault::allocation ? "allocation" : "lock";
        int n = 1;
        for (;; ++n) {
            SCOPED_TRACE(testing::Message() << "failing " << kind << " " << n);
            ModuleCopy copy;  // a fresh process-wide state each time
            testhost::HandleStats s;
            bool balanced = false;
            const Outcome o = runSession(copy, fault, n, s, balanced);
            if (!o.tripped) break;
            // A blur pass that cannot have its scratch block answers 4 itself.
            const bool passScratch = o.step == "SMART_RENDER" && o.code == kOutOfMemory;
            if (!passScratch) {
                EXPECT_EQ(o.code, expectedCode(fault, o.step, o.nth))
                    << o.step << ", call " << o.nth << " in it";
            }
            EXPECT_EQ(s.live, 0);
            EXPECT_EQ(s.lockedNow, 0);
            EXPECT_EQ(s.doubleFrees + s.unknownHandles + s.unbalancedUnlocks + s.disposedWhileLocked +
                          s.useAfterFree,
                      0);
            EXPECT_TRUE(balanced);
        }
        // At least five handles (the filter, the record, the pre-render's
        // context, the record's flat form, the rebuilt record) and nine locks
        // (RESETUP locks the old handle and the new one twice each).
        EXPECT_GE(n - 1, fault == Fault::allocation ? 5 : 9) << kind;
    }
}

}  // namespace
