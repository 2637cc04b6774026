/*
 * Keeps the registry of live hosts and implements Host's set-up, its PF_InData, its smart-render
 * frames and iterate_generic. Construction fills the callback tables and makes the new host the
 * active one; destruction hands that role back. Callbacks find their host through active or, given
 * an effect_ref, through fromEffectRef. Frames and the current out_data are kept per thread, while
 * the iteration pool and the statistics belong to the host, each behind its own mutex.
 */
#include "host.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "host_impl.h"
#include "platform_state.h"

namespace testhost {
namespace {

// Guards gLiveHosts. gActive is changed under it too, but is atomic so that readers need no lock.
std::mutex gHostsMutex;
std::set<const Host*> gLiveHosts;
std::atomic<Host*> gActive{nullptr};
// True while this thread runs an iteration body, which iterateGeneric uses to recognise nested
// calls.
thread_local bool tInsideIteration = false;
thread_local PF_OutData* tCurrentOut = nullptr;

}  // namespace

Host::Host(HostSettings settings) : settings_(std::move(settings)), impl_(std::make_unique<Impl>()) {
    handles_.attachPeak(&memory_);
    impl_->utils = utilCallbackTable();
    impl_->preRender = preRenderCallbackTable();
    impl_->smartRender = smartRenderCallbackTable();
    // Registration comes last, so the callback tables are complete before another thread can find
    // this host.
    std::lock_guard<std::mutex> lock(gHostsMutex);
    gLiveHosts.insert(this);
    previous_ = gActive.exchange(this);
}

Host::~Host() {
    if (shiftSet_) setShiftKeyHeld(false);
    std::lock_guard<std::mutex> lock(gHostsMutex);
    gLiveHosts.erase(this);
    Host* expected = this;
    // Hand back to the previous host when it still lives.
    Host* back = gLiveHosts.count(previous_) ? previous_ : nullptr;
    // Swaps only if this host is still the active one. If the first of two hosts ends early, the
    // second stays active, and when that ends too, its previous_ is no longer registered and
    // active becomes null.
    gActive.compare_exchange_strong(expected, back);
}

Host* Host::active() {
    return gActive.load();
}

Host* Host::fromEffectRef(PF_ProgPtr ref) {
    // The active host answers without a lock: callbacks made per pixel from
    // many threads (RGBtoHLS) must not serialise on the registry.
    Host* active = gActive.load(std::memory_order_acquire);
    if (active && reinterpret_cast<PF_ProgPtr>(active) == ref) return active;
    std::lock_guard<std::mutex> lock(gHostsMutex);
    // The reference is only compared with registered addresses and not dereferenced, so a foreign
    // or outdated value gives null.
    auto it = gLiveHosts.find(reinterpret_cast<const Host*>(ref));
    return it == gLiveHosts.end() ? nullptr : const_cast<Host*>(*it);
}

PF_ProgPtr Host::effectRef() const {
    return reinterpret_cast<PF_ProgPtr>(const_cast<Host*>(this));
}

SPBasicSuite* Host::basicSuite() {
    return &gBasicSuite;
}
PF_UtilCallbacks* Host::utilCallbacks() {
    return &impl_->utils;
}
PF_InteractCallbacks Host::interactCallbacks() const {
    return interactCallbackTable();
}
PF_PreRenderCallbacks* Host::preRenderCallbacks() {
    return &impl_->preRender;
}
PF_SmartRenderCallbacks* Host::smartRenderCallbacks() {
    return &impl_->smartRender;
}

PF_InData Host::makeInData() {
    // Zeroed first, so fields not assigned below stay 0. The utils pointer leads into impl_ and
    // must not be used after the Host ends.
    PF_InData in{};
    in.inter = interactCallbacks();
    in.utils = utilCallbacks();
    in.effect_ref = effectRef();
    in.quality = settings_.quality;
    in.version = PF_SpecVersion{settings_.apiMajor, settings_.apiMinor};
    in.serial_num = 1;
    in.appl_id = settings_.applId;
    in.current_time = settings_.currentTime;
    in.time_step = settings_.timeStep;
    // The total time is a single time step, so the layer is one frame long.
    in.total_time = settings_.timeStep;
    in.local_time_step = settings_.timeStep;
    in.time_scale = settings_.timeScale;
    in.field = PF_Field_FRAME;
    in.downsample_x = settings_.downsampleX;
    in.downsample_y = settings_.downsampleY;
    in.pixel_aspect_ratio = PF_RationalScale{1, 1};
    in.pica_basicP = basicSuite();
    return in;
}

IterateStats Host::iterateStats() const {
    std::lock_guard<std::mutex> lock(impl_->statsMutex);
    return impl_->iterate;
}

CopyStats Host::copyStats() const {
    std::lock_guard<std::mutex> lock(impl_->statsMutex);
    return impl_->copies;
}

void Host::setCurrentOutData(PF_OutData* out) {
    // The variable is per thread and not per Host: two hosts used on one thread share it.
    tCurrentOut = out;
}
PF_OutData* Host::currentOutData() const {
    return tCurrentOut;
}

void Host::setSmartWorlds(PF_EffectWorld* input, PF_EffectWorld* output) {
    std::lock_guard<std::mutex> lock(impl_->smartMutex);
    const std::thread::id me = std::this_thread::get_id();
    if (!input && !output) {
        impl_->frames.erase(me);
        // Cleared only if this thread set its frame last; another thread's frame remains the
        // fallback.
        if (impl_->lastFrame == me) impl_->lastFrame = std::thread::id();
        return;
    }
    impl_->frames[me] = Impl::SmartFrame{input, output, {}};
    impl_->lastFrame = me;
}

// Takes no lock itself, and the result points into the map, so the caller has to hold smartMutex
// while using it. With lastFrame cleared, the default id matches no running thread and the answer
// is null.
Host::Impl::SmartFrame* Host::Impl::frame() {
    auto it = frames.find(std::this_thread::get_id());
    if (it == frames.end()) it = frames.find(lastFrame);
    return it == frames.end() ? nullptr : &it->second;
}

void Host::setShiftHeld(bool held) {
    setShiftKeyHeld(held);
    shiftSet_ = held;
}

void Host::setMultibyteCodePage(int codePage) {
    // The qualification selects the free function; the bare name would find this member and
    // recurse without end.
    testhost::setMultibyteCodePage(codePage);
}

int Host::threadCount() const {
    if (settings_.threads > 0) return settings_.threads;
    const unsigned hw = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown, and one thread is then assumed.
    return hw ? static_cast<int>(hw) : 1;
}

PF_Err Host::iterateGeneric(A_long iterations, void* refcon, PF_IteratePtr fn) {
    const bool faulted = faults_.iterateGeneric.trip();
    // A count of 0 is accepted: no body runs and the call succeeds. Refused calls are counted
    // before returning.
    if (faulted || !fn || iterations < PF_Iterations_ONCE_PER_PROCESSOR) {
        std::lock_guard<std::mutex> lock(impl_->statsMutex);
        ++impl_->iterate.calls;
        ++impl_->iterate.failedCalls;
        return faulted ? faults_.iterateGeneric.error() : PF_Err_BAD_CALLBACK_PARAM;
    }
    const int threads = threadCount();
    const int count = iterations == PF_Iterations_ONCE_PER_PROCESSOR ? threads : iterations;
    // Each iteration writes its own slot, so the workers need no lock here. A failure does not
    // stop the others, and the scan below returns the error with the lowest index: if 5 fails
    // before 2, the error of 2 is returned.
    std::vector<PF_Err> errors(static_cast<size_t>(count), PF_Err_NONE);
    std::atomic<int> maxThread{-1};
    auto job = [&](int threadIndex, int i) {
        // Only the outermost job on a thread clears the flag; a nested one leaves it set for the
        // body still running around it.
        const bool outer = !tInsideIteration;
        tInsideIteration = true;
        errors[i] = fn(refcon, threadIndex, i, count);
        if (outer) tInsideIteration = false;
        int seen = maxThread.load();
        // Raises the maximum without a lock: a failed exchange reloads seen, and the loop ends
        // once the stored value is at least threadIndex.
        while (threadIndex > seen && !maxThread.compare_exchange_weak(seen, threadIndex)) {
        }
    };
    // Serial mode, a single call, or a call from inside an iteration (which
    // would wait for the pool it runs on) run in order on this thread.
    if (settings_.serialIterate || count <= 1 || threads <= 1 || tInsideIteration) {
        for (int i = 0; i < count; ++i)
            job(0, i);
    } else {
        // Held for the whole run, so calls from different threads take turns on the pool.
        std::lock_guard<std::mutex> lock(impl_->poolMutex);
        // The thread setting can change between calls, and the pool is then rebuilt to match.
        if (!impl_->pool || impl_->pool->threads() != threads) {
            impl_->pool.reset();
            impl_->pool = std::make_unique<ThreadPool>(threads);
        }
        impl_->pool->run(count, job);
    }
    PF_Err result = PF_Err_NONE;
    for (PF_Err e : errors) {
        if (e != PF_Err_NONE) {
            result = e;
            break;
        }
    }
    std::lock_guard<std::mutex> lock(impl_->statsMutex);
    ++impl_->iterate.calls;
    // Adds the full count even when some iterations failed, since all of them were run.
    impl_->iterate.iterations += count;
    impl_->iterate.lastCount = count;
    if (result != PF_Err_NONE) ++impl_->iterate.failedCalls;
    impl_->iterate.maxThreadIndex = std::max(impl_->iterate.maxThreadIndex, maxThread.load());
    return result;
}

}  // namespace testhost
