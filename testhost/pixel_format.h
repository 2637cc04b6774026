// Pixel formats and depths of the worlds this host makes.
#pragma once

#include <string>

#include "pixels.h"

namespace testhost {

// 8, 16 or 32 (float) bits per channel.
bool isValidDepth(int depth);
PF_PixelFormat pixelFormatOfDepth(int depth);        // PF_PixelFormat_INVALID for other depths
int depthOfPixelFormat(PF_PixelFormat format);       // 0 for unknown formats
int pixelBytes(PF_PixelFormat format);               // 4, 8, 16; 0 for unknown formats
std::string pixelFormatText(PF_PixelFormat format);  // "argb", "ae16", "ae32", "badf", or hex

}  // namespace testhost
