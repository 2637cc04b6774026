// The framework's test effect: a filter on BaseFilter that records which of
// its slots each command reached and what its render body got, and whose
// render body does what the test asks (allocate, record a failure, throw,
// answer a code). Built into a test module (fw_test_effect.aex, which exports
// fwTestEffectControl) and linked directly into native tests.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>

#include "framework/render_context.h"
#include "host_api.h"

namespace fwtest {

// The slots of BaseFilter, numbered as the filter's table of operations.
enum Slot {
    kSlotAbout = 2,
    kSlotGlobalSetup,
    kSlotGlobalSetdown,
    kSlotParamsSetup,
    kSlotUserChangedParam,
    kSlotUpdateParamsUI,
    kSlotRender,
    kSlotSmartPreRender,
    kSlotSmartRender,
    kSlotSequenceSetup,
    kSlotSequenceSetdown,
    kSlotSequenceFlatten,
    kSlotSequenceResetup,
    kSlotQueryDynamicFlags,
    kSlotHandleEvent,
    kSlotArbitraryCallback,
    kSlotRenderBody,
    kSlotCount
};

// What the render body throws after its allocation and its pushed error.
enum class Raise { nothing, aeException, hostLong, badAlloc, otherStd, unknown };

// How the render body allocates allocationBytes first.
enum class Allocation {
    none,
    plain,    // operator new, a failure leaves the body
    caught,   // operator new, a failure caught in the body
    nothrow,  // operator new(nothrow), null ignored
};

// What the render body does, in this order: allocate, push pushedError into
// the command's error list (only in commands whose in_data current_time is
// pushAtTime, when that is not -1), throw raise (carrying raiseCode where it
// carries one), answer result.
struct BodyPlan {
    Allocation allocation = Allocation::none;
    std::size_t allocationBytes = 0;
    PF_Err pushedError = PF_Err_NONE;
    A_long pushAtTime = -1;
    Raise raise = Raise::nothing;
    PF_Err raiseCode = PF_Err_NONE;
    PF_Err result = PF_Err_NONE;
};

// One render body call as recorded: the frame's time and the context.
struct RecordedRender {
    A_long time = 0;  // in_data's current_time
    framework::RenderContext context;
};

struct TestEffectControl {
    BodyPlan body;
    // What defineParams throws at start-up.
    Raise startupRaise = Raise::nothing;
    PF_Err startupCode = PF_Err_NONE;
    // defineParams builds the test definitions (test_params.h); without, it
    // defines none.
    bool withParams = false;

    std::atomic<int> defineParamsCalls{0};
    std::atomic<int> filtersMade{0};
    std::atomic<int> filtersDeleted{0};
    std::atomic<int> updateParamStatesCalls{0};
    std::atomic<int> slotCalls[kSlotCount] = {};

    // The last context the render body got (under contextMutex, which only
    // the effect locks; read it when no command runs).
    std::mutex contextMutex;
    framework::RenderContext lastContext;

    // The first kRecordedRenders render body calls, in the order they began
    // (read them when no command runs).
    static constexpr int kRecordedRenders = 64;
    RecordedRender renders[kRecordedRenders];
    std::atomic<int> renderCount{0};

    void clearSlotCalls() {
        for (auto& calls : slotCalls)
            calls.store(0);
    }
    // The one slot that ran since clearSlotCalls, 0 for none, -1 for several.
    int onlySlotCalled() const;
};

// The effect's control, process-wide (one per loaded module).
TestEffectControl& control();

}  // namespace fwtest

// The test module's second export: its control.
PF_EXPORT fwtest::TestEffectControl* fwTestEffectControl();
