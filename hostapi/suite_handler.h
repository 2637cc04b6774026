// AEGP_SuiteHandler: acquires suites by name and version on first use and
// releases everything it acquired when it is destroyed. A missing basic suite
// or suite throws the long 516.
#pragma once

#include "basic_suite.h"
#include "host_types.h"
#include "suites.h"

// Keeps one slot for each suite version and fills it when its getter is first called; later calls
// return the cached pointer. The constructor only stores the basic suite, so a missing suite shows
// up as a throw from the getter, not at construction. The destructor releases the filled slots, so
// suite pointers must not be used after the handler is gone. The basic suite is not owned and must
// outlive the handler.
class AEGP_SuiteHandler {
  public:
    explicit AEGP_SuiteHandler(const SPBasicSuite* basic) : basic_(basic) {
        // The destructor does not run after a throw here, and no suite has been acquired yet.
        if (!basic_) throw A_long(PF_Err_BAD_CALLBACK_PARAM);
    }
    ~AEGP_SuiteHandler() {
        for (int i = 0; i < kSlots; ++i) {
            // Empty slots are skipped, so a release pairs with one successful acquire of the same
            // name and version.
            if (suites_[i]) basic_->ReleaseSuite(kNames[i], kVersions[i]);
        }
    }
    // A copy would release the same suites a second time.
    AEGP_SuiteHandler(const AEGP_SuiteHandler&) = delete;
    AEGP_SuiteHandler& operator=(const AEGP_SuiteHandler&) = delete;

    const SPBasicSuite* Pica() const { return basic_; }

    const PF_WorldSuite1* WorldSuite1() { return get<PF_WorldSuite1>(kWorld1); }
    const PF_WorldSuite2* WorldSuite2() { return get<PF_WorldSuite2>(kWorld2); }
    const PF_WorldTransformSuite1* WorldTransformSuite1() {
        return get<PF_WorldTransformSuite1>(kWorldTransform1);
    }
    const PF_HandleSuite2* HandleSuite2() { return get<PF_HandleSuite2>(kHandle2); }
    const PF_ParamUtilsSuite2* ParamUtilsSuite2() { return get<PF_ParamUtilsSuite2>(kParamUtils2); }
    const PF_AppSuite6* AppSuite6() { return get<PF_AppSuite6>(kApp6); }
    const PF_ANSICallbacksSuite1* ANSICallbacksSuite1() { return get<PF_ANSICallbacksSuite1>(kAnsi1); }

  private:
    // Indexes kNames, kVersions and suites_ alike, so a new suite needs its entry at the same
    // position in both tables. kSlots must stay last because it is the count.
    enum Slot { kWorld1, kWorld2, kWorldTransform1, kHandle2, kParamUtils2, kApp6, kAnsi1, kSlots };
    static constexpr const char* kNames[kSlots] = {kPFWorldSuite,  kPFWorldSuite,      kPFWorldTransformSuite,
                                                   kPFHandleSuite, kPFParamUtilsSuite, kPFAppSuite,
                                                   kPFANSISuite};
    static constexpr A_long kVersions[kSlots] = {
        kPFWorldSuiteVersion1,  kPFWorldSuiteVersion2,      kPFWorldTransformSuiteVersion1,
        kPFHandleSuiteVersion2, kPFParamUtilsSuiteVersion2, kPFAppSuiteVersion6,
        kPFANSISuiteVersion1};

    template <class S>
    const S* get(Slot slot) {
        if (!suites_[slot]) {
            const void* suite = nullptr;
            if (basic_->AcquireSuite(kNames[slot], kVersions[slot], &suite) != kSPNoError || !suite) {
                throw A_long(PF_Err_BAD_CALLBACK_PARAM);
            }
            // Stored only after success: a failed acquire leaves the slot null, and the next call
            // tries again.
            suites_[slot] = suite;
        }
        return static_cast<const S*>(suites_[slot]);
    }

    const SPBasicSuite* basic_;
    const void* suites_[kSlots] = {};
};
