// The Kelvabrin module through the fault sweep: a whole session through every
// branch of the pipeline (Gaussian with the pre-pass and brightness, box with
// keys, Extract), renders and smart renders at each depth, UI updates,
// flatten and resetup, about, teardown; each host service failing at every
// call, each suite missing, in every host mode; faults among concurrent
// renders; and the soak.
#include <gtest/gtest.h>

#include "fault_sweep.h"

namespace {

using namespace aatest;
using testhost::Session;
using testhost::World;

constexpr int kWidth = 11, kHeight = 8;

struct BlurValues {
    const char* name;
    const char* blurType;
    double amount;
    double brightness;
    bool key;
    const char* mode;
    bool keepDivision;
};

SweepStep values(const BlurValues& v) {
    return {v.name, [v](Session& s, std::optional<World>&) {
                setPopupIfKnown(s, "Blur Type", v.blurType);
                setIfKnown(s, "Blur Amount", v.amount);
                setIfKnown(s, "Blur Repeat Num", 2);
                setIfKnown(s, "Brightness", v.brightness);
                setCheckboxIfKnown(s, "1 : Enable", v.key);
                setColorIfKnown(s, "1 : Color", 128, 128, 128);
                setIfKnown(s, "1 : Color Range", 40);
                setCheckboxIfKnown(s, "3 : Enable", v.key);
                setIfKnown(s, "3 : Color Range", 25);
                setPopupIfKnown(s, "Mode", v.mode);
                setCheckboxIfKnown(s, "Keep Division", v.keepDivision);
                return PF_Err_NONE;
            }};
}

const BlurValues kGaussianPrePass{
    "Gaussian, pre-pass, brightness", "Gaussian", 4, 20, false, "Normal", false};
const BlurValues kBoxKeyed{"box, keys", "Box", 30, 0, true, "Normal", true};
const BlurValues kExtract{"Extract", "Gaussian", 6, 0, true, "Extract", true};

std::vector<SweepStep> setupSteps(const BlurValues& v) {
    std::vector<SweepStep> steps = setupCommands();
    steps.push_back(values(v));
    return steps;
}

std::vector<SweepStep> sessionSteps() {
    std::vector<SweepStep> steps = setupSteps(kGaussianPrePass);
    const auto add = [&steps](const std::vector<SweepStep>& more) {
        steps.insert(steps.end(), more.begin(), more.end());
    };
    add({renderStep(8, kWidth, kHeight, 1), smartRenderStep(16, kWidth, kHeight, 2),
         smartRenderStep(32, kWidth, kHeight, 3), values(kBoxKeyed), smartRenderStep(8, kWidth, kHeight, 4),
         renderStep(16, kWidth, kHeight, 5), values(kExtract)});
    add(uiSteps("Mode"));
    add({smartRenderStep(32, kWidth, kHeight, 6)});
    add(closingSteps(smartRenderStep(16, kWidth, kHeight, 7)));
    return steps;
}

// A failed anti-aliasing pre-pass (its edge-map world, its copy) is skipped and
// the render goes on unsmoothed; a failing per-pixel RGBtoHLS leaves that pixel
// unkeyed. Both succeed with other pixels by design.
const std::set<std::string> kSkippableStages = {"new world", "copy", "RGBtoHLS"};

TEST(KelvabrinFaultSweep, EveryFaultOfEveryServiceInEveryHostMode) {
    ModuleCopy copy;
    const std::vector<SweepStep> steps = sessionSteps();
    SweepRules rules;
    // Without "PF World Suite" 2 the pixel format comes from version 1.
    rules.fallbackSuites.insert({"PF World Suite", 2});
    rules.skippableStageTriggers = kSkippableStages;
    rules.stagesSkippedWithoutSuites = true;
    SweepFigures all;
    for (const HostMode& mode : sweptHostModes()) {
        const SweepFigures f = sweepSession(copy, mode, steps, rules);
        printFigures("Kelvabrin, " + mode.name, f);
        all.add(f);
    }
    printFigures("Kelvabrin, every mode", all);
}

TEST(KelvabrinFaultSweep, FaultsAmongConcurrentRenders) {
    ModuleCopy copy;
    for (const BlurValues& v : {kGaussianPrePass, kBoxKeyed}) {
        const SweepStep render = smartRenderStep(16, kWidth, kHeight, 11);
        SweepRules rules;
        rules.skippableStageTriggers = kSkippableStages;
        const SweepFigures f = sweepConcurrentRenders(copy, setupSteps(v), render, 4, 2, rules);
        printFigures(std::string("Kelvabrin, concurrent ") + v.name, f);
    }
}

TEST(KelvabrinSoak, AThousandRendersKeepHandlesAndMemoryFlat) {
    ModuleCopy copy;
    const SoakFigures f = soak(
        copy, setupSteps(kBoxKeyed),
        {smartRenderStep(8, 48, 32, 21), smartRenderStep(16, 48, 32, 22), smartRenderStep(32, 48, 32, 23)},
        1000);
    printSoak("Kelvabrin", f);
    expectFlat(f);
}

}  // namespace
