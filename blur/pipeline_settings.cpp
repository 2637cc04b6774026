// Taking the parameter values of one render into their valid ranges (the host
// and an INI may hand any value; NaN takes the default), scaling the amounts
// and deriving the radii and stages.
#include "blur/pipeline_settings.h"

#include <algorithm>
#include <cmath>

namespace blur {

namespace {

double inRange(double v, double lo, double hi, double fallback) {
    if (std::isnan(v)) return fallback;
    return std::clamp(v, lo, hi);
}

// An amount at the frame's resolution, rounded half up and kept in 0 .. 1000.
double scaledAmount(double amount, double downsample) {
    const double x = inRange(amount * downsample + 0.5, 0.0, 1000.0, 0.0);
    return static_cast<double>(static_cast<int>(x));
}

double axisFactor(const PF_RationalScale& s) {
    if (s.num <= 0 || s.den == 0) return 1.0;
    return static_cast<double>(s.num) / static_cast<double>(s.den);
}

}  // namespace

double downsampleFactor(const PF_InData& inData) {
    return std::min(axisFactor(inData.downsample_x), axisFactor(inData.downsample_y));
}

PipelineSettings pipelineSettings(const framework::RenderContext& context, double downsample) {
    PipelineSettings s;
    framework::RenderContext& v = s.values;
    v = context;
    // The valid ranges and defaults of the parameters.
    v.blurAmount = scaledAmount(inRange(v.blurAmount, 0, 1000, 0), downsample);
    v.amountA = scaledAmount(inRange(v.amountA, 0, 1000, 0), downsample);
    v.amountR = scaledAmount(inRange(v.amountR, 0, 1000, 0), downsample);
    v.amountG = scaledAmount(inRange(v.amountG, 0, 1000, 5), downsample);
    v.amountB = scaledAmount(inRange(v.amountB, 0, 1000, 15), downsample);
    v.blurAspect = inRange(v.blurAspect, -100, 100, 0);
    v.brightness = inRange(v.brightness, 0, 100, 0);
    v.repeatNum = std::clamp(v.repeatNum, 1, 10);
    int enabled = 0;
    for (framework::KeyColorSetting& key : v.keys) {
        key.range = inRange(key.range, 0, 100, 0) / 100.0;
        if (key.enable) ++enabled;
    }

    s.keying = enabled > 0 && v.mode != kModeDisableAll;
    if (!s.keying) {
        v.invert = 0;
        v.keepDivision = 1;
    }
    if (v.autoAlpha) v.amountA = std::max(std::max(v.amountR, v.amountG), v.amountB);

    s.radii[kAlpha] = v.amountA + 1 + v.blurAmount;
    s.radii[kRed] = v.amountR + 1 + v.blurAmount;
    s.radii[kGreen] = v.amountG + 1 + v.blurAmount;
    s.radii[kBlue] = v.amountB + 1 + v.blurAmount;
    s.smallestRadius = std::min({1000.0, s.radii[kAlpha], s.radii[kRed], s.radii[kGreen], s.radii[kBlue]});

    const bool anyRadius = std::any_of(s.radii, s.radii + kRadii, [](double r) { return r > 1; });
    s.work = v.brightness != 0 || v.mode == kModeExtract || anyRadius;
    s.prePass = s.smallestRadius >= 2 && s.smallestRadius <= 15;
    return s;
}

}  // namespace blur
