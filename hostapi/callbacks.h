// Callbacks the host hands an effect in PF_InData.
#pragma once

#include "effect_world.h"
#include "host_types.h"
#include "params.h"
#include "pixels.h"

// Selectors of get_platform_data.
typedef A_long PF_PlatDataID;
enum : PF_PlatDataID {
    PF_PlatData_MAIN_WND = 0,  // HWND of the host's main window
    PF_PlatData_EXE_FILE_PATH = 1,
    PF_PlatData_RES_FILE_PATH = 2,  // the module's own file path, at most 260 bytes
};

// One iteration of iterate_generic: called on a host thread per index.
typedef PF_Err (*PF_IteratePtr)(void* refcon, A_long thread_index, A_long i, A_long iterations);

// iterate_generic's iteration count for one call per host thread; each call
// then receives the actual count as `iterations`.
constexpr A_long PF_Iterations_ONCE_PER_PROCESSOR = -1;

struct PF_ANSICallbacks {
    A_long (*sprintf)(A_char* buffer, const A_char* format, ...);
    A_char* (*strcpy)(A_char* dest, const A_char* src);
};

struct PF_ColorCallbacks {
    PF_Err (*RGBtoHLS)(PF_ProgPtr effect_ref, PF_Pixel* rgb, PF_HLS_Pixel hls);
    PF_Err (*HLStoRGB)(PF_ProgPtr effect_ref, PF_HLS_Pixel hls, PF_Pixel* rgb);
};

struct PF_UtilCallbacks {
    PF_Err (*copy)(PF_ProgPtr effect_ref, PF_EffectWorld* src, PF_EffectWorld* dst, PF_Rect* src_r,
                   PF_Rect* dst_r);
    PF_Handle (*host_new_handle)(A_u_longlong size);
    void* (*host_lock_handle)(PF_Handle h);
    void (*host_unlock_handle)(PF_Handle h);
    void (*host_dispose_handle)(PF_Handle h);
    A_u_longlong (*host_get_handle_size)(PF_Handle h);
    PF_Err (*get_platform_data)(PF_ProgPtr effect_ref, PF_PlatDataID which, void* data);
    PF_Err (*iterate_generic)(A_long iterations, void* refcon, PF_IteratePtr fn);
    PF_Err (*get_pixel_data8)(PF_EffectWorld* world, PF_PixelPtr pixels, PF_Pixel8** out);
    PF_Err (*get_pixel_data16)(PF_EffectWorld* world, PF_PixelPtr pixels, PF_Pixel16** out);
    PF_ANSICallbacks ansi;
    PF_ColorCallbacks colorCB;
};

struct PF_InteractCallbacks {
    PF_Err (*checkout_param)(PF_ProgPtr effect_ref, A_long index, A_long what_time, A_long time_step,
                             A_u_long time_scale, PF_ParamDef* param);
    PF_Err (*checkin_param)(PF_ProgPtr effect_ref, PF_ParamDef* param);
    PF_Err (*add_param)(PF_ProgPtr effect_ref, A_long index, PF_ParamDef* def);
    PF_Err (*abort)(PF_ProgPtr effect_ref);
    PF_Err (*progress)(PF_ProgPtr effect_ref, A_long current, A_long total);
};
