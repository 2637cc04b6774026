// Handle memory: real bytes, a ledger that records misuse instead of
// crashing, and the allocation and lock faults.
#include <gtest/gtest.h>

#include "host.h"

namespace testhost {
namespace {

// The tests drive a HandleLedger through allocation, locking, resizing and disposal, then compare
// its statistics with the calls made. live, liveBytes and lockedNow describe the present state,
// while allocations, disposals, failures and misuse are running totals. A handle of zero bytes is
// still a valid, non-null handle that has to be disposed.
TEST(HandleLedger, HandlesAreRealMemoryAndBalanceToZero) {
    HandleLedger ledger;
    PF_Handle a = ledger.newHandle(24);
    PF_Handle b = ledger.newHandle(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(ledger.size(a), 24u);
    EXPECT_EQ(ledger.size(b), 0u);

    auto* p = static_cast<uint8_t*>(ledger.lock(a));
    ASSERT_NE(p, nullptr);
    // The handle points at its data pointer, as on the real host.
    EXPECT_EQ(*reinterpret_cast<void**>(a), p);
    for (int i = 0; i < 24; ++i)
        p[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(ledger.lock(a), p);  // locks nest
    EXPECT_EQ(ledger.lockCount(a), 2);
    // lockedNow counts locked handles, not locks: two nested locks on one handle give 1, and both
    // unlocks are needed to bring it to 0.
    EXPECT_EQ(ledger.stats().lockedNow, 1);
    ledger.unlock(a);
    ledger.unlock(a);
    // bytes() reads the contents without a lock; the last byte written, 23, is still there after
    // unlocking.
    EXPECT_EQ(ledger.bytes(a)[23], 23);

    EXPECT_EQ(ledger.stats().live, 2);
    EXPECT_EQ(ledger.stats().liveBytes, 24);
    ledger.dispose(a);
    ledger.dispose(b);
    const HandleStats s = ledger.stats();
    EXPECT_EQ(s.allocations, 2);
    EXPECT_EQ(s.disposals, 2);
    EXPECT_EQ(s.live, 0);
    EXPECT_EQ(s.liveBytes, 0);
    EXPECT_EQ(s.lockedNow, 0);
    EXPECT_EQ(s.doubleFrees + s.unknownHandles + s.unbalancedUnlocks + s.useAfterFree, 0);
}

TEST(HandleLedger, MisuseIsRecordedNotFatal) {
    HandleLedger ledger;
    PF_Handle h = ledger.newHandle(8);
    ledger.unlock(h);  // never locked
    ASSERT_NE(ledger.lock(h), nullptr);
    // Disposal goes through despite the lock and also clears it, which is why lockedNow ends at 0.
    ledger.dispose(h);  // still locked
    ledger.dispose(h);  // second time
    // lock and size on the disposed handle each count as a use after free, giving 2; the second
    // dispose counts as a double free instead.
    EXPECT_EQ(ledger.lock(h), nullptr);
    EXPECT_EQ(ledger.size(h), 0u);
    int notAHandle = 0;
    // The ledger did not issue this address. Its lock and dispose, together with the dispose of
    // null, make the three unknown handles.
    PF_Handle stranger = reinterpret_cast<PF_Handle>(&notAHandle);
    EXPECT_EQ(ledger.lock(stranger), nullptr);
    ledger.dispose(stranger);
    ledger.dispose(nullptr);

    const HandleStats s = ledger.stats();
    EXPECT_EQ(s.unbalancedUnlocks, 1);
    EXPECT_EQ(s.disposedWhileLocked, 1);
    EXPECT_EQ(s.doubleFrees, 1);
    EXPECT_EQ(s.useAfterFree, 2);
    EXPECT_EQ(s.unknownHandles, 3);
    EXPECT_EQ(s.live, 0);
    EXPECT_EQ(s.lockedNow, 0);
}

TEST(HandleLedger, FailsTheArmedAllocationAndLock) {
    HandleLedger ledger;
    // arm(2) lets one allocation through, fails the second and is then spent.
    ledger.allocationFault().arm(2);
    PF_Handle first = ledger.newHandle(4);
    PF_Handle second = ledger.newHandle(4);
    PF_Handle third = ledger.newHandle(4);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(third, nullptr);

    // With andAfter set the fault keeps failing until disarm.
    ledger.allocationFault().arm(1, /*andAfter=*/true);
    EXPECT_EQ(ledger.newHandle(4), nullptr);
    EXPECT_EQ(ledger.newHandle(4), nullptr);
    ledger.allocationFault().disarm();
    PF_Handle fourth = ledger.newHandle(4);
    EXPECT_NE(fourth, nullptr);
    // Refused for its size with no fault armed. It is the fourth failed allocation: one from the
    // first fault, two from the lasting one, and this.
    EXPECT_EQ(ledger.newHandle(HandleLedger::kMaxHandleBytes + 1), nullptr);

    ledger.lockFault().arm(1);
    // A failed lock adds no lock, so the single unlock below balances the successful one.
    EXPECT_EQ(ledger.lock(first), nullptr);
    EXPECT_NE(ledger.lock(first), nullptr);
    ledger.unlock(first);

    const HandleStats s = ledger.stats();
    EXPECT_EQ(s.failedAllocations, 4);
    EXPECT_EQ(s.failedLocks, 1);
    EXPECT_EQ(s.live, 3);
    for (PF_Handle h : {first, third, fourth})
        ledger.dispose(h);
    EXPECT_EQ(ledger.stats().live, 0);
}

TEST(HandleLedger, ResizeKeepsTheBytes) {
    HandleLedger ledger;
    PF_Handle h = ledger.makeHandle({1, 2, 3, 4});
    // resize takes the address of the handle, so the caller has to go on with the value left in h.
    ASSERT_EQ(ledger.resize(6, &h), PF_Err_NONE);
    EXPECT_EQ(ledger.size(h), 6u);
    EXPECT_EQ(ledger.bytes(h)[3], 4);
    // Shrinking cuts bytes from the end, and liveBytes follows the new size, from 6 to 2.
    ASSERT_EQ(ledger.resize(2, &h), PF_Err_NONE);
    EXPECT_EQ(ledger.bytes(h), (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(ledger.stats().liveBytes, 2);
    ledger.dispose(h);
}

}  // namespace
}  // namespace testhost
