// iterate_generic: every index exactly once, thread indices below the
// thread count, the lowest failing index's error, and the serial mode.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "host.h"

namespace testhost {
namespace {

// What the calls made through recordCall leave behind. The mutex guards the vectors; the two
// running counters are atomic because they change outside it. Size hits and fill failAt before the
// run starts, since the callback reads failAt without the lock.
struct Record {
    std::mutex mutex;
    std::vector<int> hits;       // calls per index
    std::vector<A_long> counts;  // the `iterations` each call saw
    std::vector<int> threadIndices;
    std::vector<std::thread::id> threads;
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<int> maxRunning{0};
    int failAt[3] = {-1, -1, -1};  // indices that answer 100 + index
};

// Callback that notes its arguments and thread in the Record behind refcon, then answers 100 + i
// for an index listed in failAt.
PF_Err recordCall(void* refcon, A_long threadIndex, A_long i, A_long iterations) {
    auto* r = static_cast<Record*>(refcon);
    const int now = ++r->running;
    int seen = r->maxRunning.load();
    // Raises the maximum without a lock. A failed exchange reloads seen: with now 2 and seen 1, if
    // another thread stores 3 first, seen becomes 3 and the loop ends without lowering it.
    while (now > seen && !r->maxRunning.compare_exchange_weak(seen, now)) {
    }
    // Holds the call open so that others can overlap with it; very short calls might finish one
    // after another and leave maxRunning at 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    {
        std::lock_guard<std::mutex> lock(r->mutex);
        // An index outside hits is not counted here but still lands in order, so a Record with
        // empty hits can also prove that no call was made.
        if (i >= 0 && i < static_cast<A_long>(r->hits.size())) ++r->hits[i];
        r->counts.push_back(iterations);
        r->threadIndices.push_back(threadIndex);
        r->threads.push_back(std::this_thread::get_id());
        r->order.push_back(i);
    }
    // Done before the error return, so that failing indices leave the running count too.
    --r->running;
    for (int f : r->failAt) {
        if (f == i) return 100 + i;
    }
    return PF_Err_NONE;
}

PF_Err iterate(Host& host, A_long iterations, Record& r) {
    return host.utilCallbacks()->iterate_generic(iterations, &r, recordCall);
}

TEST(IterateGeneric, OncePerProcessorRunsEachIndexOnceOnTheThreads) {
    HostSettings s;
    s.threads = 4;
    Host host(s);
    Record r;
    r.hits.assign(4, 0);
    // The special count stands for the host's thread setting, so four indices are expected and the
    // callback sees 4 as its iterations.
    ASSERT_EQ(iterate(host, PF_Iterations_ONCE_PER_PROCESSOR, r), PF_Err_NONE);
    EXPECT_EQ(r.hits, (std::vector<int>{1, 1, 1, 1}));
    for (A_long k : r.counts)
        EXPECT_EQ(k, 4);
    for (int t : r.threadIndices) {
        EXPECT_GE(t, 0);
        EXPECT_LT(t, 4);
    }
    EXPECT_GT(r.maxRunning.load(), 1) << "calls should overlap on the pool";
    EXPECT_EQ(host.iterateStats().lastCount, 4);
}

TEST(IterateGeneric, MoreIterationsThanThreadsAndRepeatedRuns) {
    HostSettings s;
    s.threads = 3;
    Host host(s);
    for (int run = 0; run < 20; ++run) {
        Record r;
        // 37 does not divide evenly by three threads, so the leftover index has to be handed out
        // as well.
        r.hits.assign(37, 0);
        ASSERT_EQ(iterate(host, 37, r), PF_Err_NONE);
        EXPECT_EQ(r.hits, std::vector<int>(37, 1)) << "run " << run;
        for (int t : r.threadIndices)
            EXPECT_LT(t, 3);
    }
    Record none;
    EXPECT_EQ(iterate(host, 0, none), PF_Err_NONE);
    EXPECT_TRUE(none.order.empty());
    // Twenty runs plus the empty one, which counts as a call though it ran nothing.
    EXPECT_EQ(host.iterateStats().calls, 21);
}

TEST(IterateGeneric, ReturnsTheErrorOfTheLowestFailingIndexAfterRunningAll) {
    HostSettings s;
    s.threads = 4;
    Host host(s);
    Record r;
    r.hits.assign(8, 0);
    r.failAt[0] = 6;
    r.failAt[1] = 2;
    // Indices 6 and 2 answer 106 and 102; index 2 is the lower, whichever of them finishes first.
    EXPECT_EQ(iterate(host, 8, r), 102);
    EXPECT_EQ(r.hits, std::vector<int>(8, 1));
    // Two indices failed, but they belong to one iterate call.
    EXPECT_EQ(host.iterateStats().failedCalls, 1);
}

TEST(IterateGeneric, TheArmedFaultAnswersBeforeAnyIterationRuns) {
    HostSettings s;
    s.threads = 3;
    Host host(s);
    Record r;
    r.hits.assign(5, 0);
    // Armed for the second call: the first passes, the second fails, and the third passes again.
    host.faults().iterateGeneric.arm(2);
    EXPECT_EQ(iterate(host, 5, r), PF_Err_NONE);
    EXPECT_EQ(iterate(host, 5, r), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(r.hits, std::vector<int>(5, 1)) << "the failed call ran iterations";
    EXPECT_EQ(iterate(host, 5, r), PF_Err_NONE);
    EXPECT_EQ(host.iterateStats().failedCalls, 1);
}

TEST(IterateGeneric, SerialModeRunsInOrderOnTheCallingThread) {
    HostSettings s;
    s.threads = 4;
    s.serialIterate = true;
    Host host(s);
    Record r;
    r.hits.assign(4, 0);
    ASSERT_EQ(iterate(host, PF_Iterations_ONCE_PER_PROCESSOR, r), PF_Err_NONE);
    // Calls add to order as they get the lock, so an exact sequence can be expected only when they
    // run serially.
    EXPECT_EQ(r.order, (std::vector<int>{0, 1, 2, 3}));
    for (A_long k : r.counts)
        EXPECT_EQ(k, 4) << "the count is still the thread count";
    for (auto id : r.threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(r.maxRunning.load(), 1);
}

// Shared by both callback levels; inner is atomic because inner calls may run on several threads.
struct Nested {
    Host* host;
    std::atomic<int> inner{0};
};

PF_Err innerCall(void* refcon, A_long, A_long, A_long) {
    ++static_cast<Nested*>(refcon)->inner;
    return PF_Err_NONE;
}

PF_Err outerCall(void* refcon, A_long, A_long, A_long) {
    auto* n = static_cast<Nested*>(refcon);
    return n->host->utilCallbacks()->iterate_generic(3, n, innerCall);
}

// Two threads can both be busy with outer calls, so an inner call that waited for a free one would
// never return.
TEST(IterateGeneric, ANestedCallRunsInsteadOfWaitingForThePool) {
    HostSettings s;
    s.threads = 2;
    Host host(s);
    Nested n{&host};
    ASSERT_EQ(host.utilCallbacks()->iterate_generic(4, &n, outerCall), PF_Err_NONE);
    // Four outer calls with three inner ones each.
    EXPECT_EQ(n.inner.load(), 12);
}

TEST(IterateGeneric, TheArmedFaultAnswersWithoutCallingBack) {
    HostSettings s;
    s.threads = 3;
    Host host(s);
    host.faults().iterateGeneric.armWith(2, PF_Err_OUT_OF_MEMORY);
    Record r;
    r.hits.assign(3, 0);
    EXPECT_EQ(iterate(host, PF_Iterations_ONCE_PER_PROCESSOR, r), PF_Err_NONE);
    EXPECT_EQ(iterate(host, PF_Iterations_ONCE_PER_PROCESSOR, r), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(iterate(host, PF_Iterations_ONCE_PER_PROCESSOR, r), PF_Err_NONE);
    // Three calls were made and the middle one ran nothing, which leaves two hits per index.
    EXPECT_EQ(r.hits, std::vector<int>(3, 2));
    EXPECT_EQ(host.faults().iterateGeneric.trips(), 1);
    EXPECT_EQ(host.iterateStats().failedCalls, 1);
}

TEST(IterateGeneric, RefusesBadArguments) {
    Host host;
    Record r;
    // PF_Iterations_ONCE_PER_PROCESSOR is accepted as a special count; other negative counts such
    // as -2 are not covered by it.
    EXPECT_EQ(iterate(host, -2, r), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(host.utilCallbacks()->iterate_generic(1, nullptr, nullptr), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_TRUE(r.order.empty());
}

}  // namespace
}  // namespace testhost
