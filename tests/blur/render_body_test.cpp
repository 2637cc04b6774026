// The filter's render body picks the pipeline by the context's pixel format.
#include <gtest/gtest.h>

#include "blur/custom_filter.h"
#include "blur_test_support.h"
#include "framework/suite_cache.h"
#include "render_cases.h"

namespace blur::test {
namespace {

TEST(RenderBody, PicksThePipelineOfTheFormatAnd514ForAnyOther) {
    testhost::Host host(hostWithThreads(2));
    framework::createSuiteCache(host.basicSuite());
    PF_InData in = host.makeInData();
    CustomFilter filter;
    for (const PF_PixelFormat format :
         {PF_PixelFormat_ARGB32, PF_PixelFormat_ARGB64, PF_PixelFormat_ARGB128}) {
        // The world's depth must match the format passed with it, so it is derived from it: ARGB32
        // gives 8, ARGB64 16, ARGB128 32.
        const int depth = format == PF_PixelFormat_ARGB32 ? 8 : format == PF_PixelFormat_ARGB64 ? 16 : 32;
        testhost::World input(7, 5, depth), output(7, 5, depth);
        input.fill(1.0f, 0.5f, 0.25f, 0.125f);
        framework::RenderContext c = defaultValues();
        allAmountsZero(c);  // no work: the host copies the input
        c.inData = &in;
        c.inputWorld = input.get();
        c.outputWorld = output.get();
        c.pixelFormat = format;
        EXPECT_EQ(filter.renderBody(&c), PF_Err_NONE) << depth;
        EXPECT_TRUE(output.samePixels(input)) << depth;
    }
    // These values keep the default green 5 and blue 15, so a format that was let through would
    // have a blur to run, not just a copy.
    testhost::World input(7, 5, 16), output(7, 5, 16);
    framework::RenderContext c = defaultValues();
    c.inData = &in;
    c.inputWorld = input.get();
    c.outputWorld = output.get();
    for (const PF_PixelFormat format :
         {PF_PixelFormat(PF_PixelFormat_INVALID), PF_PixelFormat(0), PF_PixelFormat(0x12345678)}) {
        c.pixelFormat = format;
        EXPECT_EQ(filter.renderBody(&c), PF_Err_UNRECOGNIZED_PARAM_TYPE);
    }
    // Counts over both loops: the three copies need no world, and a refused format ends the call
    // before one is made.
    EXPECT_EQ(host.worlds().stats().made, 0);
    // Released before the check, so that the suites held by the cache are given back and the
    // host's count can balance.
    framework::releaseSuiteCache();
    EXPECT_TRUE(host.suites().balanced());
}

}  // namespace
}  // namespace blur::test
