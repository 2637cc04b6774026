// The render cases over the pipeline's branches, shared by the render tests
// and the golden digests: each starts from the parameters' defaults and
// changes the values (and host settings) its name tells.
#pragma once

#include "framework/render_context.h"
#include "host_settings.h"
#include "render_scene.h"

namespace blur::test {

// The built-in defaults of the 29 parameters.
inline framework::RenderContext defaultValues() {
    // Sets only the parameters; inData, the two worlds and pixelFormat are left for whoever calls
    // the render body.
    framework::RenderContext c;
    c.blurType = 2;
    c.blurAmount = 0;
    c.repeatNum = 3;
    c.blurAspect = 0;
    c.brightness = 0;
    c.amountR = 0;
    c.amountG = 5;
    c.amountB = 15;
    c.autoAlpha = 1;
    c.amountA = 0;
    // Each key starts disabled but already holds the colour of kScenePalette[0], which the test
    // scene draws from.
    for (framework::KeyColorSetting& k : c.keys)
        k = {.enable = 0, .color = {255, 3, 180, 245}, .range = 0};
    c.mode = 1;
    c.invert = 0;
    c.keepDivision = 1;
    return c;
}

// Overwrites all five amounts, so a case calls it first and then sets the one it wants. Auto
// alpha, brightness, keys and mode keep their values.
inline void allAmountsZero(framework::RenderContext& c) {
    c.blurAmount = c.amountA = c.amountR = c.amountG = c.amountB = 0;
}

// Neither index is checked: k must be a slot of c.keys and paletteIndex below kScenePaletteSize.
// The range goes in as given, which the hostile value cases use to pass -5 and NaN.
inline void key(framework::RenderContext& c, int k, int paletteIndex, double range) {
    c.keys[k].enable = 1;
    c.keys[k].color = kScenePalette[paletteIndex];
    c.keys[k].range = range;
}

// setup edits values that already hold the defaults. It has to run before the host is built,
// because the host takes its settings at construction.
struct RenderCase {
    const char* name;
    void (*setup)(framework::RenderContext&, testhost::HostSettings&);
};

using C = framework::RenderContext;
using S = testhost::HostSettings;

// With the other amounts at zero, the radius is the scaled blurAmount, rounded, plus 1, and the
// pre-pass runs for radius 2 to 15: amount 1 gives 2, 14 gives 15, and 15 gives 16, just past the
// end.
inline const RenderCase kRenderCases[] = {
    {"copy_hq", [](C& c, S&) { allAmountsZero(c); }},
    {"copy_lo",
     [](C& c, S& s) {
         allAmountsZero(c);
         s.quality = PF_Quality_LO;
     }},
    {"defaults", [](C&, S&) {}},
    {"pre_pass_at_2",
     [](C& c, S&) {
         allAmountsZero(c);
         c.blurAmount = 1;
     }},
    {"pre_pass_at_15",
     [](C& c, S&) {
         allAmountsZero(c);
         c.blurAmount = 14;
     }},
    {"none_at_16",
     [](C& c, S&) {
         allAmountsZero(c);
         c.blurAmount = 15;
     }},
    {"none_at_1_brightness_25",
     [](C& c, S&) {
         allAmountsZero(c);
         c.brightness = 25;
     }},
    {"key_one_pre_pass",
     [](C& c, S&) {
         allAmountsZero(c);
         c.blurAmount = 1;
         key(c, 0, 0, 10);
     }},
    {"keys_four_invert_brightness_50",
     [](C& c, S&) {
         key(c, 0, 1, 5);
         key(c, 1, 2, 8);
         key(c, 2, 4, 3);
         key(c, 3, 6, 12);
         c.invert = 1;
         c.brightness = 50;
         c.blurAmount = 2;
     }},
    {"key_extract_brightness_75",
     [](C& c, S&) {
         key(c, 1, 1, 6);
         c.mode = 2;
         c.brightness = 75;
         // No other case in this table turns keepDivision off or uses blurType 1, so both settings
         // are covered here alone.
         c.keepDivision = 0;
         c.blurType = 1;
     }},
    {"extract_without_keys",
     [](C& c, S&) {
         allAmountsZero(c);
         c.mode = 2;
     }},
    {"disable_all_ignores_keys_and_invert",
     [](C& c, S&) {
         key(c, 0, 0, 40);
         c.invert = 1;
         c.mode = 3;
         c.brightness = 50;
     }},
    {"auto_alpha_takes_the_largest",
     [](C& c, S&) {
         allAmountsZero(c);
         c.amountR = c.amountG = c.amountB = 5;
     }},
    {"auto_alpha_off",
     [](C& c, S&) {
         allAmountsZero(c);
         c.amountR = c.amountG = c.amountB = 5;
         // With auto alpha off, alpha keeps its own amount of 0, where the case before raises it
         // to 5.
         c.autoAlpha = 0;
     }},
    {"half_resolution_28",
     [](C& c, S& s) {
         allAmountsZero(c);
         c.blurAmount = 28;  // 14: radius 15, pre-pass
         s.downsampleX = s.downsampleY = {1, 2};
     }},
    {"half_resolution_29",
     [](C& c, S& s) {
         allAmountsZero(c);
         c.blurAmount = 29;  // 14.5 rounds to 15: radius 16, none
         s.downsampleX = s.downsampleY = {1, 2};
     }},
    {"half_and_quarter_56",
     [](C& c, S& s) {
         allAmountsZero(c);
         c.blurAmount = 56;  // the smaller factor, 1/4: 14, pre-pass
         s.downsampleX = {1, 2};
         s.downsampleY = {1, 4};
     }},
    {"half_and_quarter_58",
     [](C& c, S& s) {
         allAmountsZero(c);
         c.blurAmount = 58;  // 14.5 rounds to 15: none
         s.downsampleX = {1, 2};
         s.downsampleY = {1, 4};
     }},
    {"downsample_zero_counts_as_one",
     [](C& c, S& s) {
         allAmountsZero(c);
         c.blurAmount = 14;
         // One ratio has a zero numerator, the other a zero denominator. Both count as 1, so 14
         // stays 14: radius 15, pre-pass.
         s.downsampleX = {0, 1};
         s.downsampleY = {1, 0};
     }},
    {"key_brightness_100",
     [](C& c, S&) {
         key(c, 2, 3, 20);
         c.brightness = 100;
     }},
};

}  // namespace blur::test
