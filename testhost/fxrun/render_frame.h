// A render as a host does it: set up, set the parameters, render one frame
// (plain or smart) one or more times, set down.
#pragma once

#include <cstdio>
#include <functional>
#include <vector>

#include "cli_args.h"
#include "memory_peak.h"
#include "png_image.h"
#include "session.h"

namespace fxrun {

struct RenderOutcome {
    PngImage image;                // the output frame in file form
    std::vector<double> renderMs;  // per repeat: RENDER, or SMART_PRE_RENDER + SMART_RENDER
    testhost::MemoryUse peakMemory;  // the module's handles and worlds at the busiest moment of a render
};

// The --set values in order, each by its registered name: throws UsageError
// for an unknown name, a value that does not fit its parameter, or one
// outside the valid range.
void applySets(testhost::ParamStore& params, const CliArgs& args);

// Runs GLOBAL_SETUP, PARAMS_SETUP, SEQUENCE_SETUP, the --set values, the
// render(s), SEQUENCE_SETDOWN and GLOBAL_SETDOWN. The set-down commands run
// also after a failed render. Throws CommandError for the first command
// that fails, UsageError for a bad --set.
RenderOutcome renderFrame(testhost::Session& session, const CliArgs& args, const PngImage& input);

}  // namespace fxrun
