// One stand-in host instance: the callbacks and suites a module uses, with
// real behaviour, ledgers and fault injection.
//
// The host's plain callbacks (handles, iterate_generic, the basic suite) carry
// no context, so they reach the host that is active: the most recently
// constructed Host that still lives. Use one Host at a time.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "call_stats.h"
#include "checkout_ledger.h"
#include "fault_trigger.h"
#include "handle_ledger.h"
#include "host_settings.h"
#include "in_out_data.h"
#include "memory_peak.h"
#include "param_store.h"
#include "progress_log.h"
#include "smart_render.h"
#include "suite_ledger.h"
#include "suites.h"
#include "world_ledger.h"

namespace testhost {

// Fault injection of the interaction and smart-render callbacks. Each
// trigger answers its error code on the armed call.
struct HostFaults {
    FaultTrigger addParam{PF_Err_OUT_OF_MEMORY};
    FaultTrigger checkoutParam{PF_Err_INTERNAL_STRUCT_DAMAGED};
    FaultTrigger checkoutLayer{PF_Err_INTERNAL_STRUCT_DAMAGED};        // pre-render checkout_layer
    FaultTrigger checkoutLayerPixels{PF_Err_INTERNAL_STRUCT_DAMAGED};  // smart render
    FaultTrigger checkoutOutput{PF_Err_INTERNAL_STRUCT_DAMAGED};
    FaultTrigger checkinLayerPixels{PF_Err_INTERNAL_STRUCT_DAMAGED};
    FaultTrigger copy{PF_Err_INTERNAL_STRUCT_DAMAGED};  // every copy service
    FaultTrigger rgbToHls{PF_Err_BAD_CALLBACK_PARAM};
    FaultTrigger iterateGeneric{PF_Err_OUT_OF_MEMORY};  // answers before any iteration runs
    // Allocation and lock faults: handles().allocationFault() / lockFault();
    // world faults: worlds().makeFault().
};

// The pre-render checkout_layer answers: result_rect and max_result_rect,
// unset (empty) meaning the input world's full rectangle.
struct LayerCheckoutAnswer {
    PF_LRect resultRect{0, 0, 0, 0};
    PF_LRect maxResultRect{0, 0, 0, 0};
};

class Host {
  public:
    explicit Host(HostSettings settings = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The live settings; every callback reads them when it runs.
    HostSettings& settings() { return settings_; }
    const HostSettings& settings() const { return settings_; }

    // A PF_InData as the host fills it for a command: appl id, version,
    // quality, times, downsampling, effect_ref, the callbacks and the basic suite. Command
    // specific fields (sequence data, sizes, num_params) are left 0.
    PF_InData makeInData();
    SPBasicSuite* basicSuite();
    PF_UtilCallbacks* utilCallbacks();
    PF_InteractCallbacks interactCallbacks() const;
    PF_ProgPtr effectRef() const;

    HandleLedger& handles() { return handles_; }
    ParamStore& params() { return params_; }
    CheckoutLedger& checkouts() { return checkouts_; }
    SuiteLedger& suites() { return suites_; }
    WorldLedger& worlds() { return worlds_; }
    // The module's live handle and world bytes, and their peak.
    MemoryPeak& memory() { return memory_; }
    ProgressLog& progress() { return progress_; }
    HostFaults& faults() { return faults_; }
    IterateStats iterateStats() const;
    CopyStats copyStats() const;

    // Smart render: the input and output worlds of the current frame and the
    // pre-render checkout answer (Session sets the worlds). The worlds are
    // kept per calling thread (the smart callbacks run on the command's
    // thread); a thread that set none sees the most recently set ones.
    // (nullptr, nullptr) ends the calling thread's frame.
    void setSmartWorlds(PF_EffectWorld* input, PF_EffectWorld* output);
    LayerCheckoutAnswer& layerCheckoutAnswer() { return layerAnswer_; }
    PF_PreRenderCallbacks* preRenderCallbacks();
    PF_SmartRenderCallbacks* smartRenderCallbacks();

    // The out_data of the command running now: the ANSI sprintf bounds
    // writes into its return_msg to PF_MAX_RETURN_MSG bytes.
    // Kept per calling thread, so sessions on several threads can share a Host.
    void setCurrentOutData(PF_OutData* out);
    PF_OutData* currentOutData() const;
    int truncatedReturnMessages() const { return truncatedMessages_; }

    // Keyboard and code page as the module sees them (Windows: the real
    // keyboard state and _setmbcp; elsewhere recorded only). The Host
    // releases Shift again when it ends.
    void setShiftHeld(bool held);
    void setMultibyteCodePage(int codePage);

    // The host that the context-free callbacks reach; null when none lives.
    static Host* active();
    // The host of an effect_ref, or null when it is not a live host's.
    static Host* fromEffectRef(PF_ProgPtr ref);

    // Callback bodies (used by the static thunks; public for tests).
    PF_Err iterateGeneric(A_long iterations, void* refcon, PF_IteratePtr fn);
    PF_Err copyWorld(PF_EffectWorld* src, PF_EffectWorld* dst, PF_Rect* srcRect, PF_Rect* dstRect);
    enum class CopyKind { Util, Suite, HighQuality };
    void noteCopy(CopyKind kind);
    void noteTruncatedReturnMessage() { ++truncatedMessages_; }
    PF_Err answerLayerCheckout(A_long checkoutId, PF_CheckoutResult* result);
    PF_Err answerLayerPixels(A_long checkoutId, PF_EffectWorld** pixels);
    PF_Err answerOutput(PF_EffectWorld** output);
    int threadCount() const;  // resolved iterate_generic thread count

    struct Impl;

  private:
    HostSettings settings_;
    MemoryPeak memory_;
    HandleLedger handles_;
    ParamStore params_;
    CheckoutLedger checkouts_;
    SuiteLedger suites_;
    WorldLedger worlds_;
    ProgressLog progress_;
    HostFaults faults_;
    LayerCheckoutAnswer layerAnswer_;
    std::atomic<int> truncatedMessages_{0};
    bool shiftSet_ = false;
    std::unique_ptr<Impl> impl_;
    Host* previous_ = nullptr;
};

}  // namespace testhost
