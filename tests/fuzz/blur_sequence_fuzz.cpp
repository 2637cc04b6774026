// Fuzz target of the blur module's sequence data: its four sequence commands
// through the framework's entry point (the module built natively) driven by a
// command list from the input: records of any size and bytes as read from a
// saved project (the module's own flat and live forms among them, and cut
// ones), setup, resetup, flatten and setdown in any order a host may send
// them, renders in between, handle allocation and lock faults armed at any
// call, the handle suite or the handle callbacks missing, render-engine mode
// and another host.
// Rules: every command answers 0 or a host error code; one that succeeds
// without a fault leaves the record the module's rules give (setup the
// default record; resetup the record its flat bytes hold, else the default;
// flatten the flat form of its own 24-byte record, else of the default),
// and with a fault either that or the default; a render answers 0 without a
// fault; at the end no handle is live or locked, and the ledger shows no
// misuse. A broken rule aborts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "host_api.h"
#include "module_checks.h"
#include "session.h"
#include "world.h"

extern "C" PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                 PF_LayerDef* output, void* extra);

namespace {

using Bytes = std::vector<uint8_t>;
using fuzz::Input;

constexpr uint32_t kTag = 0x70736571;

uint32_t word(const Bytes& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
void putWord(Bytes& b, size_t at, uint32_t w) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(w >> (8 * i));
}

// The live record: tag, 0, size 24, version 1, eight reserved bytes.
Bytes liveRecord(const uint8_t* reserved = nullptr) {
    Bytes b(24, 0);
    putWord(b, 0, kTag);
    putWord(b, 8, 24);
    putWord(b, 12, 1);
    if (reserved) std::copy(reserved, reserved + 8, b.begin() + 16);
    return b;
}

// The flat form of live bytes: tag, 1, version, size, the reserved bytes.
Bytes flatOf(const Bytes& live) {
    Bytes b(24, 0);
    putWord(b, 0, word(live, 0));
    putWord(b, 4, 1);
    putWord(b, 8, word(live, 12));
    putWord(b, 12, word(live, 8));
    std::copy(live.begin() + 16, live.end(), b.begin() + 16);
    return b;
}

// RESETUP: a handle that starts with the tag is read (at most 24 bytes); a
// whole flat record of version 1 and size 24 keeps its reserved bytes.
Bytes afterResetup(bool hadData, const Bytes& before) {
    if (!hadData || before.size() < 4 || word(before, 0) != kTag) return liveRecord();
    if (before.size() < 24 || word(before, 8) != 1 || word(before, 12) != 24) return liveRecord();
    return liveRecord(&before[16]);
}

// FLATTEN: the live handle's own 24-byte record, else the default.
Bytes afterFlatten(const Bytes& before) {
    const bool own = before.size() == 24 && word(before, 0) == kTag;
    return flatOf(own ? before : liveRecord());
}

// Flat data as a project may hold it: the module's flat or live form (of
// any reserved bytes, at times cut or with a word changed), or any bytes.
Bytes projectBytes(Input& in) {
    const uint8_t how = in.u8();
    Bytes reserved = in.bytes(8);
    reserved.resize(8);
    Bytes b;
    switch (how % 4) {
        case 0:
            b = flatOf(liveRecord(reserved.data()));
            break;
        case 1:
            b = liveRecord(reserved.data());
            break;
        default:
            return in.bytes(in.u8() % 40);
    }
    if (how & 0x10) b[in.u8() % 24] = in.u8();
    if (how & 0x20) b.resize(in.u8() % 24);
    if (how & 0x40) b.resize(24 + in.u8() % 16, 0x5A);
    return b;
}

enum class Op {
    flatData,
    setup,
    resetup,
    flatten,
    setdown,
    render,
    allocFault,
    lockFault,
    host,
    callbacks,
    count
};

class Run {
  public:
    Run() {
        session_.setInDataHook([this](PF_Cmd, PF_InData& in) {
            if (!noHandleCallbacks_ || !in.utils) return;
            utils_ = *in.utils;
            utils_.host_new_handle = nullptr;
            in.utils = &utils_;
        });
        FUZZ_CHECK(session_.globalSetup() == PF_Err_NONE);
        FUZZ_CHECK(session_.paramsSetup() == PF_Err_NONE);
    }

