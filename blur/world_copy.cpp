/*
 * Copies one host world onto another, throwing when the callback is missing but returning the
 * host's code when the copy fails.
 */
#include "blur/world_copy.h"

#include "framework/suite_cache.h"

namespace blur {

PF_Err copyWorld(PF_InData* inData, PF_EffectWorld* source, PF_EffectWorld* destination) {
    const PF_WorldTransformSuite1& suite = framework::cachedWorldTransformSuite1();
    const auto copy = inData->quality == PF_Quality_HI ? suite.copy_hq : suite.copy;
    if (!copy) throw A_long(PF_Err_BAD_CALLBACK_PARAM);
    // Null source and destination rectangles select the full worlds.
    return copy(inData->effect_ref, source, destination, nullptr, nullptr);
}

}  // namespace blur
