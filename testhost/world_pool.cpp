/*
 * Spare blocks sit in a multimap keyed by their exact byte size, so several of one size can wait
 * side by side, and one mutex guards the map and the on/off switch.
 */
#include "world_pool.h"

#include <new>

namespace testhost {

std::unique_ptr<uint8_t[]> WorldPool::take(size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!enabled_) return nullptr;
    auto it = free_.find(bytes);
    if (it == free_.end()) return nullptr;
    // Moved out first, because erasing the entry would free a block it still owned.
    std::unique_ptr<uint8_t[]> block = std::move(it->second);
    free_.erase(it);
    return block;
}

void WorldPool::give(std::unique_ptr<uint8_t[]> block, size_t bytes) noexcept {
    if (!block) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!enabled_ || free_.size() >= maxBlocks_) return;  // the block is freed on return
    try {
        free_.emplace(bytes, std::move(block));
    } catch (const std::bad_alloc&) {
        // Not kept: a world's end never fails.
    }
}

void WorldPool::setEnabled(bool on) {
    // Locals end in reverse order, so this map, declared before the lock, outlives it.
    std::multimap<size_t, std::unique_ptr<uint8_t[]>> dropped;  // freed outside the lock
    std::lock_guard<std::mutex> lock(mutex_);
    enabled_ = on;
    if (!on) dropped.swap(free_);
}

size_t WorldPool::kept() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return free_.size();
}

}  // namespace testhost
