/*
 * Implements the host's handle memory on the heap and keeps count of how a module uses it. A
 * handle is the address of a Block owned by blocks_, and calls look it up there before touching
 * any memory. The module's callbacks go through liveBlock, which counts misuse, while the const
 * queries use find and leave the statistics alone. One mutex guards the map, the blocks and the
 * counters, and changes in live bytes are passed on to the attached peak.
 */
#include "handle_ledger.h"

#include <cstring>
#include <new>

namespace testhost {

// The record a PF_Handle points at. `data` must stay the first member: a
// module may read the handle as a pointer to its data pointer.
struct HandleLedger::Block {
    void* data = nullptr;
    // The size asked for, which may be 0 although one byte is then allocated.
    A_u_longlong size = 0;
    int locks = 0;
    bool live = true;
};

// Defined here, where Block is a complete type, since the header only declares it.
HandleLedger::HandleLedger() = default;

HandleLedger::~HandleLedger() {
    for (auto& [h, block] : blocks_) {
        // Disposed blocks had their data freed in dispose; only their records remain to go with
        // the map.
        if (block->live) ::operator delete(block->data);
    }
}

// The handle is merely compared as a key and never read through, so a pointer this ledger did not
// make just gives null. The caller holds mutex_.
HandleLedger::Block* HandleLedger::find(PF_Handle h) const {
    auto it = blocks_.find(h);
    return it == blocks_.end() ? nullptr : it->second.get();
}

// The caller holds mutex_. The block's address serves as the handle and stays the same when
// ownership moves into the map. The size is read before that move.
PF_Handle HandleLedger::add(std::unique_ptr<Block> block) {
    PF_Handle h = reinterpret_cast<PF_Handle>(block.get());
    ++stats_.allocations;
    ++stats_.live;
    stats_.liveBytes += static_cast<int64_t>(block->size);
    if (peak_) peak_->handlesChanged(static_cast<int64_t>(block->size));
    blocks_.emplace(h, std::move(block));
    return h;
}

PF_Handle HandleLedger::newHandle(A_u_longlong size) {
    // The trigger is asked first, so an oversized request reaches it as well. A size of exactly
    // kMaxHandleBytes is still allowed.
    if (allocationFault_.trip() || size > kMaxHandleBytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++stats_.failedAllocations;
        return nullptr;
    }
    // At least one byte, so that a 0-byte handle still has a distinct pointer.
    void* data = ::operator new(size ? size : 1, std::nothrow);
    if (!data) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++stats_.failedAllocations;
        return nullptr;
    }
    // Allocation and fill happen before the mutex is taken, so a large request does not hold up
    // other threads.
    std::memset(data, fill_, size ? size : 1);
    auto block = std::make_unique<Block>();
    block->data = data;
    block->size = size;
    std::lock_guard<std::mutex> lock(mutex_);
    return add(std::move(block));
}

// The live block of h, or null after counting the fault: an unknown handle,
// or a disposed one (counted into whenDisposed).
HandleLedger::Block* HandleLedger::liveBlock(PF_Handle h, int64_t& whenDisposed) {
    // The caller picks the counter for a dead handle: dispose passes doubleFrees, while lock,
    // unlock, size and resize pass useAfterFree.
    Block* b = find(h);
    if (!b) {
        ++stats_.unknownHandles;
        return nullptr;
    }
    if (!b->live) {
        ++whenDisposed;
        return nullptr;
    }
    return b;
}

PF_Handle HandleLedger::makeHandle(const std::vector<uint8_t>& bytes) {
    // Bypasses allocationFault_, so handles the host makes for itself do not use up a fault armed
    // for the module. The copy writes through the data pointer at the start of the record.
    PF_Handle h = newHandleUnfaulted(bytes.size());
    if (h && !bytes.empty()) std::memcpy(*reinterpret_cast<void**>(h), bytes.data(), bytes.size());
    return h;
}

PF_Handle HandleLedger::newHandleUnfaulted(A_u_longlong size) {
    // Throws std::bad_alloc when memory runs out, unlike newHandle, which answers null.
    void* data = ::operator new(size ? size : 1);
    std::memset(data, 0, size ? size : 1);
    auto block = std::make_unique<Block>();
    block->data = data;
    block->size = size;
    std::lock_guard<std::mutex> lock(mutex_);
    return add(std::move(block));
}

