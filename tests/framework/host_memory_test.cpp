// Host memory through the stand-in host's Handle Suite: blocks, failures, the
// limit, the state without a suite cache, and many threads at once.
#include "framework/host_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "framework/error_list.h"
#include "testhost.h"

namespace {

using framework::hostAllocate;
using framework::hostAllocateNoThrow;
using framework::hostFree;

// Checks the host memory functions against a host that counts handles, locks and suite
// acquisitions. The fixture creates the suite cache, binds an error list to the test's thread, and
// at the end requires balanced suites and no misuse of handles. Tests arm faults in the host to
// make a chosen allocation or lock fail, then compare three things: what the caller got, which
// codes were recorded, and how many handles are still live. The helper here turns the recorded
// codes into a vector, cut to the count that copy returns, so that they compare in one step.
std::vector<PF_Err> codes(const framework::ErrorList& list) {
    std::vector<PF_Err> out(framework::ErrorList::kCapacity);
    out.resize(list.copy(out.data()));
    return out;
}

// The handle is stored kHostBlockHeader bytes before the block. It is copied out bytewise, and has
// to be read before the block is freed.
PF_Handle handleOf(void* block) {
    PF_Handle h;
    std::memcpy(&h, static_cast<unsigned char*>(block) - framework::kHostBlockHeader, sizeof h);
    return h;
}

int64_t misuse(const testhost::HandleStats& s) {
    return s.doubleFrees + s.unknownHandles + s.unbalancedUnlocks + s.disposedWhileLocked + s.useAfterFree;
}

class HostMemoryTest : public ::testing::Test {
  protected:
    // The settings parameter lets a derived fixture take a suite away before the host is built.
    // The cache comes after, since it is made from the host's basic suite.
    explicit HostMemoryTest(testhost::HostSettings settings = {}) : host(std::move(settings)) {
        framework::createSuiteCache(host.basicSuite());
    }
    // The cache must be released before the check, because the suites it acquired count as
    // outstanding until then.
    ~HostMemoryTest() override {
        framework::releaseSuiteCache();
        EXPECT_TRUE(host.suites().balanced());
        EXPECT_EQ(misuse(host.handles().stats()), 0);
    }

    testhost::Host host;
    framework::ErrorList errors;
    // Declared after errors, so it is bound once the list exists and unbound before the list is
    // destroyed.
    framework::ErrorListScope bound{&errors};
};

TEST_F(HostMemoryTest, BlockIsALockedHandleOfTheRequestPlusItsHeader) {
    struct Case {
        std::size_t size, alignment, handleBytes, aligned;
    };
    // The handle holds the request and a 32-byte header, plus alignment - 1 bytes of slack when an
    // alignment is given. For 100 bytes at 64 that is 100 + 32 + 63 = 195, enough to move the
    // block up to the next multiple of 64.
    const Case cases[] = {
        {0, 0, 32, 16},  // size 0 still gets a block of its own
        {1, 0, 33, 16},
        {1000, 0, 1032, 16},
        {100, 64, 100 + 32 + 63, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " alignment " << c.alignment);
        void* block = hostAllocate(c.size, c.alignment);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.aligned, 0u);
        const PF_Handle h = handleOf(block);
        EXPECT_TRUE(host.handles().isLive(h));
        EXPECT_EQ(host.handles().lockCount(h), 1);
        EXPECT_EQ(host.handles().size(h), c.handleBytes);
        std::memset(block, 0x5A, c.size);
        EXPECT_EQ(host.handles().stats().live, 1);
        hostFree(block);
        EXPECT_EQ(host.handles().stats().live, 0);
    }
    EXPECT_TRUE(codes(errors).empty());
    // Freeing null must do nothing; the misuse check in the fixture's destructor covers this call
    // too.
    hostFree(nullptr);
}

TEST_F(HostMemoryTest, AFailureRecordsOutOfMemoryAndLeavesNothing) {
    enum class Fault { none, handle, lock };
    struct Case {
        const char* name;
        Fault fault;
        std::size_t size, alignment;
    };
    // With its 32-byte header, a request of 2^31 - 33 bytes makes a handle of 2^31 - 1, the
    // largest signed 32-bit value. In the last case the size alone is below the limit, but 63
    // bytes of alignment slack take it 31 past.
    const Case cases[] = {
        {"no handle", Fault::handle, 64, 0},
        {"no lock", Fault::lock, 64, 0},
        {"above 2^31 - 33", Fault::none, framework::kMaxHostBlock + 1, 0},
        {"aligned beyond the limit", Fault::none, framework::kMaxHostBlock - 32, 64},
    };
    for (const Case& c : cases) {
        for (bool nothrow : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (nothrow ? " (nothrow)" : ""));
            // The list and the faults are shared by all rounds, so each round clears what the one
            // before left.
            errors.clear();
            host.handles().allocationFault().disarm();
            host.handles().lockFault().disarm();
            if (c.fault == Fault::handle) host.handles().allocationFault().arm(1);
            if (c.fault == Fault::lock) host.handles().lockFault().arm(1);
            // Oversized requests must never reach the host: any new would fail.
            if (c.fault == Fault::none) host.handles().allocationFault().arm(1, true);
            if (nothrow) {
                EXPECT_EQ(hostAllocateNoThrow(c.size, c.alignment), nullptr);
            } else {
                EXPECT_THROW(hostAllocate(c.size, c.alignment), std::bad_alloc);
            }
            // No call counted means that the size was refused before the host was asked.
            if (c.fault == Fault::none) {
                EXPECT_EQ(host.handles().allocationFault().calls(), 0);
            }
            EXPECT_EQ(codes(errors), std::vector<PF_Err>{PF_Err_OUT_OF_MEMORY});
            // In the lock case the host has already handed out a handle, so this also shows that
            // it was given back.
            EXPECT_EQ(host.handles().stats().live, 0);
        }
    }
    host.handles().allocationFault().disarm();
    // The largest request passes the limit check and reaches the host.
    host.handles().allocationFault().arm(1);
    // The armed fault makes the host refuse, so the test needs no real block of 2 GB. The one trip
    // below proves that the request got past the limit check.
    EXPECT_THROW(hostAllocate(framework::kMaxHostBlock), std::bad_alloc);
    EXPECT_EQ(host.handles().allocationFault().trips(), 1);
}