    void step(Input& in) {
        const Op op = static_cast<Op>(in.u8() % static_cast<int>(Op::count));
        const int tripsBefore = trips();
        const Bytes before = session_.sequenceBytes();
        const bool hadData = session_.sequenceData() != nullptr;
        PF_Err err = PF_Err_NONE;
        Bytes expected;
        switch (op) {
            case Op::flatData:
                session_.setFlatSequenceData(projectBytes(in));
                return;
            case Op::setup:
                if (hadData) return;  // a host sets up only an instance without data
                err = session_.sequenceSetup();
                expected = liveRecord();
                break;
            case Op::resetup:
                err = session_.sequenceResetup();
                expected = afterResetup(hadData, before);
                break;
            case Op::flatten:
                err = session_.sequenceFlatten();
                if (!hadData)
                    FUZZ_CHECK(err == PF_Err_INTERNAL_STRUCT_DAMAGED || err == PF_Err_BAD_CALLBACK_PARAM);
                expected = afterFlatten(before);
                break;
            case Op::setdown:
                err = session_.sequenceSetdown();
                FUZZ_CHECK(err == PF_Err_NONE);
                FUZZ_CHECK(!session_.sequenceData());
                return;
            case Op::render: {
                testhost::World input(6, 4, 8 << (in.u8() % 3)), output(6, 4, input.depth());
                input.fillNoise(7);
                err = session_.render(input, output);
                FUZZ_CHECK(fuzz::isHostErrorCode(err));
                FUZZ_CHECK(err == PF_Err_NONE || faulted(tripsBefore));
                return;
            }
            case Op::allocFault:
                fuzz::armHandleFault(host_.handles().allocationFault(), in.u8());
                return;
            case Op::lockFault:
                fuzz::armHandleFault(host_.handles().lockFault(), in.u8());
                return;
            case Op::host:
                changeHost(in.u8());
                return;
            case Op::callbacks:
                noHandleCallbacks_ = in.u8() % 4 == 0;
                return;
            default:
                return;
        }
        FUZZ_CHECK(fuzz::isHostErrorCode(err));
        if (err) return;
        const Bytes after = session_.sequenceBytes();
        if (!faulted(tripsBefore)) {
            FUZZ_CHECK(after == expected);
        } else {
            // A fault may turn the record into the default, never into anything else.
            FUZZ_CHECK(after == expected || after == liveRecord() || after == flatOf(liveRecord()));
        }
    }

    void finish() {
        host_.handles().allocationFault().disarm();
        host_.handles().lockFault().disarm();
        host_.settings().missingSuites.clear();
        noHandleCallbacks_ = false;
        session_.tearDown();
        fuzz::checkLedgersClear(host_);
    }

  private:
    int trips() { return host_.handles().allocationFault().trips() + host_.handles().lockFault().trips(); }
    bool faulted(int tripsBefore) {
        return trips() != tripsBefore || handleSuiteMissing_ || noHandleCallbacks_;
    }

    void changeHost(uint8_t how) {
        testhost::HostSettings& s = host_.settings();
        s.renderEngine = how & 1;
        s.applId = how & 2 ? PF_ApplId_PremierePro : PF_ApplId_AfterEffects;
        s.missingSuites.clear();
        if (how & 4) s.removeSuite(kPFHandleSuite, kPFHandleSuiteVersion2);
        handleSuiteMissing_ = how & 4;
    }

    static testhost::HostSettings twoThreads() {
        testhost::HostSettings s;
        s.threads = 2;
        return s;
    }

    testhost::Host host_{twoThreads()};
    testhost::Session session_{host_, EntryPointFunc};
    PF_UtilCallbacks utils_{};
    bool handleSuiteMissing_ = false;
    bool noHandleCallbacks_ = false;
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
