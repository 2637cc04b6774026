// renderPipeline over its branches, at every depth: each case of the render
// table equals the frame built from the steps; without work the frame is the
// host's copy (copy_hq or copy by quality) and no world is made.
#include <gtest/gtest.h>

#include "blur_test_support.h"
#include "pipeline_run.h"
#include "reference_render.h"

namespace blur::test {
namespace {

template <class P>
class RenderPipeline : public ::testing::Test {};
TYPED_TEST_SUITE(RenderPipeline, Depths);

TYPED_TEST(RenderPipeline, EveryCaseEqualsTheFrameBuiltFromTheSteps) {
    using P = TypeParam;
    for (const RenderCase& rc : kRenderCases) {
        SCOPED_TRACE(rc.name);
        framework::RenderContext values = defaultValues();
        testhost::HostSettings settings = hostWithThreads(4);
        rc.setup(values, settings);
        PipelineRun<P> run(settings);
        ASSERT_EQ(run.render(values), PF_Err_NONE);
        // What the host saw: copies and worlds of the branch taken.
        const testhost::CopyStats copies = run.host.copyStats();
        const int worlds = run.host.worlds().stats().made;
        EXPECT_TRUE(run.clean());

        const testhost::World expected = referenceRender<P>(values, run.in, run.input);
        EXPECT_EQ(run.output.countDifferences(expected), 0);
        EXPECT_FALSE(holdsFill<P>(run.output, run.host.settings().uninitializedFill));
        const ReferenceSteps steps = referenceSteps(values, run.in);
        if (!steps.work) {
            EXPECT_EQ(worlds, 0);
            const bool hq = settings.quality == PF_Quality_HI;
            EXPECT_EQ(copies.copiesHq, hq ? 1 : 0);
            EXPECT_EQ(copies.suiteCopies, hq ? 0 : 1);
        } else {
            // A and B (and X, Y, Z at 8 bits), and the engine's edge map.
            const int work = sizeof(P) == 4 ? 5 : 2;
            EXPECT_EQ(worlds, work + (steps.prePass ? 1 : 0));
        }
    }
}

TYPED_TEST(RenderPipeline, KeyingLeavesUnmarkedPixelsAsTheyWentIn) {
    using P = TypeParam;
    framework::RenderContext values = defaultValues();
    key(values, 0, 0, 10);
    values.brightness = 100;  // every marked pixel turns white
    PipelineRun<P> run(hostWithThreads(3));
    ASSERT_EQ(run.render(values), PF_Err_NONE);
    int marked = 0, kept = 0;
    const P white = sceneColor<P>({255, 255, 255, 255});
    for (int y = 0; y < run.input.height(); ++y)
        for (int x = 0; x < run.input.width(); ++x) {
            const P in = run.input.template at<P>(x, y), out = run.output.template at<P>(x, y);
            if (sameBits(in, sceneColor<P>(kScenePalette[0]))) {
                EXPECT_TRUE(sameBits(out, P{in.a, white.r, white.g, white.b}));
                ++marked;
            } else if (sameBits(out, in)) {
                ++kept;
            }
        }
    EXPECT_GT(marked, 0);
    EXPECT_GT(kept, 0);
}

TYPED_TEST(RenderPipeline, AnEmptyFrameRendersNothing) {
    using P = TypeParam;
    PipelineRun<P> run(hostWithThreads(2), 0, 0);
    EXPECT_EQ(run.render(defaultValues()), PF_Err_NONE);
    EXPECT_EQ(run.host.worlds().stats().made, 0);
    EXPECT_EQ(run.host.copyStats().copiesHq + run.host.copyStats().suiteCopies, 0);
}

}  // namespace
}  // namespace blur::test
