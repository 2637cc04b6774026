// The test effect's filter and the three functions the framework needs of an
// effect.
#include "test_effect/test_effect.h"

#include <new>
#include <stdexcept>

#include "framework/base_filter.h"
#include "framework/effect_hooks.h"
#include "framework/error_list.h"
#include "framework/host_memory.h"
#include "share/AEUtil/ae_exception.h"
#include "test_effect/test_params.h"

namespace fwtest {

namespace {

// State shared by the filter, both start-up hooks and the tests. The counters are atomic because
// renders may run on several threads, but the plan fields (body, startupRaise, withParams) are
// plain and read without a lock, so set them only while no command runs.
TestEffectControl gControl;

// The enumerator is the array index. Numbering starts at 2, so entries 0 and 1 stay zero and
// onlySlotCalled can use 0 for "none".
void note(Slot slot) {
    gControl.slotCalls[slot].fetch_add(1);
}

// Each block is freed at once, so only the success or failure of the allocation matters. The
// operators are called by name because a compiler may drop a matching new and delete expression
// pair.
void allocate(const BodyPlan& c) {
    switch (c.allocation) {
        case Allocation::none:
            return;
        // A bad_alloc here leaves renderBody before anything is pushed, raised or answered.
        case Allocation::plain:
            ::operator delete(::operator new(c.allocationBytes));
            return;
        case Allocation::caught:
            try {
                ::operator delete(::operator new(c.allocationBytes));
            } catch (const std::bad_alloc&) {
            }
            return;
        // A null result goes straight to operator delete, which accepts null, so the body carries
        // on after a failure.
        case Allocation::nothrow:
            ::operator delete(::operator new(c.allocationBytes, std::nothrow));
            return;
    }
}

// Shares no base with the standard exceptions and is local to this file, so elsewhere only a
// catch-all handler can take it.
struct UnknownThrow {};

// Used by renderBody and defineParams. Only aeException and hostLong carry the code; the other
// kinds drop it.
void raise(Raise what, PF_Err code) {
    switch (what) {
        case Raise::nothing:
            return;
        case Raise::aeException:
            throw AEUtil::AEException(code, __FILE__, __LINE__, "test effect");
        case Raise::hostLong:
            // Catch clauses apply no integer conversions, so a handler has to name this exact
            // type.
            throw A_long(code);
        case Raise::badAlloc:
            throw std::bad_alloc();
        case Raise::otherStd:
            throw std::runtime_error("test effect");
        case Raise::unknown:
            throw UnknownThrow{};
    }
}

// Every slot notes itself, then does what BaseFilter does.
class TestFilter : public framework::BaseFilter {
  public:
    TestFilter() { gControl.filtersMade.fetch_add(1); }
    ~TestFilter() override { gControl.filtersDeleted.fetch_add(1); }

