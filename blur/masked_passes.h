// The masked pixel passes besides the blur: masked copy, brightness table,
// Extract and the 8/16-bit conversions. Each fills a pass context on the render
// thread and runs its depth's row callback once through iterate_generic.
#pragma once

#include "blur/key_mask.h"
#include "host_api.h"

namespace blur {

// The head every pass context of the blur begins with, then the masked
// passes' own flag.
struct MaskedPassContext {
    PF_EffectWorld* destination = nullptr;
    PF_EffectWorld* source = nullptr;  // null for Extract, which works in place
    PF_Rect rect{0, 0, 0, 0};
    KeyMask keyMask;
    unsigned char clearOutside = 0;  // 1: unmarked pixels become 0 in all channels
};

// Copies the marked pixels of rect from source to destination; unmarked ones
// become 0 with clearOutside, else stay. P is aa::Pixel8, Pixel16 or PixelF32.
// PF_Err_BAD_CALLBACK_PARAM when the rectangle does not lie inside both worlds
// or the mask does not cover it.
template <class P>
PF_Err copyMasked(PF_EffectWorld* destination, PF_InData* inData, A_long iterations, PF_EffectWorld* source,
                  const PF_Rect& rect, const KeyMask& keyMask, unsigned char clearOutside);

// Row callbacks of the masked copy (refcon: what runPass hands the host for a
// MaskedPassContext). The blur drivers run them for "Blur Repeat Num" 0.
PF_Err copyMaskedRows8(void* refcon, A_long thread_index, A_long i, A_long k) noexcept;
PF_Err copyMaskedRows16(void* refcon, A_long thread_index, A_long i, A_long k) noexcept;
PF_Err copyMaskedRowsF32(void* refcon, A_long thread_index, A_long i, A_long k) noexcept;

// Brightness: red, green and blue of the marked pixels through the table of
// strength (0 .. 1), with gain 1 + strength x (maxGain - 1) and offset
// strength to the power exponent; alpha copied. Rows without a marked pixel
// are not written; the other unmarked pixels become 0 with clearOutside.
template <class P>
PF_Err applyBrightness(PF_EffectWorld* destination, PF_InData* inData, A_long iterations,
                       PF_EffectWorld* source, const PF_Rect& rect, const KeyMask& keyMask, double strength,
                       double maxGain, double exponent, unsigned char clearOutside);

// Extract: alpha 0 on every unmarked pixel of rect, in place; marked pixels
// and every colour channel stay.
template <class P>
PF_Err extractMasked(PF_EffectWorld* world, PF_InData* inData, A_long iterations, const PF_Rect& rect,
                     const KeyMask& keyMask);

// Marked pixels converted from an 8-bit source into a 16-bit destination and
// back; unmarked ones become 0 with clearOutside, else stay.
PF_Err convert8To16Masked(PF_EffectWorld* destination, PF_InData* inData, A_long iterations,
                          PF_EffectWorld* source, const PF_Rect& rect, const KeyMask& keyMask,
                          unsigned char clearOutside);
PF_Err convert16To8Masked(PF_EffectWorld* destination, PF_InData* inData, A_long iterations,
                          PF_EffectWorld* source, const PF_Rect& rect, const KeyMask& keyMask,
                          unsigned char clearOutside);

// The row callbacks of these passes.
PF_Err applyTableRows8(void* refcon, A_long thread_index, A_long i, A_long k) noexcept;
PF_Err applyTableRows16(void* refcon, A_long thread_index, A_long i, A_long k) noexcept;
PF_Err applyTableRowsF32(void* refcon, A_long thread_index, A_long i, A_long k) noexcept;
PF_Err extractRows8(void* refcon, A_long thread_index, A_long i, A_long k) noexcept;
PF_Err extractRows16(void* refcon, A_long thread_index, A_long i, A_long k) noexcept;
PF_Err extractRowsF32(void* refcon, A_long thread_index, A_long i, A_long k) noexcept;
PF_Err convertRows8To16(void* refcon, A_long thread_index, A_long i, A_long k) noexcept;
PF_Err convertRows16To8(void* refcon, A_long thread_index, A_long i, A_long k) noexcept;

}  // namespace blur
