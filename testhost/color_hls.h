// The host's RGBtoHLS and HLStoRGB conversions (16.16 fixed point).
#pragma once

#include "pixels.h"

namespace testhost {

// rgb: 8-bit channels. hls[0] hue in degrees 0..360 (exclusive of 360),
// hls[1] lightness 0..1, hls[2] saturation 0..1, all in 16.16 fixed point.
// Alpha is not used. Formula in color_hls.cpp.
void rgbToHls(const PF_Pixel& rgb, PF_HLS_Pixel hls);
// The inverse; alpha of the result is 255.
void hlsToRgb(const PF_HLS_Pixel hls, PF_Pixel& rgb);

}  // namespace testhost
