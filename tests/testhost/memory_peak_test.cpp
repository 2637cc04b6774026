// The module's host memory and its peak: handles and worlds counted together,
// the busiest moment kept until the next reset.
#include <gtest/gtest.h>

#include "host.h"
#include "suite_handler.h"

namespace testhost {
namespace {

TEST(MemoryPeak, KeepsTheBusiestSumOfHandlesAndWorldsUntilReset) {
    Host host;
    PF_InData in = host.makeInData();
    AEGP_SuiteHandler suites(host.basicSuite());
    const PF_WorldSuite2* worlds = suites.WorldSuite2();
    const PF_HandleSuite2* handles = suites.HandleSuite2();

    PF_EffectWorld world{};
    ASSERT_EQ(worlds->PF_NewWorld(in.effect_ref, 10, 4, 0, PF_PixelFormat_ARGB64, &world), PF_Err_NONE);
    const int64_t worldBytes = int64_t{world.rowbytes} * 4;
    EXPECT_GE(worldBytes, 10 * 8 * 4);
    PF_Handle h = handles->host_new_handle(1000);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(handles->host_resize_handle(1500, &h), PF_Err_NONE);
    EXPECT_EQ(host.memory().now().total(), worldBytes + 1500);

    // A world the host never made, and the module's worlds shrunk after making: the record counts.
    PF_EffectWorld foreign{};
    EXPECT_NE(worlds->PF_DisposeWorld(in.effect_ref, &foreign), PF_Err_NONE);
    world.height = 1;
    ASSERT_EQ(worlds->PF_DisposeWorld(in.effect_ref, &world), PF_Err_NONE);
    EXPECT_EQ(host.memory().now().worldBytes, 0);
    EXPECT_EQ(host.memory().now().handleBytes, 1500);

    const MemoryUse peak = host.memory().peak();
    EXPECT_EQ(peak.worldBytes, worldBytes);
    EXPECT_EQ(peak.handleBytes, 1500);

    handles->host_dispose_handle(h);
    host.memory().resetPeak();
    EXPECT_EQ(host.memory().peak().total(), 0);
}

}  // namespace
}  // namespace testhost
