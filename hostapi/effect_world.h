// Effect worlds (layers): a block of pixels with its row pitch.
#pragma once

#include "host_types.h"
#include "pixels.h"

typedef A_long PF_WorldFlags;
enum : PF_WorldFlags {
    PF_WorldFlag_DEEP = 0x1,  // 16-bit pixels
    PF_WorldFlag_WRITEABLE = 0x2,
    PF_NewWorldFlag_CLEAR_PIXELS = 0x1,  // new_world: zero the pixels
    PF_NewWorldFlag_DEEP_PIXELS = 0x2,   // new_world: 16-bit pixels
};

struct PF_LayerDef {
    void* reserved0;  // the host's own reference to the world
    PF_WorldFlags world_flags;
    PF_PixelPtr data;
    A_long rowbytes;
    A_long width;
    A_long height;
    PF_Rect extent_hint;
    A_long origin_x;
    A_long origin_y;
    PF_RationalScale pix_aspect_ratio;
    void* platform_ref;
};
typedef PF_LayerDef PF_EffectWorld;
