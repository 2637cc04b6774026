// TEMPORARY: until the Gaussian and box drivers land, each of the eight does
// what "Blur Repeat Num" 0 does: the masked copy of source into destination.
#include "blur/blur_drivers.h"
#include "blur/masked_passes.h"
#include "engine/pixels.h"

namespace blur {

namespace {

// P only sets the pixel layout. Filter and division rule play no part here, so the four drivers of
// one depth give the same result.
template <class P>
PF_Err maskedCopyOnly(PF_EffectWorld* destination, PF_InData* in_data, A_long iterations,
                      PF_EffectWorld* source, const PF_Rect* rect, const KeyMask* keyMask) {
    // The copy takes both by reference, so a null pointer has to become an error code before it is
    // dereferenced.
    if (!rect || !keyMask) return PF_Err_BAD_CALLBACK_PARAM;
    return copyMasked<P>(destination, in_data, iterations, source, *rect, *keyMask, 0);
}

}  // namespace

// The unnamed parameters keep the signature the header declares: scratch, aspect, radii, repeat,
// centre weight and progress are accepted but not used. These are the same eight functions that
// blur/blur_drivers.cpp defines, so a program can link only one of the two files.
#define PLACEHOLDER_DRIVER(name, P)                                                                          \
    PF_Err name(PF_EffectWorld* destination, PF_InData* in_data, A_long iterations, PF_EffectWorld* source,  \
                PF_EffectWorld*, const PF_Rect* rect, const KeyMask* keyMask, double, const double*, A_long, \
                A_long, RenderProgress*) {                                                                   \
        return maskedCopyOnly<P>(destination, in_data, iterations, source, rect, keyMask);                   \
    }

PLACEHOLDER_DRIVER(runGaussianBlur16, aa::Pixel16)
PLACEHOLDER_DRIVER(runGaussianBlur16KeepDivision, aa::Pixel16)
PLACEHOLDER_DRIVER(runGaussianBlurF32, aa::PixelF32)
PLACEHOLDER_DRIVER(runGaussianBlurF32KeepDivision, aa::PixelF32)
PLACEHOLDER_DRIVER(runBoxBlur16, aa::Pixel16)
PLACEHOLDER_DRIVER(runBoxBlur16KeepDivision, aa::Pixel16)
PLACEHOLDER_DRIVER(runBoxBlurF32, aa::PixelF32)
PLACEHOLDER_DRIVER(runBoxBlurF32KeepDivision, aa::PixelF32)

#undef PLACEHOLDER_DRIVER

}  // namespace blur
