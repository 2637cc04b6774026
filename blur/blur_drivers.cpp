// The eight blur drivers: the one driver template with each family's passes.
#include "blur/blur_drivers.h"

#include "blur/blur_driver.h"
#include "blur/blur_passes.h"

namespace blur {

// Each expansion is an ordinary function with the BlurDriver signature, so its address fits the
// table in blurDriverFor. The two passes go in as template arguments, not run-time pointers, so
// each driver is its own instantiation bound to its pair. P is given without a namespace because
// the body adds aa::. Ctx must be the context type that both passes read through their refcon.
#define DEFINE_BLUR_DRIVER(name, P, Ctx, rowPass, columnPass)                                               \
    PF_Err name(PF_EffectWorld* destination, PF_InData* in_data, A_long iterations, PF_EffectWorld* source, \
                PF_EffectWorld* scratch, const PF_Rect* rect, const KeyMask* keyMask, double aspect,        \
                const double* radii, A_long repeat, A_long centreWeight, RenderProgress* progress) {        \
        return runBlurDriver<aa::P, Ctx, &rowPass, &columnPass>(destination, in_data, iterations, source,   \
                                                                scratch, rect, keyMask, aspect, radii,      \
                                                                repeat, centreWeight, progress);            \
    }

// All the passes share one callback signature, so their types cannot show a float driver paired
// with a 16-bit pass, or a row pass of one division rule with a column pass of the other. Name,
// pixel type, context and both passes have to agree in each entry.
DEFINE_BLUR_DRIVER(runGaussianBlurF32, PixelF32, BlurPassContext, blurRowsGaussF32, blurColumnsGaussF32)
DEFINE_BLUR_DRIVER(runGaussianBlurF32KeepDivision, PixelF32, BlurPassContext, blurRowsGaussF32KeepDivision,
                   blurColumnsGaussF32KeepDivision)
DEFINE_BLUR_DRIVER(runGaussianBlur16, Pixel16, BlurPassContext, blurRowsGauss16, blurColumnsGauss16)
DEFINE_BLUR_DRIVER(runGaussianBlur16KeepDivision, Pixel16, BlurPassContext, blurRowsGauss16KeepDivision,
                   blurColumnsGauss16KeepDivision)
DEFINE_BLUR_DRIVER(runBoxBlurF32, PixelF32, BoxPassContext, blurRowsBoxF32, blurColumnsBoxF32)
DEFINE_BLUR_DRIVER(runBoxBlurF32KeepDivision, PixelF32, BoxPassContext, blurRowsBoxF32KeepDivision,
                   blurColumnsBoxF32KeepDivision)
DEFINE_BLUR_DRIVER(runBoxBlur16, Pixel16, BoxPassContext, blurRowsBox16, blurColumnsBox16)
DEFINE_BLUR_DRIVER(runBoxBlur16KeepDivision, Pixel16, BoxPassContext, blurRowsBox16KeepDivision,
                   blurColumnsBox16KeepDivision)

#undef DEFINE_BLUR_DRIVER

}  // namespace blur
