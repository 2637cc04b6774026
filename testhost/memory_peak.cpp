/*
 * Keeps a running count of handle and world bytes, and copies it as the peak when its total passes
 * the old one. Growth and the peak check share one lock, so both parts of the peak belong to the
 * same moment.
 */
#include "memory_peak.h"

namespace testhost {

void MemoryPeak::noteLocked() {
    // A tie keeps the earlier split.
    if (now_.total() > peak_.total()) peak_ = now_;
}

void MemoryPeak::handlesChanged(int64_t deltaBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    now_.handleBytes += deltaBytes;
    noteLocked();
}

void MemoryPeak::worldMade(const void* pixels, int64_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The pixels of a world are its key: the same pointer again replaces the old record.
    auto [it, fresh] = worlds_.try_emplace(pixels, bytes);
    if (!fresh) {
        now_.worldBytes -= it->second;
        it->second = bytes;
    }
    now_.worldBytes += bytes;
    noteLocked();
}

void MemoryPeak::worldDisposed(const void* pixels) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = worlds_.find(pixels);
    if (it == worlds_.end()) return;
    // A disposal cannot raise the total, so the peak needs no check.
    now_.worldBytes -= it->second;
    worlds_.erase(it);
}

MemoryUse MemoryPeak::now() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return now_;
}

MemoryUse MemoryPeak::peak() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return peak_;
}

void MemoryPeak::resetPeak() {
    std::lock_guard<std::mutex> lock(mutex_);
    peak_ = now_;
}

}  // namespace testhost
