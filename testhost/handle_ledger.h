// Host handle memory with a ledger: every handle is real heap memory, and
// every misuse (double free, unknown handle, unbalanced unlock) is recorded
// instead of crashing.
//
// A PF_Handle points at a record whose first member is the data pointer, so
// *(void**)handle gives the bytes as on the real host.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "fault_trigger.h"
#include "host_types.h"
#include "memory_peak.h"

namespace testhost {

struct HandleStats {
    int64_t allocations = 0;        // handles handed out
    int64_t failedAllocations = 0;  // null answers (fault or size)
    int64_t disposals = 0;          // live handles disposed of
    int64_t live = 0;               // handles not yet disposed of
    int64_t liveBytes = 0;
    int64_t locks = 0;
    int64_t failedLocks = 0;  // null answers of lock (fault)
    int64_t unlocks = 0;
    int64_t lockedNow = 0;            // live handles with a lock count above 0
    int64_t doubleFrees = 0;          // dispose of a handle already disposed of
    int64_t unknownHandles = 0;       // any call with a handle this host never made
    int64_t unbalancedUnlocks = 0;    // unlock of a handle that was not locked
    int64_t disposedWhileLocked = 0;  // dispose of a handle still locked
    int64_t useAfterFree = 0;         // lock/unlock/size of a disposed handle
};

class HandleLedger {
  public:
    HandleLedger();
    ~HandleLedger();
    HandleLedger(const HandleLedger&) = delete;
    HandleLedger& operator=(const HandleLedger&) = delete;

    // The host callbacks. Safe from any thread.
    PF_Handle newHandle(A_u_longlong size);
    void* lock(PF_Handle h);
    void unlock(PF_Handle h);
    void dispose(PF_Handle h);
    A_u_longlong size(PF_Handle h);  // 0 for a handle that is not live
    PF_Err resize(A_u_longlong newSize, PF_Handle* h);

    // A handle the host makes itself (e.g. flat sequence data read from a
    // project); counted like any other.
    PF_Handle makeHandle(const std::vector<uint8_t>& bytes);

    // Fault injection. allocationFault: newHandle answers null on the armed
    // call. lockFault: lock answers null.
    FaultTrigger& allocationFault() { return allocationFault_; }
    FaultTrigger& lockFault() { return lockFault_; }

    // Every change of the live bytes is also reported to peak (null: none).
    void attachPeak(MemoryPeak* peak) { peak_ = peak; }

    // Fill byte of new handle memory (not zero, so unset bytes show).
    void setFillByte(uint8_t b) { fill_ = b; }

    HandleStats stats() const;
    bool isLive(PF_Handle h) const;
    int lockCount(PF_Handle h) const;               // -1 when not live
    std::vector<uint8_t> bytes(PF_Handle h) const;  // copy; empty when not live
    std::vector<PF_Handle> liveHandles() const;

    // Requests above this many bytes fail like an exhausted host.
    static constexpr A_u_longlong kMaxHandleBytes = A_u_longlong(1) << 32;

  private:
    struct Block;
    Block* find(PF_Handle h) const;                        // live or dead, null if never made
    Block* liveBlock(PF_Handle h, int64_t& whenDisposed);  // caller holds mutex_
    PF_Handle newHandleUnfaulted(A_u_longlong size);
    PF_Handle add(std::unique_ptr<Block> block);

    mutable std::mutex mutex_;
    // Records of disposed handles are kept (data freed) so that their address
    // is never reused and a second dispose is recognised.
    std::map<PF_Handle, std::unique_ptr<Block>> blocks_;
    HandleStats stats_;
    FaultTrigger allocationFault_{PF_Err_OUT_OF_MEMORY};
    FaultTrigger lockFault_{PF_Err_OUT_OF_MEMORY};
    std::atomic<uint8_t> fill_{0xCD};
    MemoryPeak* peak_ = nullptr;
};

}  // namespace testhost
