// The anti-aliasing pre-pass of small radii: the engine of the anti-aliasing
// effect with fixed settings and the edge rule in which a transparent pixel
// never differs.
#pragma once

#include <cstdint>

#include "host_api.h"

namespace blur {

// Smooths input into output (both of the render's pixel format). False when
// the engine failed or threw its long: output then holds no usable frame.
bool antiAliasPrePass(PF_InData* inData, uint32_t pixelFormat, PF_EffectWorld* input, PF_EffectWorld* output);

}  // namespace blur
