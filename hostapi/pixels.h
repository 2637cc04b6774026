// Host pixels: alpha, red, green, blue.
#pragma once

#include "host_types.h"

struct PF_Pixel {
    A_u_char alpha, red, green, blue;
};
typedef PF_Pixel PF_Pixel8;

struct PF_Pixel16 {
    A_u_short alpha, red, green, blue;  // 0..PF_MAX_CHAN16
};

struct PF_PixelFloat {
    PF_FpShort alpha, red, green, blue;
};
typedef PF_PixelFloat PF_Pixel32;

constexpr A_long PF_MAX_CHAN8 = 255;
constexpr A_long PF_MAX_CHAN16 = 32768;

// Hue, lightness, saturation in 16.16 fixed point.
typedef PF_Fixed PF_HLS_Pixel[3];

// Pixel format of a world as "PF World Suite" 2 reports it: four characters
// in memory order.
typedef A_long PF_PixelFormat;
enum : PF_PixelFormat {
    PF_PixelFormat_ARGB32 = 0x62677261,   // "argb"
    PF_PixelFormat_ARGB64 = 0x36316561,   // "ae16"
    PF_PixelFormat_ARGB128 = 0x32336561,  // "ae32"
    PF_PixelFormat_INVALID = 0x66646162,  // "badf"
};
