// Fuzz target of the anti-aliasing module's sequence data: its four
// sequence commands (the module's own handlers, built natively here) driven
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
#include <exception>
#include <vector>

#include "fuzz_check.h"
#include "handlers.h"
#include "host_api.h"
#include "session.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The module's entry for the sequence commands: the same dispatch and the
// same catch of everything into a host error code.
PF_Err sequenceEntry(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*,
                     void*) {
    try {
        switch (cmd) {
            case PF_Cmd_SEQUENCE_SETUP:
                return handleSequenceSetup(in_data, out_data);
            case PF_Cmd_SEQUENCE_RESETUP:
                return handleSequenceResetup(in_data, out_data);
            case PF_Cmd_SEQUENCE_FLATTEN:
                return handleSequenceFlatten(in_data, out_data);
            case PF_Cmd_SEQUENCE_SETDOWN:
                return handleSequenceSetdown(in_data);
            default:
                return PF_Err_NONE;
        }
    } catch (const std::exception&) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    } catch (A_long err) {
        return err;
    } catch (...) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}

const Bytes kFresh = {1, 0, 0, 0};

bool ownRecord(const Bytes& b) {
    return b.size() == 4 && b[0] == 1;
}

class Input {
  public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool more() const { return pos_ < size_; }
    uint8_t u8() { return pos_ < size_ ? data_[pos_++] : 0; }
    Bytes bytes(size_t n) {
        Bytes b;
        while (b.size() < n && more())
            b.push_back(u8());
        return b;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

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
            case Op::allocFault: {
                const uint8_t how = in.u8();
                host_.handles().allocationFault().arm(1 + how % 4, how & 0x80);
                return;
            }
            case Op::lockFault: {
                const uint8_t how = in.u8();
                host_.handles().lockFault().arm(1 + how % 4, how & 0x80);
                return;
            }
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
        const testhost::HandleStats s = host_.handles().stats();
        FUZZ_CHECK(s.live == lostWithoutSuite_ && s.lockedNow == 0);
        FUZZ_CHECK(s.doubleFrees == 0 && s.unknownHandles == 0 && s.unbalancedUnlocks == 0);
        FUZZ_CHECK(s.disposedWhileLocked == 0 && s.useAfterFree == 0);
        FUZZ_CHECK(host_.suites().balanced());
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
    testhost::Session session_{host_, sequenceEntry};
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
