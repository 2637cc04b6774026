// Renders on several host threads at once, each at a frame of its own whose
// parameter values differ: every render body sees exactly the values a
// serial render of that frame sees (run under TSan in the native-tsan build).
#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

#include "render_fixture.h"
#include "world.h"

namespace {

using testhost::World;

constexpr int kThreads = 6;
constexpr int kRendersPerThread = 4;

A_long frameTime(int thread) {
    return 10 * (thread + 1);
}

// The value fields of a context (what the parameters filled).
struct Values {
    A_long type, repeat;
    double amount, r;
    int autoBox;
    bool operator==(const Values&) const = default;
};

Values valuesOf(const framework::RenderContext& c) {
    return {c.blurType, c.repeatNum, c.blurAmount, c.amountR, c.autoAlpha};
}

class ConcurrentRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(fw.session.paramsSetup(), PF_Err_NONE);
        for (int t = 0; t < kThreads; ++t) {
            const A_long time = frameTime(t);
            fw.session.params().setValueAt("Type", time, 1 + t % 3);
            fw.session.params().setValueAt("Amount", time, 0.5 + t);
            fw.session.params().setValueAt("R", time, -1.25 * t);
            fw.session.params().setValueAt("Auto", time, t % 2);
            fw.session.params().setValueAt("Repeat", time, 1 + t);
        }
    }

    // One render (plain or smart) of the frame at time on a session of its own.
    static PF_Err renderAt(fwtest::FrameworkHost& fw, A_long time, bool smart) {
        testhost::Session session(fw.host, fwtest::filterEntry);
        session.setInDataHook([time](PF_Cmd, PF_InData& in) { in.current_time = time; });
        World in(5, 3, 8), out(5, 3, 8);
        return smart ? session.smartRender(in, out).error() : session.render(in, out);
    }

    // The values the body saw, by frame time.
    std::multimap<A_long, Values> seen() const {
        std::multimap<A_long, Values> byTime;
        for (const auto& call : fw.filter.calls())
            byTime.emplace(call.time, valuesOf(call.context));
        return byTime;
    }

    fwtest::FrameworkHost fw;
};

TEST_F(ConcurrentRenderTest, ThreadsRenderingAtOnceSeeWhatSerialRendersSee) {
    std::map<A_long, Values> serial;
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(renderAt(fw, frameTime(t), false), PF_Err_NONE);
        ASSERT_EQ(fw.filter.calls().size(), 1u);
        serial[frameTime(t)] = valuesOf(fw.filter.calls()[0].context);
        fw.filter.clearCalls();
    }
    ASSERT_NE(serial[frameTime(0)], serial[frameTime(1)]);

    std::vector<std::thread> threads;
    std::vector<PF_Err> errors(kThreads, PF_Err_NONE);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int n = 0; n < kRendersPerThread && errors[t] == PF_Err_NONE; ++n)
                errors[t] = renderAt(fw, frameTime(t), n % 2 == 1);
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(errors[t], PF_Err_NONE) << t;

    const auto byTime = seen();
    EXPECT_EQ(byTime.size(), static_cast<size_t>(kThreads * kRendersPerThread));
    for (const auto& [time, values] : byTime)
        EXPECT_TRUE(values == serial[time]) << "frame " << time;
    EXPECT_EQ(fw.host.checkouts().stats().outstandingParams(), 0);
    EXPECT_EQ(fw.host.checkouts().stats().outstandingLayerPixels(), 0);
}

}  // namespace
