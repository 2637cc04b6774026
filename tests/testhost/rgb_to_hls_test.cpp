// RGBtoHLS in 16.16 fixed point: hue in degrees, lightness and saturation 0..1.
#include <gtest/gtest.h>

#include "color_hls.h"
#include "host.h"

namespace testhost {
namespace {

// Checks rgbToHls in three ways: exact results for chosen colours, a coarse sweep of the colour
// cube that converts back through hlsToRgb, and the same conversion reached through the host's
// callback table. Expected values are multiples of kOne, which is 1.0, so 120 degrees is 120 *
// kOne. The table pins rounding and the choice of formula; the sweep guards range and
// reversibility.
constexpr PF_Fixed kOne = 65536;

TEST(RgbToHls, KnownColours) {
    struct Case {
        A_u_char r, g, b;
        PF_Fixed h, l, s;
    };
    // Results are compared exactly, so rounding matters. For 255,0,42 the hue is 360 - 60 * 42 /
    // 255 = 350.1176, and .1176 * 65536 gives 7710. For 64,32,32 the saturation is 32 / 96, which
    // gives 21845.
    const Case cases[] = {
        {255, 0, 0, 0, kOne / 2, kOne},                   // red
        {0, 255, 0, 120 * kOne, kOne / 2, kOne},          // green
        {0, 0, 255, 240 * kOne, kOne / 2, kOne},          // blue
        {255, 0, 255, 300 * kOne, kOne / 2, kOne},        // magenta: hue wraps below 360
        {255, 255, 255, 0, kOne, 0},                      // white
        {0, 0, 0, 0, 0, 0},                               // black
        {128, 128, 128, 0, 32897, 0},                     // grey: round(256 * 65536 / 510)
        {255, 0, 42, 350 * kOne + 7710, kOne / 2, kOne},  // hue just below 360
        {255, 128, 128, 0, 49216, kOne},                  // light red: s uses 510 - sum
        {64, 32, 32, 0, 12336, 21845},                    // dark red: s uses the sum
    };
    for (const Case& c : cases) {
        PF_Pixel p{255, c.r, c.g, c.b};
        PF_HLS_Pixel hls;
        rgbToHls(p, hls);
        EXPECT_EQ(hls[0], c.h) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(hls[1], c.l) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(hls[2], c.s) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

TEST(RgbToHls, StaysInRangeAndRoundTrips) {
    for (int r = 0; r < 256; r += 5) {
        for (int g = 0; g < 256; g += 7) {
            for (int b = 0; b < 256; b += 11) {
                PF_Pixel p{0, static_cast<A_u_char>(r), static_cast<A_u_char>(g), static_cast<A_u_char>(b)};
                PF_HLS_Pixel hls;
                rgbToHls(p, hls);
                ASSERT_GE(hls[0], 0);
                // The upper bound is strict for hue because 360 degrees must come out as 0, while
                // lightness and saturation may reach 1.0.
                ASSERT_LT(hls[0], 360 * kOne);
                ASSERT_GE(hls[1], 0);
                ASSERT_LE(hls[1], kOne);
                ASSERT_GE(hls[2], 0);
                ASSERT_LE(hls[2], kOne);
                PF_Pixel back;
                hlsToRgb(hls, back);
                // Rounding on the way there and back may move a channel by one step.
                EXPECT_NEAR(back.red, r, 1);
                EXPECT_NEAR(back.green, g, 1);
                EXPECT_NEAR(back.blue, b, 1);
            }
        }
    }
}

TEST(RgbToHls, TheCallbackConvertsAndCanFail) {
    Host host;
    PF_Pixel red{0, 255, 0, 0};
    // Starting at -1, a value no conversion gives, shows that the callback really wrote the
    // result.
    PF_HLS_Pixel hls = {-1, -1, -1};
    PF_UtilCallbacks* u = host.utilCallbacks();
    ASSERT_EQ(u->colorCB.RGBtoHLS(host.effectRef(), &red, hls), PF_Err_NONE);
    EXPECT_EQ(hls[1], kOne / 2);
    EXPECT_EQ(u->colorCB.RGBtoHLS(nullptr, &red, hls), PF_Err_BAD_CALLBACK_PARAM);
    // Armed after the earlier calls, so the next conversion takes the fault and returns its code,
    // 7.
    host.faults().rgbToHls.armWith(1, 7);
    EXPECT_EQ(u->colorCB.RGBtoHLS(host.effectRef(), &red, hls), 7);
}

}  // namespace
}  // namespace testhost
