/*
 * Runs the anti-aliasing engine once over a frame with constant settings and folds its two ways of
 * failing, an error code and a thrown long, into one bool.
 */
#include "blur/anti_alias_pre_pass.h"

#include "engine/anti_alias.h"

namespace blur {

bool antiAliasPrePass(PF_InData* inData, uint32_t pixelFormat, PF_EffectWorld* input,
                      PF_EffectWorld* output) {
    // Designated initialisers must keep the declaration order of the struct's members, so
    // reordering them there breaks this build.
    const AntiAliasParams params{.settings = {.colorThreshold = 10,
                                              .softness = 70,
                                              .bias = 0,
                                              .colorkeyEnable = 0,
                                              .keycolorR = 255,
                                              .keycolorG = 255,
                                              .keycolorB = 255,
                                              .colorkeyThreshold = 0,
                                              .colorkeyInvert = 0,
                                              .colorkeyGroup = 0},
                                 .inData = inData,
                                 .pixelFormat = pixelFormat,
                                 .inputWorld = input,
                                 .outputWorld = output,
                                 .edgeRule = opaqueOnly};
    // A handler matches the thrown type without numeric conversion: an A_long becomes false, while
    // another type, such as std::bad_alloc, passes on to the caller.
    try {
        return renderAntiAlias(params) == PF_Err_NONE;
    } catch (A_long) {
        // No basic suite, or a suite the engine needs is missing.
        return false;
    }
}

}  // namespace blur
