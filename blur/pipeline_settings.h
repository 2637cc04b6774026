// What a render of the blur works with: the parameter values taken into their
// valid ranges and scaled to the frame's resolution, the four radii, whether
// keying is on and which stages run.
#pragma once

#include "framework/render_context.h"
#include "host_api.h"

namespace blur {

// Radii in the order alpha, red, green, blue.
enum RadiusIndex { kAlpha = 0, kRed, kGreen, kBlue, kRadii };

constexpr int32_t kModeNormal = 1;
constexpr int32_t kModeExtract = 2;
constexpr int32_t kModeDisableAll = 3;
constexpr int32_t kBlurTypeGaussian = 1;

struct PipelineSettings {
    // The render's own copy of the context: every value in its range, key
    // ranges as fractions, amounts scaled and whole, "A" from the largest
    // colour amount with "Auto Alpha", "Invert" off and "Keep Division" on
    // without keying. Its rect is not used (the pipeline takes the frame's).
    framework::RenderContext values;
    double radii[kRadii] = {1, 1, 1, 1};
    double smallestRadius = 1;
    bool keying = false;
    bool work = false;     // brightness, Extract or a radius above 1
    bool prePass = false;  // smallest radius 2 .. 15: the anti-aliasing pre-pass runs
};

// The resolution factor of in_data: the smaller of the two downsample
// factors; one whose numerator is not positive or whose denominator is 0
// counts as 1.
double downsampleFactor(const PF_InData& inData);

PipelineSettings pipelineSettings(const framework::RenderContext& context, double downsample);

}  // namespace blur
