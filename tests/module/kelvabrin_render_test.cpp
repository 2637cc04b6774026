// Kelvabrin renders through its own entry point, by RENDER and by smart
// rendering, at every depth: each case of the pipeline's render table equals
// the pipeline called in this process with the same values. A failing host
// allocation or lock at any point of a render ends it without a crash or a
// leak.
#include <gtest/gtest.h>

#include <string>

#include "aa_module_session.h"
#include "blur/render_pipeline.h"
#include "framework/suite_cache.h"
#include "render_cases.h"
#include "test_pixels.h"

namespace {

using namespace aatest;
using namespace blur::test;

// Every parameter of the module set to the context's value.
void setAll(testhost::Session& s, const framework::RenderContext& c) {
    s.setParam("Blur Type", c.blurType);
    s.setParam("Blur Amount", c.blurAmount);
    s.setParam("Blur Repeat Num", c.repeatNum);
    s.setParam("Blur Aspect", c.blurAspect);
    s.setParam("Brightness", c.brightness);
    s.setParam("R", c.amountR);
    s.setParam("G", c.amountG);
    s.setParam("B", c.amountB);
    s.setCheckbox("Auto Alpha", c.autoAlpha != 0);
    s.setParam("A", c.amountA);
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        s.setCheckbox(n + " : Enable", c.keys[k].enable != 0);
        s.setColor(n + " : Color", c.keys[k].color.red, c.keys[k].color.green, c.keys[k].color.blue);
        s.setParam(n + " : Color Range", c.keys[k].range);
    }
    s.setParam("Mode", c.mode);
    s.setCheckbox("Invert", c.invert != 0);
    s.setCheckbox("Keep Division", c.keepDivision != 0);
}

// The pipeline of this process (not the module's) on the same host.
template <class P>
testhost::World pipelineFrame(testhost::Host& host, framework::RenderContext values, testhost::World& input) {
    testhost::World output(input.width(), input.height(), input.depth());
    PF_InData in = host.makeInData();
    framework::createSuiteCache(host.basicSuite());
    values.inData = &in;
    values.inputWorld = input.get();
    values.outputWorld = output.get();
    values.pixelFormat = input.format();
    const PF_Err err = blur::renderPipeline<P>(&values);
    framework::releaseSuiteCache();
    EXPECT_EQ(err, kNone);
    return output;
}

template <class P>
void renderEveryCase(ModuleCopy& copy) {
    for (const RenderCase& rc : kRenderCases) {
        SCOPED_TRACE(rc.name);
        framework::RenderContext values = defaultValues();
        testhost::HostSettings settings;
        settings.threads = 4;
        rc.setup(values, settings);
        Instance fx(copy, settings);
        ASSERT_EQ(fx.session.setUp(), kNone);
        setAll(fx.session, values);
        testhost::World input(23, 17, depthOf<P>());
        fillScene<P>(input, 5);
        testhost::World rendered(23, 17, depthOf<P>()), smart(23, 17, depthOf<P>());
        EXPECT_EQ(fx.session.render(input, rendered), kNone);
        EXPECT_EQ(fx.session.smartRender(input, smart).error(), kNone);
        const testhost::World expected = pipelineFrame<P>(fx.host, values, input);
        EXPECT_EQ(rendered.countDifferences(expected), 0);
        EXPECT_EQ(smart.countDifferences(expected), 0);
        EXPECT_EQ(fx.session.tearDown(), kNone);
        EXPECT_EQ(fx.host.handles().stats().live, 0);
        EXPECT_EQ(fx.host.worlds().stats().live, 0);
        EXPECT_TRUE(fx.host.suites().balanced());
    }
}

TEST_F(ModuleTest, KelvabrinRendersEveryCaseAsThePipelineAt8Bits) {
    renderEveryCase<aa::Pixel8>(copy);
}
TEST_F(ModuleTest, KelvabrinRendersEveryCaseAsThePipelineAt16Bits) {
    renderEveryCase<aa::Pixel16>(copy);
}
TEST_F(ModuleTest, KelvabrinRendersEveryCaseAsThePipelineInFloat) {
    renderEveryCase<aa::PixelF32>(copy);
}

// Keying, the pre-pass, brightness, the blur and Extract: every stage allocates.
framework::RenderContext busyValues() {
    framework::RenderContext c = defaultValues();
    c.blurAmount = 1;
    key(c, 0, 0, 10);
    c.brightness = 50;
    c.mode = 2;
    return c;
}

TEST_F(ModuleTest, KelvabrinSurvivesEveryFailedAllocationAndLockOfARender) {
    for (const bool lockFault : {false, true}) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(::testing::Message() << (lockFault ? "lock " : "allocation ") << n);
            testhost::HostSettings settings;
            settings.threads = 3;
            Instance fx(copy, settings);
            ASSERT_EQ(fx.session.setUp(), kNone);
            setAll(fx.session, busyValues());
            testhost::World input(13, 9, 16), output(13, 9, 16);
            fillScene<aa::Pixel16>(input, 3);
            const int64_t liveBefore = fx.host.handles().stats().live;
            testhost::FaultTrigger& trigger =
                lockFault ? fx.host.handles().lockFault() : fx.host.handles().allocationFault();
            trigger.arm(n);
            const PF_Err err = fx.session.render(input, output);
            const bool tripped = trigger.trips() > 0;
            trigger.disarm();
            // Out of memory: 4 where a pass caught it, 512 where it left the
            // render as an exception; a lock the host refuses ends it too.
            if (tripped) {
                EXPECT_TRUE(err == kOutOfMemory || err == kDamaged) << err;
            } else {
                EXPECT_EQ(err, kNone);
            }
            EXPECT_EQ(fx.host.handles().stats().live, liveBefore);
            EXPECT_EQ(fx.host.worlds().stats().live, 0);
            EXPECT_EQ(fx.session.tearDown(), kNone);
            const testhost::HandleStats h = fx.host.handles().stats();
            EXPECT_EQ(h.live, 0);
            EXPECT_EQ(h.doubleFrees + h.unknownHandles + h.unbalancedUnlocks + h.useAfterFree, 0);
            EXPECT_TRUE(fx.host.suites().balanced());
            if (!tripped) break;
        }
    }
}

}  // namespace
