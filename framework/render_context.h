// The record every render of the blur effect fills and hands to the effect's
// render body: the parameter values (each at the field its definition names),
// a few effect constants, then the command's records, worlds, pixel format and
// the area to process.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host_api.h"

namespace framework {

// One key colour: its Enable checkbox, its Color and its Color Range (percent).
struct KeyColorSetting {
    uint8_t enable = 0;
    PF_Pixel color{0, 0, 0, 0};  // alpha, red, green, blue
    double range = 0.0;
};

struct RenderContext {
    double blurAmount = 0.0;
    double blurAspect = 0.0;
    double brightness = 0.0;
    double brightnessMaxGain = 8.0;   // largest gain of the brightness curve
    double brightnessExponent = 4.0;  // exponent of the brightness offset
    uint8_t autoAlpha = 0;
    double amountA = 0.0;
    double amountR = 0.0;
    double amountG = 0.0;
    double amountB = 0.0;
    KeyColorSetting keys[4];
    int32_t mode = 0;  // 1 Normal, 2 Extract, 3 Disable All
    uint8_t invert = 0;
    uint8_t keepDivision = 0;
    int32_t repeatNum = 1;
    int32_t blurType = 0;  // 1 Gaussian, 2 Box

    PF_InData* inData = nullptr;
    PF_OutData* outData = nullptr;
    PF_EffectWorld* inputWorld = nullptr;
    PF_EffectWorld* outputWorld = nullptr;
    PF_PixelFormat pixelFormat = PF_PixelFormat_INVALID;
    PF_Rect rect{0, 0, 0, 0};
};

// The delete function of the smart-render pre-render data: frees a context
// made by SMART_PRE_RENDER (null does nothing). The host may call it on any
// thread; it never runs during a start-up or teardown.
void deleteRenderContext(void* context) noexcept;

// Where a parameter's value goes: the byte offset of its field.
#define FRAMEWORK_CONTEXT_FIELD(field) static_cast<int32_t>(offsetof(::framework::RenderContext, field))

}  // namespace framework
