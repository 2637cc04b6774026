// The process-wide suite cache. The host's suite handler acquires on first
// use without a guard; here the first acquisition of each suite runs under a
// lock and publishes the suite through an atomic pointer, so commands and host
// worker threads may reach a suite first at the same time.
#include "framework/suite_cache.h"

#include <atomic>
#include <mutex>

namespace framework {

namespace {

enum Slot { kHandle2, kWorld1, kWorldTransform1, kSlots };

struct SuiteName {
    const char* name;
    A_long version;
};

constexpr SuiteName kSuites[kSlots] = {
    {kPFHandleSuite, kPFHandleSuiteVersion2},
    {kPFWorldSuite, kPFWorldSuiteVersion1},
    {kPFWorldTransformSuite, kPFWorldTransformSuiteVersion1},
};

std::mutex gMutex;
std::atomic<const SPBasicSuite*> gBasic{nullptr};
std::atomic<const void*> gSuites[kSlots] = {};

const void* cached(Slot slot) {
    if (const void* suite = gSuites[slot].load(std::memory_order_acquire)) return suite;
    std::lock_guard<std::mutex> lock(gMutex);
    if (const void* suite = gSuites[slot].load(std::memory_order_relaxed)) return suite;
    const SPBasicSuite* basic = gBasic.load(std::memory_order_relaxed);
    const void* suite = nullptr;
    if (!basic || basic->AcquireSuite(kSuites[slot].name, kSuites[slot].version, &suite) != kSPNoError ||
        !suite) {
        throw A_long(PF_Err_BAD_CALLBACK_PARAM);
    }
    gSuites[slot].store(suite, std::memory_order_release);
    return suite;
}

}  // namespace

void createSuiteCache(const SPBasicSuite* basic) {
    if (!basic) return;
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gBasic.load(std::memory_order_relaxed)) gBasic.store(basic, std::memory_order_release);
}

bool hasSuiteCache() noexcept {
    return gBasic.load(std::memory_order_acquire) != nullptr;
}

const SPBasicSuite* suiteCacheBasic() noexcept {
    return gBasic.load(std::memory_order_acquire);
}

void releaseSuiteCache() noexcept {
    std::lock_guard<std::mutex> lock(gMutex);
    const SPBasicSuite* basic = gBasic.load(std::memory_order_relaxed);
    for (int slot = 0; slot < kSlots; ++slot) {
        if (gSuites[slot].exchange(nullptr, std::memory_order_acq_rel) && basic) {
            basic->ReleaseSuite(kSuites[slot].name, kSuites[slot].version);
        }
    }
    gBasic.store(nullptr, std::memory_order_release);
}

const PF_HandleSuite2& cachedHandleSuite() {
    return *static_cast<const PF_HandleSuite2*>(cached(kHandle2));
}

const PF_WorldSuite1& cachedWorldSuite1() {
    return *static_cast<const PF_WorldSuite1*>(cached(kWorld1));
}

const PF_WorldTransformSuite1& cachedWorldTransformSuite1() {
    return *static_cast<const PF_WorldTransformSuite1*>(cached(kWorldTransform1));
}

}  // namespace framework