void* HandleLedger::lock(PF_Handle h) {
    std::lock_guard<std::mutex> lock(mutex_);
    Block* b = liveBlock(h, stats_.useAfterFree);
    if (!b) return nullptr;
    // Asked only for a live handle, so misuse does not reach the trigger.
    if (lockFault_.trip()) {
        ++stats_.failedLocks;
        return nullptr;
    }
    // lockedNow counts handles, not locks: locking one handle twice raises it once, and only the
    // second unlock lowers it.
    if (b->locks++ == 0) ++stats_.lockedNow;
    ++stats_.locks;
    return b->data;
}

void HandleLedger::unlock(PF_Handle h) {
    std::lock_guard<std::mutex> lock(mutex_);
    Block* b = liveBlock(h, stats_.useAfterFree);
    if (!b) return;
    if (b->locks == 0) {
        ++stats_.unbalancedUnlocks;
        return;
    }
    if (--b->locks == 0) --stats_.lockedNow;
    ++stats_.unlocks;
}

void HandleLedger::dispose(PF_Handle h) {
    std::lock_guard<std::mutex> lock(mutex_);
    Block* b = liveBlock(h, stats_.doubleFrees);
    if (!b) return;
    if (b->locks > 0) {
        ++stats_.disposedWhileLocked;
        // Lowered by one however many locks were held, to match the single increment in lock.
        --stats_.lockedNow;
    }
    ::operator delete(b->data);
    // The record stays in the map with its lock count cleared, which lets later calls recognise
    // the handle as disposed.
    b->data = nullptr;
    b->live = false;
    b->locks = 0;
    ++stats_.disposals;
    --stats_.live;
    stats_.liveBytes -= static_cast<int64_t>(b->size);
    if (peak_) peak_->handlesChanged(-static_cast<int64_t>(b->size));
}

A_u_longlong HandleLedger::size(PF_Handle h) {
    std::lock_guard<std::mutex> lock(mutex_);
    Block* b = liveBlock(h, stats_.useAfterFree);
    if (!b) return 0;
    return b->size;
}

PF_Err HandleLedger::resize(A_u_longlong newSize, PF_Handle* h) {
    if (!h) return PF_Err_BAD_CALLBACK_PARAM;
    std::lock_guard<std::mutex> lock(mutex_);
    Block* b = liveBlock(*h, stats_.useAfterFree);
    if (!b) return PF_Err_BAD_CALLBACK_PARAM;
    if (newSize > kMaxHandleBytes) return PF_Err_OUT_OF_MEMORY;
    // The new memory is obtained before the old is released, so on failure the handle keeps its
    // data and size. After success the lock count is unchanged, but data pointers handed out
    // earlier are stale.
    void* data = ::operator new(newSize ? newSize : 1, std::nothrow);
    if (!data) return PF_Err_OUT_OF_MEMORY;
    // Going from 4 to 10 bytes keeps 4 and leaves 6 with the fill byte; going from 10 to 4 keeps
    // the first 4.
    const A_u_longlong keep = newSize < b->size ? newSize : b->size;
    std::memset(data, fill_, newSize ? newSize : 1);
    if (keep) std::memcpy(data, b->data, keep);
    ::operator delete(b->data);
    b->data = data;
    // Both sizes are made signed before subtracting, so shrinking from 100 to 40 gives -60 instead
    // of a huge unsigned number.
    stats_.liveBytes += static_cast<int64_t>(newSize) - static_cast<int64_t>(b->size);
    if (peak_) peak_->handlesChanged(static_cast<int64_t>(newSize) - static_cast<int64_t>(b->size));
    b->size = newSize;
    return PF_Err_NONE;
}

HandleStats HandleLedger::stats() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stats_;
}

bool HandleLedger::isLive(PF_Handle h) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Block* b = find(h);
    return b && b->live;
}

int HandleLedger::lockCount(PF_Handle h) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Block* b = find(h);
    // A live handle without locks gives 0, which differs from the -1 of a dead or unknown one.
    return b && b->live ? b->locks : -1;
}

std::vector<uint8_t> HandleLedger::bytes(PF_Handle h) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Block* b = find(h);
    if (!b || !b->live) return {};
    const auto* p = static_cast<const uint8_t*>(b->data);
    return std::vector<uint8_t>(p, p + b->size);
}

std::vector<PF_Handle> HandleLedger::liveHandles() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<PF_Handle> out;
    // The order follows the handle addresses, not the order of allocation.
    for (const auto& [h, block] : blocks_) {
        if (block->live) out.push_back(h);
    }
    return out;
}

}  // namespace testhost
