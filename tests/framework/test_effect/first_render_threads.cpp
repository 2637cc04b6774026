// The threaded first-render check on the test effect.
#include "test_effect/first_render_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "session.h"
#include "world.h"

namespace fwtest {

namespace {

constexpr int kThreads = 6;

A_long timeOf(int thread) {
    return 100 + thread;
}

struct Values {
    double amount;
    A_long repeat, type;
    int keep;
    bool operator==(const Values&) const = default;
};

Values valuesOf(const framework::RenderContext& c) {
    return {c.blurAmount, c.repeatNum, c.blurType, c.keepDivision};
}

}  // namespace

void expectThreadsSeeWhatSerialRendersSee(testhost::Host& host, PF_EntryPointFunc entry,
                                          TestEffectControl& effect) {
    {
        // The host keeps the parameters of this earlier life of the effect.
        testhost::Session session(host, entry);
        ASSERT_EQ(session.setUp(), PF_Err_NONE);
        for (int t = 0; t < kThreads; ++t) {
            session.params().setValueAt("Amount", timeOf(t), 1.5 * t);
            session.params().setValueAt("Repeat", timeOf(t), t + 1);
            session.params().setValueAt("Type", timeOf(t), 1 + t % 3);
            session.params().setValueAt("Keep", timeOf(t), t % 2);
        }
        ASSERT_EQ(session.tearDown(), PF_Err_NONE);
    }
    const int made = effect.filtersMade.load();
    effect.renderCount.store(0);

    std::atomic<int> waiting{kThreads};
    std::vector<PF_Err> results(kThreads, -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            testhost::Session session(host, entry);
            session.setInDataHook([t](PF_Cmd, PF_InData& in) { in.current_time = timeOf(t); });
            testhost::World in(5, 3, 8), out(5, 3, 8);
            waiting.fetch_sub(1);
            while (waiting.load() > 0)
                std::this_thread::yield();
            results[t] = session.render(in, out);
            if (results[t] == PF_Err_NONE) results[t] = session.smartRender(in, out).error();
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(results, std::vector<PF_Err>(kThreads, PF_Err_NONE));
    EXPECT_EQ(effect.filtersMade.load() - made, 1);  // one start-up for all of them
    ASSERT_EQ(effect.renderCount.load(), 2 * kThreads);
    std::multimap<A_long, Values> concurrent;
    for (int i = 0; i < 2 * kThreads; ++i)
        concurrent.emplace(effect.renders[i].time, valuesOf(effect.renders[i].context));

    std::map<A_long, Values> serial;
    for (int t = 0; t < kThreads; ++t) {
        testhost::Session session(host, entry);
        session.setInDataHook([t](PF_Cmd, PF_InData& in) { in.current_time = timeOf(t); });
        testhost::World in(5, 3, 8), out(5, 3, 8);
        effect.renderCount.store(0);
        ASSERT_EQ(session.render(in, out), PF_Err_NONE);
        serial[timeOf(t)] = valuesOf(effect.renders[0].context);
    }
    EXPECT_FALSE(serial[timeOf(0)] == serial[timeOf(1)]);
    for (const auto& [time, values] : concurrent)
        EXPECT_TRUE(values == serial[time]) << "frame " << time;

    testhost::Session last(host, entry);
    EXPECT_EQ(last.globalSetdown(), PF_Err_NONE);
    EXPECT_EQ(host.checkouts().stats().outstandingParams(), 0);
    EXPECT_EQ(host.checkouts().stats().outstandingLayerPixels(), 0);
}

}  // namespace fwtest