TEST_F(HostMemoryTest, WithoutTheSuiteCacheNothingReachesTheHost) {
    void* kept = hostAllocate(16);
    framework::releaseSuiteCache();

    EXPECT_THROW(hostAllocate(16), std::bad_alloc);
    // Without the cache the throwing form records nothing, while the nothrow form records out of
    // memory.
    EXPECT_TRUE(codes(errors).empty());
    EXPECT_EQ(hostAllocateNoThrow(16), nullptr);
    EXPECT_EQ(codes(errors), std::vector<PF_Err>{PF_Err_OUT_OF_MEMORY});
    EXPECT_EQ(framework::newIfStarted<int>(5), nullptr);
    // A block that outlives the cache is left to the host.
    hostFree(kept);
    // One live block and one allocation in total: the free above left the block alone, and the
    // failed requests never reached the host.
    EXPECT_EQ(host.handles().stats().live, 1);
    EXPECT_EQ(host.handles().stats().allocations, 1);

    // With a cache again, the kept block can really be freed, and the fixture's destructor has one
    // to release.
    framework::createSuiteCache(host.basicSuite());
    int* made = framework::newIfStarted<int>(5);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(*made, 5);
    delete made;
    hostFree(kept);
    EXPECT_EQ(host.handles().stats().live, 0);
}

testhost::HostSettings withoutHandleSuite() {
    testhost::HostSettings s;
    s.removeSuite(kPFHandleSuite, kPFHandleSuiteVersion2);
    return s;
}

class NoHandleSuiteTest : public HostMemoryTest {
  protected:
    NoHandleSuiteTest() : HostMemoryTest(withoutHandleSuite()) {}
};

TEST_F(NoHandleSuiteTest, AllocationThrowsTheBadCallbackLongAndFreeLeavesTheBlock) {
    // The exception is a plain A_long, caught here to check its value; a std::bad_alloc would
    // escape this handler and fail the test.
    try {
        hostAllocate(8);
        ADD_FAILURE() << "no exception";
    } catch (A_long code) {
        EXPECT_EQ(code, PF_Err_BAD_CALLBACK_PARAM);
    }
    EXPECT_EQ(hostAllocateNoThrow(8), nullptr);
    // A single code, so the throwing call before it recorded nothing.
    EXPECT_EQ(codes(errors), std::vector<PF_Err>{PF_Err_OUT_OF_MEMORY});
    // A block whose header names some handle: never touched without the suite.
    alignas(16) unsigned char fake[64] = {1};
    // The pointer lies one header into the array, so the bytes read as its handle would be the
    // made-up ones at the start of fake.
    EXPECT_NO_THROW(hostFree(fake + framework::kHostBlockHeader));
    EXPECT_EQ(host.handles().stats().unknownHandles, 0);
}

TEST_F(HostMemoryTest, ManyThreadsAllocateAndFreeAtOnce) {
    // The threads make 8 * 200 = 1600 requests, so the armed lock call is sure to come.
    host.handles().lockFault().arm(97);  // one failure among them, on some thread
    constexpr int kThreads = 8;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // The fixture's scope covers the thread that built it, so each worker binds the same
            // list for itself; otherwise a failure here would not be recorded.
            framework::ErrorListScope scope(&errors);
            std::vector<void*> held;
            for (int i = 0; i < 200; ++i) {
                // Sizes run from 0 to 392 bytes in steps of 8, and every third request asks for
                // 32-byte alignment.
                void* block = hostAllocateNoThrow(static_cast<std::size_t>(i % 50) * 8, i % 3 ? 0 : 32);
                if (!block) {
                    ++failures[t];
                    continue;
                }
                std::memset(block, t, static_cast<std::size_t>(i % 50) * 8);
                held.push_back(block);
                // Each thread keeps up to 10 blocks and frees the oldest, so frees and allocations
                // of different threads interleave.
                if (held.size() > 10) {
                    hostFree(held.front());
                    held.erase(held.begin());
                }
            }
            for (void* block : held)
                hostFree(block);
        });
    }
    for (auto& t : threads)
        t.join();
    int failed = 0;
    for (int f : failures)
        failed += f;
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(codes(errors), std::vector<PF_Err>{PF_Err_OUT_OF_MEMORY});
    EXPECT_EQ(host.handles().stats().live, 0);
    // The Handle Suite was acquired once, by whichever thread came first.
    EXPECT_EQ(host.suites().acquires(kPFHandleSuite, kPFHandleSuiteVersion2), 1);
}

}  // namespace
