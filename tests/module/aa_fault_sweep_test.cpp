// The anti-aliasing module through the fault sweep: a whole session (set-up,
// values, renders at each depth and keyed, smart renders, UI updates, flatten
// and resetup, about, teardown) with each host service failing at every call,
// each suite missing, in every host mode; and renders on several threads with
// the faults among them.
#include <gtest/gtest.h>

#include "fault_sweep.h"

namespace {

using namespace aatest;
using testhost::Session;
using testhost::World;

constexpr int kWidth = 9, kHeight = 7;

SweepStep values(const char* name, int threshold, int softness, int bias, bool keyed, bool invert) {
    return {name, [=](Session& s, std::optional<World>&) {
                setIfKnown(s, "color threshold", threshold);
                setIfKnown(s, "softness", softness);
                setIfKnown(s, "bias", bias);
                setCheckboxIfKnown(s, "color key enable", keyed);
                setColorIfKnown(s, "key color", 200, 40, 90);
                setIfKnown(s, "key color threshold", 120);
                setCheckboxIfKnown(s, "invert", invert);
                return PF_Err_NONE;
            }};
}

std::vector<SweepStep> setupSteps() {
    std::vector<SweepStep> steps = setupCommands();
    steps.push_back(values("strong values", 30, 100, 60, false, false));
    return steps;
}

std::vector<SweepStep> sessionSteps() {
    std::vector<SweepStep> steps = setupSteps();
    const auto add = [&steps](const std::vector<SweepStep>& more) {
        steps.insert(steps.end(), more.begin(), more.end());
    };
    add({renderStep(8, kWidth, kHeight, 1), renderStep(16, kWidth, kHeight, 2),
         smartRenderStep(8, kWidth, kHeight, 4), smartRenderStep(16, kWidth, kHeight, 5),
         smartRenderStep(32, kWidth, kHeight, 6), values("keyed values", 10, 70, 0, true, true)});
    add(uiSteps("color key enable"));
    add({renderStep(16, kWidth, kHeight, 7), smartRenderStep(8, kWidth, kHeight, 8)});
    add(closingSteps(smartRenderStep(32, kWidth, kHeight, 9)));
    return steps;
}

TEST(AaFaultSweep, EveryFaultOfEveryServiceInEveryHostMode) {
    ModuleCopy copy;
    const std::vector<SweepStep> steps = sessionSteps();
    SweepFigures all;
    for (const HostMode& mode : sweptHostModes()) {
        const SweepFigures f = sweepSession(copy, mode, steps, {});
        printFigures("antialiasing, " + mode.name, f);
        all.add(f);
    }
    printFigures("antialiasing, every mode", all);
}

TEST(AaFaultSweep, FaultsAmongConcurrentRenders) {
    ModuleCopy copy;
    SweepFigures all;
    for (const SweepStep& render :
         {renderStep(16, kWidth, kHeight, 11), smartRenderStep(8, kWidth, kHeight, 12)}) {
        const SweepFigures f = sweepConcurrentRenders(copy, setupSteps(), render, 4, 3);
        printFigures("antialiasing, concurrent " + render.name, f);
        all.add(f);
    }
}

TEST(AaSoak, AThousandRendersKeepHandlesAndMemoryFlat) {
    ModuleCopy copy;
    std::vector<SweepStep> setup = setupSteps();
    setup.push_back(values("keyed values", 10, 70, 0, true, false));
    // Frames of 48 x 32: a leaked frame-sized buffer is kilobytes a render.
    const SoakFigures f = soak(
        copy, setup,
        {renderStep(8, 48, 32, 21), smartRenderStep(16, 48, 32, 22), smartRenderStep(32, 48, 32, 23)}, 1000);
    printSoak("antialiasing", f);
    expectFlat(f);
}

}  // namespace
