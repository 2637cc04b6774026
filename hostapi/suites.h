// The host suites these modules use, by name and version. Each suite is a
// table of functions; the order of the functions is part of the contract.
#pragma once

#include "basic_suite.h"
#include "effect_world.h"
#include "host_types.h"
#include "params.h"
#include "pixels.h"

#define kPFWorldSuite "PF World Suite"
#define kPFWorldSuiteVersion1 1
#define kPFWorldSuiteVersion2 2
#define kPFWorldTransformSuite "PF World Transform Suite"
#define kPFWorldTransformSuiteVersion1 1
#define kPFHandleSuite "PF Handle Suite"
#define kPFHandleSuiteVersion2 2
#define kPFParamUtilsSuite "PF Param Utils Suite"
#define kPFParamUtilsSuiteVersion2 2
#define kPFAppSuite "PF AE App Suite"
#define kPFAppSuiteVersion6 6
#define kPFANSISuite "PF ANSI Suite"
#define kPFANSISuiteVersion1 1

// "PF World Suite" 1: new_world and dispose_world are its first two functions.
struct PF_WorldSuite1 {
    PF_Err (*new_world)(PF_ProgPtr effect_ref, A_long width, A_long height, PF_WorldFlags flags,
                        PF_EffectWorld* world);
    PF_Err (*dispose_world)(PF_ProgPtr effect_ref, PF_EffectWorld* world);
    PF_Err (*get_pixel_format)(const PF_EffectWorld* world, PF_PixelFormat* format);
};

// "PF World Suite" 2.
struct PF_WorldSuite2 {
    PF_Err (*PF_NewWorld)(PF_ProgPtr effect_ref, A_long width, A_long height, PF_Boolean clear_pix,
                          PF_PixelFormat format, PF_EffectWorld* world);
    PF_Err (*PF_DisposeWorld)(PF_ProgPtr effect_ref, PF_EffectWorld* world);
    PF_Err (*PF_GetPixelFormat)(const PF_EffectWorld* world, PF_PixelFormat* format);
};

// "PF World Transform Suite" 1: copy is its fourth function.
struct PF_WorldTransformSuite1 {
    PF_Err (*composite_rect)(PF_ProgPtr effect_ref, PF_Rect* src_rect, A_long src_opacity,
                             PF_EffectWorld* src, A_long dest_x, A_long dest_y, PF_EffectWorld* dst);
    PF_Err (*blend)(PF_ProgPtr effect_ref, const PF_EffectWorld* src1, const PF_EffectWorld* src2,
                    PF_Fixed ratio, PF_EffectWorld* dst);
    PF_Err (*convolve)(PF_ProgPtr effect_ref, PF_EffectWorld* src, const PF_Rect* area, A_long flags,
                       A_long kernel_size, void* a_kernel, void* r_kernel, void* g_kernel, void* b_kernel,
                       PF_EffectWorld* dst);
    PF_Err (*copy)(PF_ProgPtr effect_ref, PF_EffectWorld* src, PF_EffectWorld* dst, PF_Rect* src_r,
                   PF_Rect* dst_r);
    PF_Err (*copy_hq)(PF_ProgPtr effect_ref, PF_EffectWorld* src, PF_EffectWorld* dst, PF_Rect* src_r,
                      PF_Rect* dst_r);
};

// "PF Handle Suite" 2.
struct PF_HandleSuite2 {
    PF_Handle (*host_new_handle)(A_u_longlong size);
    void* (*host_lock_handle)(PF_Handle h);
    void (*host_unlock_handle)(PF_Handle h);
    void (*host_dispose_handle)(PF_Handle h);
    A_u_longlong (*host_get_handle_size)(PF_Handle h);
    PF_Err (*host_resize_handle)(A_u_longlong new_size, PF_Handle* h);
};

// "PF Param Utils Suite" 2.
struct PF_ParamUtilsSuite2 {
    PF_Err (*PF_UpdateParamUI)(PF_ProgPtr effect_ref, A_long param_index, const PF_ParamDef* def);
};

// "PF AE App Suite" 6.
struct PF_AppSuite6 {
    PF_Err (*PF_AppGetBgColor)(PF_Pixel* bg);
    PF_Err (*PF_AppGetLanguage)(A_char* language, A_long size);
    PF_Err (*PF_IsRenderEngine)(PF_Boolean* render_engine);
};

// "PF ANSI Suite" 1.
struct PF_ANSICallbacksSuite1 {
    A_long (*sprintf)(A_char* buffer, const A_char* format, ...);
    A_char* (*strcpy)(A_char* dest, const A_char* src);
};
