/*
 * Prepares frames for the engine on both render paths. Sizes are checked before any pixel work,
 * and the engine values travel from pre-render to render as raw bytes. Storing and loading must
 * therefore agree on the field order of AntiAliasSettings.
 */
#include "render_frame.h"

#include <cstddef>
#include <cstring>

// The ninth field must start at byte 32, so that the 36-byte copies end just before colorkeyGroup
// and loading leaves it unchanged.
static_assert(offsetof(AntiAliasSettings, colorkeyInvert) == (kPreRenderValues - 1) * sizeof(int32_t),
              "the nine engine values lead AntiAliasSettings");

AntiAliasParams engineRecord(PF_InData* inData, PF_EffectWorld* input, PF_EffectWorld* output) {
    AntiAliasParams record{};
    record.settings = AntiAliasSettings::builtIn();
    record.inData = inData;
    record.pixelFormat = kPixelFormatBad;
    record.inputWorld = input;
    record.outputWorld = output;
    record.edgeRule = withTransparent;
    return record;
}

PF_Err checkFrame(const PF_EffectWorld* input, const PF_EffectWorld* output, FrameCheck& check) {
    check = FrameCheck::empty;
    if (!input || !output) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    if (input->width != output->width || input->height != output->height) return PF_Err_BAD_CALLBACK_PARAM;
    check = (input->width <= 0 || input->height <= 0) ? FrameCheck::empty : FrameCheck::render;
    return PF_Err_NONE;
}

void storeEngineValues(const AntiAliasSettings& settings, void* data) {
    std::memcpy(data, &settings, kPreRenderDataSize);
}

void loadEngineValues(const void* data, AntiAliasSettings& settings) {
    std::memcpy(&settings, data, kPreRenderDataSize);
}
