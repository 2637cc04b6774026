// The eight masked blur drivers: Gaussian or box, 16-bit or float, "Keep
// Division" off or on. All take the same twelve arguments, so the pipeline
// calls the one it picks with one argument list.
#pragma once

#include "blur/key_mask.h"
#include "blur/render_progress.h"
#include "host_api.h"

namespace blur {

// destination receives the result (the last pass always writes it); source
// is only read; scratch is the second world of the ping-pong. Destination and
// scratch must hold the source's pixels at every marked position. radii:
// alpha, red, green, blue. progress may be null.
using BlurDriver = PF_Err (*)(PF_EffectWorld* destination, PF_InData* in_data, A_long iterations,
                              PF_EffectWorld* source, PF_EffectWorld* scratch, const PF_Rect* rect,
                              const KeyMask* keyMask, double aspect, const double* radii, A_long repeat,
                              A_long centreWeight, RenderProgress* progress);

#define BLUR_DRIVER(name)                                                                                   \
    PF_Err name(PF_EffectWorld* destination, PF_InData* in_data, A_long iterations, PF_EffectWorld* source, \
                PF_EffectWorld* scratch, const PF_Rect* rect, const KeyMask* keyMask, double aspect,        \
                const double* radii, A_long repeat, A_long centreWeight, RenderProgress* progress)

BLUR_DRIVER(runGaussianBlur16);
BLUR_DRIVER(runGaussianBlur16KeepDivision);
BLUR_DRIVER(runGaussianBlurF32);
BLUR_DRIVER(runGaussianBlurF32KeepDivision);
BLUR_DRIVER(runBoxBlur16);
BLUR_DRIVER(runBoxBlur16KeepDivision);
BLUR_DRIVER(runBoxBlurF32);
BLUR_DRIVER(runBoxBlurF32KeepDivision);

#undef BLUR_DRIVER

}  // namespace blur
