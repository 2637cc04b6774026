// What the framework needs of the effect built on it. The effect module
// defines these three functions (a test module in the test tree defines its
// own).
#pragma once

#include "framework/base_filter.h"

namespace framework {

// The effect's filter, made through the module's host memory; null when it
// cannot be made (no suite cache).
BaseFilter* createEffectFilter();

// Builds the effect's parameter definitions into the tables (start-up).
void defineParams(PF_InData* in_data);

// UPDATE_PARAMS_UI: sets or clears the disabled state of dependent parameters.
PF_Err updateParamStates(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                         PF_LayerDef* output);

}  // namespace framework
