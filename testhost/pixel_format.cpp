/*
 * Converts between a depth in bits per channel, the matching ARGB pixel format, the size of a
 * pixel and a short text. The depth and format switches mirror each other and must be changed
 * together, while pixelBytes derives its answer from the depth.
 */
#include "pixel_format.h"

#include <cstdio>

namespace testhost {

bool isValidDepth(int depth) {
    return depth == 8 || depth == 16 || depth == 32;
}

PF_PixelFormat pixelFormatOfDepth(int depth) {
    switch (depth) {
        case 8:
            return PF_PixelFormat_ARGB32;
        case 16:
            return PF_PixelFormat_ARGB64;
        case 32:
            return PF_PixelFormat_ARGB128;
        default:
            return PF_PixelFormat_INVALID;
    }
}

int depthOfPixelFormat(PF_PixelFormat format) {
    switch (format) {
        case PF_PixelFormat_ARGB32:
            return 8;
        case PF_PixelFormat_ARGB64:
            return 16;
        case PF_PixelFormat_ARGB128:
            return 32;
        default:
            return 0;
    }
}

int pixelBytes(PF_PixelFormat format) {
    const int depth = depthOfPixelFormat(format);
    // Four channels of depth / 8 bytes make depth / 2: 8 gives 4, 16 gives 8 and 32 gives 16.
    return depth ? depth / 2 : 0;
}

std::string pixelFormatText(PF_PixelFormat format) {
    switch (format) {
        case PF_PixelFormat_ARGB32:
            return "argb";
        case PF_PixelFormat_ARGB64:
            return "ae16";
        case PF_PixelFormat_ARGB128:
            return "ae32";
        case PF_PixelFormat_INVALID:
            return "badf";
        default: {
            // The hex form needs 11 characters with its terminating zero.
            char text[16];
            std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(format));
            return text;
        }
    }
}

}  // namespace testhost
