// Whole-world copies through "PF World Transform Suite" 1: copy_hq at high
// quality, copy otherwise.
#pragma once

#include "host_api.h"

namespace blur {

// Throws the long PF_Err_BAD_CALLBACK_PARAM when the host has no such suite.
PF_Err copyWorld(PF_InData* inData, PF_EffectWorld* source, PF_EffectWorld* destination);

}  // namespace blur
