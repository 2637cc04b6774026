// Building the key mask from the key list: a pixel of the rectangle is marked
// when its hue, lightness and saturation lie within one key's tolerance. One
// iterate_generic pass over the rows, built for each pixel depth.
#pragma once

#include "blur/key_color.h"
#include "blur/key_mask.h"
#include "host_api.h"

namespace blur {

// What the row callbacks share.
struct KeyMaskBuildContext {
    PF_EffectWorld* source = nullptr;  // the world keyed
    PF_Rect rect{0, 0, 0, 0};
    PF_InData* inData = nullptr;
    KeyList keys;
    unsigned char hitValue = 255;
    KeyMask mask;
};

// Builds mask for rect of source (P: aa::Pixel8, Pixel16 or PixelF32): every
// marked byte holds hitValue, rowHit and colHit tell which lines hold one.
// The mask is handed over as far as it was built also when iterate_generic
// fails; its code is returned. PF_Err_BAD_CALLBACK_PARAM when the rectangle
// does not lie inside source or the host has no RGBtoHLS.
template <class P>
PF_Err createKeyMask(KeyMask& mask, PF_InData* inData, A_long iterations, PF_EffectWorld* source,
                     const PF_Rect& rect, const KeyList& keys, unsigned char hitValue);

// The row callbacks (refcon: what runPass hands the host for a
// KeyMaskBuildContext).
PF_Err buildKeyMask8(void* refcon, A_long thread_index, A_long i, A_long k) noexcept;
PF_Err buildKeyMask16(void* refcon, A_long thread_index, A_long i, A_long k) noexcept;
PF_Err buildKeyMaskF32(void* refcon, A_long thread_index, A_long i, A_long k) noexcept;

}  // namespace blur
