// Fuzz target of the anti-aliasing module's sequence data: its four
// sequence commands (the module's own entry and handlers, built natively) driven
// through the stand-in host by a command list from the input: records of any
// size and bytes as read from a saved project, setup, resetup, flatten and
// setdown in any order a host may send them, handle allocation and lock
// faults armed at any call, suites missing, render-engine mode and another
// host. Rules: every command answers 0 or a host error code; a command that
// succeeds without a fault leaves the record the module's rules give (its
// own record kept, anything else replaced by a fresh one); at the end no
// handle is live or locked and the ledger shows no misuse. A broken rule
// aborts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "handlers.h"
#include "host_api.h"
#include "module_checks.h"
#include "session.h"

extern "C" PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                 PF_LayerDef* output, void* extra);

// The module's own EntryPointFunc (entry_point.cpp, built in) dispatches
// and turns every exception into a host error code; the commands other than
// the sequence ones are not under test and answer 0 here.
PF_Err handleAbout(PF_InData*, PF_OutData*) {
    return PF_Err_NONE;
}
PF_Err handleGlobalSetup(PF_InData*, PF_OutData*) {
    return PF_Err_NONE;
}
PF_Err handleParamsSetup(PF_InData*, PF_OutData*) {
    return PF_Err_NONE;
}
PF_Err handleDoDialog(PF_InData*, PF_OutData*, PF_ParamDef**) {
    return PF_Err_NONE;
}
PF_Err handleParamsUpdate(PF_InData*, PF_ParamDef**) {
    return PF_Err_NONE;
}
PF_Err handleRender(PF_InData*, PF_ParamDef**, PF_EffectWorld*) {
    return PF_Err_NONE;
}
PF_Err handleSmartPreRender(PF_InData*, PF_PreRenderExtra*) {
    return PF_Err_NONE;
}
PF_Err handleSmartRender(PF_InData*, PF_OutData*, PF_SmartRenderExtra*) {
    return PF_Err_NONE;
}

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kFresh = {1, 0, 0, 0};

bool ownRecord(const Bytes& b) {
    return b.size() == 4 && b[0] == 1;
}

using fuzz::Input;

enum class Op { flatData, setup, resetup, flatten, setdown, allocFault, lockFault, host, count };

class Run {
  public:
    void step(Input& in) {
        const Op op = static_cast<Op>(in.u8() % static_cast<int>(Op::count));
        const int tripsBefore = trips();
        const Bytes before = session_.sequenceBytes();
        const bool hadData = session_.sequenceData() != nullptr;
        PF_Err err = PF_Err_NONE;
        Bytes expected;
        switch (op) {
            case Op::flatData:
                session_.setFlatSequenceData(in.bytes(in.u8() % 12));
                return;
            case Op::setup:
                if (hadData) return;  // a host sets up only an instance without data
                err = session_.sequenceSetup();
                expected = kFresh;
                break;
            case Op::resetup:
                err = session_.sequenceResetup();
                expected = hadData && ownRecord(before) ? before : kFresh;
                break;
            case Op::flatten:
                err = session_.sequenceFlatten();
                expected = before.size() == 4 && renderEngine() ? before : kFresh;
                FUZZ_CHECK(hadData || err == PF_Err_INTERNAL_STRUCT_DAMAGED);
                break;
            case Op::setdown:
                err = session_.sequenceSetdown();
                FUZZ_CHECK(!session_.sequenceData());
                // Without the handle suite the record cannot be disposed of.
                FUZZ_CHECK(err == PF_Err_NONE || (handleSuiteMissing_ && err == PF_Err_BAD_CALLBACK_PARAM));
                if (err) ++lostWithoutSuite_;
                return;
            case Op::allocFault:
                fuzz::armHandleFault(host_.handles().allocationFault(), in.u8());
                return;
            case Op::lockFault:
                fuzz::armHandleFault(host_.handles().lockFault(), in.u8());
                return;
            case Op::host:
                changeHost(in.u8());
                return;
            default:
                return;
        }
        FUZZ_CHECK(err == PF_Err_NONE || err == PF_Err_OUT_OF_MEMORY ||
                   err == PF_Err_INTERNAL_STRUCT_DAMAGED || err == PF_Err_BAD_CALLBACK_PARAM);
        const bool faulted = trips() != tripsBefore || handleSuiteMissing_ || appSuiteMissing_;
        FUZZ_CHECK(err || faulted || session_.sequenceBytes() == expected);
    }

    void finish() {
        host_.handles().allocationFault().disarm();
        host_.handles().lockFault().disarm();
        host_.settings().missingSuites.clear();
        session_.tearDown();
        fuzz::checkLedgersClear(host_, lostWithoutSuite_);
    }

  private:
    bool renderEngine() const {
        return host_.settings().renderEngine && host_.settings().applId == PF_ApplId_AfterEffects;
    }
    int trips() { return host_.handles().allocationFault().trips() + host_.handles().lockFault().trips(); }

    void changeHost(uint8_t how) {
        testhost::HostSettings& s = host_.settings();
        s.renderEngine = how & 1;
        s.applId = how & 2 ? PF_ApplId_PremierePro : PF_ApplId_AfterEffects;
        s.missingSuites.clear();
        if (how & 4) s.removeSuite(kPFHandleSuite, kPFHandleSuiteVersion2);
        if (how & 8) s.removeSuite(kPFAppSuite, kPFAppSuiteVersion6);
        handleSuiteMissing_ = how & 4;
        appSuiteMissing_ = how & 8;
    }

    testhost::Host host_;
    testhost::Session session_{host_, EntryPointFunc};
    bool handleSuiteMissing_ = false;
    bool appSuiteMissing_ = false;
    int64_t lostWithoutSuite_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    Run run;
    for (int steps = 0; steps < 64 && in.more(); ++steps)
        run.step(in);
    run.finish();
    return 0;
}
