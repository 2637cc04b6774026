// The entry point with the test effect, natively: start-up, teardown, the
// pre-render delete function and the per-command error lists under several
// host threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "framework/render_context.h"
#include "framework/state_guard.h"
#include "test_effect/first_render_threads.h"
#include "test_effect/test_effect.h"
#include "testhost.h"

// Drives the effect through its C entry point from several threads, with a testhost::Session per
// thread over one shared host. The tests check that start-up happens once, that teardown can run
// between renders, and that a failure reaches the command that recorded it. Counters and switches
// in the test effect's control object are shared by all of these tests. The last test takes the
// state lock directly, without a host.
extern "C" PF_Err EntryPointFunc(PF_Cmd, PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, void*);

namespace {

// The counts run on from test to test, so a test reads them first and compares differences.
fwtest::TestEffectControl& fx = fwtest::control();

// Starts every thread at once and waits for all of them.
template <class Body>
void runThreads(int count, Body body) {
    // A spinning barrier: each thread counts itself in and yields until the count is 0, so the
    // bodies overlap instead of running one after another. It must start at the number of threads
    // made below, or they would wait forever.
    std::atomic<int> waiting{count};
    std::vector<std::thread> threads;
    for (int t = 0; t < count; ++t) {
        threads.emplace_back([&, t] {
            waiting.fetch_sub(1);
            while (waiting.load() > 0)
                std::this_thread::yield();
            body(t);
        });
    }
    for (auto& t : threads)
        t.join();
}

class EntryPointTest : public ::testing::Test {
  protected:
    // The host member is still alive in the destructor body, so a last teardown can run through it
    // before filters made and deleted are compared.
    ~EntryPointTest() override {
        testhost::Session last(host, EntryPointFunc);
        last.globalSetdown();
        EXPECT_EQ(fx.filtersMade.load(), fx.filtersDeleted.load());
        EXPECT_TRUE(host.suites().balanced());
    }

    testhost::Host host;
};

TEST_F(EntryPointTest, ConcurrentFirstCommandsStartTheModuleOnce) {
    const int made = fx.filtersMade.load();
    const int defined = fx.defineParamsCalls.load();
    const int bodies = fx.slotCalls[fwtest::kSlotRenderBody].load();
    // Starts at -1, so a thread that stored no result would show up as a mismatch.
    std::vector<PF_Err> results(8, -1);
    runThreads(8, [&](int t) {
        testhost::Session session(host, EntryPointFunc);
        testhost::World in(8, 8, 8), out(8, 8, 8);
        results[t] = session.render(in, out);
    });
    EXPECT_EQ(results, std::vector<PF_Err>(8, PF_Err_NONE));
    EXPECT_EQ(fx.filtersMade.load() - made, 1);
    EXPECT_EQ(fx.defineParamsCalls.load() - defined, 1);
    EXPECT_EQ(fx.slotCalls[fwtest::kSlotRenderBody].load() - bodies, 8);
}

TEST_F(EntryPointTest, TeardownNeverRacesWithCommands) {
    std::atomic<int> failures{0};
    runThreads(6, [&](int t) {
        testhost::Session session(host, EntryPointFunc);
        testhost::World in(4, 4, 8), out(4, 4, 8);
        for (int i = 0; i < 150; ++i) {
            PF_Err err = PF_Err_NONE;
            if (t == 0) {
                err = session.globalSetdown();  // a teardown, or a start-up and a teardown
            } else if (t == 1) {
                // Ownership of the new context passes to the delete function, which here competes
                // with the teardowns of thread 0. The err of this thread stays PF_Err_NONE.
                framework::deleteRenderContext(new framework::RenderContext);
            } else {
                err = session.render(in, out);
            }
            if (err) failures.fetch_add(1);
        }
    });
    EXPECT_EQ(failures.load(), 0);
}

TEST_F(EntryPointTest, EachCommandReportsOnlyItsOwnPendingFailure) {
    // Renders at time 1 record 4 and answer 0, renders at time 0 record
    // nothing: with one list for all commands answers would cross.
    fx.body = {.pushedError = PF_Err_OUT_OF_MEMORY, .pushAtTime = 1};
    // One int per thread, so each thread writes its own element and needs no atomic.
    std::vector<int> wrong(6, 0);
    runThreads(6, [&](int t) {
        testhost::Session session(host, EntryPointFunc);
        // Threads 1, 3 and 5 render at time 1 and expect the error; 0, 2 and 4 render at time 0
        // and expect none.
        session.setInDataHook([t](PF_Cmd, PF_InData& in) { in.current_time = t % 2; });
        testhost::World in(4, 4, 8), out(4, 4, 8);
        for (int i = 0; i < 200; ++i) {
            if (session.render(in, out) != (t % 2 ? PF_Err_OUT_OF_MEMORY : PF_Err_NONE)) ++wrong[t];
        }
    });
    // Reset after the join, when no render can still be reading it.
    fx.body = {};
    EXPECT_EQ(wrong, std::vector<int>(6, 0));
}

TEST_F(EntryPointTest, ThreadsWhoseFirstCommandIsARenderSeeWhatSerialRendersSee) {
    fx.withParams = true;
    fwtest::expectThreadsSeeWhatSerialRendersSee(host, EntryPointFunc, fx);
    fx.withParams = false;
}

TEST(StateGuardTest, TheDeleteFunctionWaitsWhileTheStateIsHeldAlone) {
    // Held by pointer so that the lock can be released in the middle of the test.
    auto teardown = std::make_unique<framework::ExclusiveStateLock>();
    std::atomic<bool> deleted{false};
    std::thread host([&] {
        framework::deleteRenderContext(new framework::RenderContext);
        deleted.store(true);
    });
    // While the delete waits for the lock the flag stays false however slowly the thread starts,
    // so a slow machine cannot fail this check.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(deleted.load());
    // Must come before the join: the thread is waiting for this lock, and joining first would
    // never return.
    teardown.reset();
    host.join();
    EXPECT_TRUE(deleted.load());
}

}  // namespace
