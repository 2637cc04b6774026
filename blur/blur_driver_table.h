// The driver a render uses: by "Blur Type" (1 Gaussian, any other box),
// "Keep Division" and depth (8-bit frames are blurred at 16 bits).
#pragma once

#include <type_traits>

#include "blur/blur_drivers.h"
#include "engine/pixels.h"

namespace blur {

template <class P>
BlurDriver blurDriverFor(int32_t blurType, bool keepDivision) {
    // [box][keepDivision]
    constexpr BlurDriver k16[2][2] = {{runGaussianBlur16, runGaussianBlur16KeepDivision},
                                      {runBoxBlur16, runBoxBlur16KeepDivision}};
    constexpr BlurDriver kF32[2][2] = {{runGaussianBlurF32, runGaussianBlurF32KeepDivision},
                                       {runBoxBlurF32, runBoxBlurF32KeepDivision}};
    const int box = blurType == 1 ? 0 : 1;
    return std::is_same_v<P, aa::PixelF32> ? kF32[box][keepDivision ? 1 : 0] : k16[box][keepDivision ? 1 : 0];
}

}  // namespace blur