    PF_Err about(PF_InData* in, PF_OutData* out, PF_ParamDef* p[], PF_LayerDef* o) override {
        // Counted before the base runs, as in the other forwarding slots, so a call that fails or
        // throws there still shows.
        note(kSlotAbout);
        return BaseFilter::about(in, out, p, o);
    }
    PF_Err globalSetup(PF_InData* in, PF_OutData* out, PF_ParamDef* p[], PF_LayerDef* o) override {
        note(kSlotGlobalSetup);
        return BaseFilter::globalSetup(in, out, p, o);
    }
    PF_Err globalSetdown(PF_InData* in, PF_OutData* out, PF_ParamDef* p[], PF_LayerDef* o) override {
        note(kSlotGlobalSetdown);
        return BaseFilter::globalSetdown(in, out, p, o);
    }
    PF_Err paramsSetup(PF_InData* in, PF_OutData* out, PF_ParamDef* p[], PF_LayerDef* o) override {
        note(kSlotParamsSetup);
        return BaseFilter::paramsSetup(in, out, p, o);
    }
    PF_Err userChangedParam(PF_InData* in, PF_OutData* out, PF_ParamDef* p[], PF_LayerDef* o,
                            void* extra) override {
        note(kSlotUserChangedParam);
        return BaseFilter::userChangedParam(in, out, p, o, extra);
    }
    PF_Err updateParamsUI(PF_InData* in, PF_OutData* out, PF_ParamDef* p[], PF_LayerDef* o) override {
        note(kSlotUpdateParamsUI);
        return BaseFilter::updateParamsUI(in, out, p, o);
    }
    PF_Err render(PF_InData* in, PF_OutData* out, PF_ParamDef* p[], PF_LayerDef* o) override {
        note(kSlotRender);
        return BaseFilter::render(in, out, p, o);
    }
    PF_Err smartPreRender(PF_InData* in, PF_OutData* out, PF_PreRenderExtra* extra) override {
        note(kSlotSmartPreRender);
        return BaseFilter::smartPreRender(in, out, extra);
    }
    PF_Err smartRender(PF_InData* in, PF_OutData* out, PF_SmartRenderExtra* extra) override {
        note(kSlotSmartRender);
        return BaseFilter::smartRender(in, out, extra);
    }
    PF_Err sequenceSetup(PF_InData* in, PF_OutData* out) override {
        note(kSlotSequenceSetup);
        return BaseFilter::sequenceSetup(in, out);
    }
    PF_Err sequenceSetdown(PF_InData* in, PF_OutData* out) override {
        note(kSlotSequenceSetdown);
        return BaseFilter::sequenceSetdown(in, out);
    }
    PF_Err sequenceFlatten(PF_InData* in, PF_OutData* out) override {
        note(kSlotSequenceFlatten);
        return BaseFilter::sequenceFlatten(in, out);
    }
    PF_Err sequenceResetup(PF_InData* in, PF_OutData* out) override {
        note(kSlotSequenceResetup);
        return BaseFilter::sequenceResetup(in, out);
    }
    PF_Err queryDynamicFlags(PF_InData* in, PF_OutData* out, PF_ParamDef* p[], PF_LayerDef* o) override {
        note(kSlotQueryDynamicFlags);
        return BaseFilter::queryDynamicFlags(in, out, p, o);
    }
    PF_Err handleEvent(PF_InData* in, PF_OutData* out, PF_ParamDef* p[], PF_LayerDef* o,
                       void* extra) override {
        note(kSlotHandleEvent);
        return BaseFilter::handleEvent(in, out, p, o, extra);
    }
    PF_Err arbitraryCallback(PF_InData* in, PF_OutData* out, PF_ParamDef* p[], PF_LayerDef* o,
                             void* extra) override {
        note(kSlotArbitraryCallback);
        return BaseFilter::arbitraryCallback(in, out, p, o, extra);
    }

    PF_Err renderBody(framework::RenderContext* context) override {
        note(kSlotRenderBody);
        {
            // Guards the whole-struct copy against concurrent renders. The lock ends before the
            // plan runs, so a slow or throwing body never holds it.
            std::lock_guard<std::mutex> lock(gControl.contextMutex);
            gControl.lastContext = *context;
        }
        // Each call gets an index of its own, so threads write different records without a lock.
        // The 65th call gets 64 and is not recorded, yet still raises the count to 65, so readers
        // must cap renderCount at kRecordedRenders.
        const int slot = gControl.renderCount.fetch_add(1);
        if (slot < TestEffectControl::kRecordedRenders) {
            // A context without inData is recorded with time 0, the same as a frame at time 0.
            gControl.renders[slot] = {context->inData ? context->inData->current_time : 0, *context};
        }
        const BodyPlan& plan = gControl.body;
        allocate(plan);
        // With -1 the push happens even without inData. With 5, only a frame whose current_time is
        // 5 pushes.
        if (plan.pushAtTime == -1 || (context->inData && context->inData->current_time == plan.pushAtTime)) {
            framework::pushError(plan.pushedError);
        }
        // Comes after the push, so a plan can leave both a recorded error and an exception behind.
        // The result below is reached only when raise is nothing.
        raise(plan.raise, plan.raiseCode);
        return plan.result;
    }
};

}  // namespace

// Tells which slots ran, not how often: three calls of kSlotRender alone still give 8, while
// kSlotRender together with kSlotRenderBody gives -1.
int TestEffectControl::onlySlotCalled() const {
    int found = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slotCalls[slot].load() == 0) continue;
        if (found) return -1;
        found = slot;
    }
    return found;
}

TestEffectControl& control() {
    return gControl;
}

}  // namespace fwtest

// Points at the module's static object, so the caller must not delete it or use it after the
// module is unloaded.
PF_EXPORT fwtest::TestEffectControl* fwTestEffectControl() {
    return &fwtest::control();
}

namespace framework {

BaseFilter* createEffectFilter() {
    return newIfStarted<fwtest::TestFilter>();
}

void defineParams(PF_InData*) {
    // Counted first, so a start-up that throws below is counted too.
    fwtest::gControl.defineParamsCalls.fetch_add(1);
    // A throw here skips defineTestParams, so a failed start builds no definitions.
    fwtest::raise(fwtest::gControl.startupRaise, fwtest::gControl.startupCode);
    if (fwtest::gControl.withParams) fwtest::defineTestParams();
}

PF_Err updateParamStates(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    fwtest::gControl.updateParamStatesCalls.fetch_add(1);
    // updateParamsUI answers 0 whatever this says.
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
}

}  // namespace framework
