// The process-wide state of the blur module: the suite cache, the parameter
// definitions and the one filter, built by the first command (or the first
// after a teardown or a failed start-up) and torn down after GLOBAL_SETDOWN.
// Callers hold the state guard: shared to read the filter, exclusively to
// start up or tear down.
#pragma once

#include "framework/base_filter.h"
#include "host_api.h"

namespace framework {

// Builds the state from in_data unless it is built: the suite cache from the
// basic suite, the parameter definitions, then the filter. PF_Err_OUT_OF_MEMORY
// when the filter cannot be made (no suite cache); the filter stays null after
// any failure, so the next command starts over. Exceptions pass to the caller.
PF_Err pluginStartup(PF_InData* in_data);

// Deletes the filter and the definitions, then releases the suite cache: every
// deletion before it frees host memory through the cache. Answers 0.
PF_Err pluginShutdown() noexcept;

// The filter, or null when the module is not started.
BaseFilter* startedFilter() noexcept;

}  // namespace framework
