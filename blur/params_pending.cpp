// TEMPORARY: the blur's parameters replace this file. No definitions yet, and
// no parameter states to update.
#include "framework/effect_hooks.h"

namespace framework {

void defineParams(PF_InData*) {}

PF_Err updateParamStates(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    return PF_Err_NONE;
}

}  // namespace framework
