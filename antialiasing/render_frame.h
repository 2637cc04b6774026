// What the render commands share: the engine record they start from, the
// checks of the frame's worlds and the pre-render data layout.
#pragma once

#include <cstdint>

#include "anti_alias.h"
#include "host_api.h"

// The engine record with the built-in values, the plug-in's edge rule and an
// unknown pixel format.
AntiAliasParams engineRecord(PF_InData* inData, PF_EffectWorld* input, PF_EffectWorld* output);

// How a frame's two worlds can be rendered.
enum class FrameCheck {
    render,  // same size, not empty
    empty,   // zero width or height: nothing to render, success
};

// 512 for a missing world, 516 for worlds of different size; else 0 with
// what to do in `check`.
PF_Err checkFrame(const PF_EffectWorld* input, const PF_EffectWorld* output, FrameCheck& check);

// Pre-render data: the nine engine values as 32-bit ints, in the order of
// AntiAliasSettings.
constexpr int kPreRenderValues = 9;
constexpr A_u_longlong kPreRenderDataSize = kPreRenderValues * sizeof(int32_t);

void storeEngineValues(const AntiAliasSettings& settings, void* data);
void loadEngineValues(const void* data, AntiAliasSettings& settings);
