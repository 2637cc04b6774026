// Masked conversions between 8-bit and 16-bit pixels: an 8-bit frame is
// blurred at 16 bits and converted back. 8 -> 16 -> 8 keeps every value.
#include "blur/masked_passes.h"
#include "blur/masked_rows.h"
#include "blur/pass_runner.h"

namespace blur {

namespace {

// 0 -> 0, 128 -> 16448, 255 -> 32768.
constexpr uint16_t to16(uint8_t v) {
    // Multiplying in 32 bits leaves room: the largest sum is 255 x 32768 + 128 = 8355968. The 128
    // stands for about half the divisor, so the division rounds instead of truncating: 1 gives
    // 32896 / 255 = 129, which to8 turns back into 1.
    return static_cast<uint16_t>((uint32_t(v) * 32768u + 128u) / 255u);
}
// 32768 -> 255, 16448 -> 128; a channel above the host's 32768 stays white.
constexpr uint8_t to8(uint16_t v) {
    // 0x4000 is half of 32768, so the shift rounds to the nearest value: 129 gives 49279 >> 15 =
    // 1.
    const uint32_t x = (uint32_t(v) * 255u + 0x4000u) >> 15;
    // Without the clamp the cast would wrap: 65535 gives x = 510, which would be stored as 254
    // rather than 255.
    return static_cast<uint8_t>(x > 255u ? 255u : x);
}

// Rows are not tested against rowHit, since a row without marks must still reach mapMaskedRow to
// be cleared when clearOutside is set. Alpha is scaled like the colours.
PF_Err convertSlice8To16(const MaskedPassContext& ctx, int first, int end) {
    for (int r = first; r < end; ++r) {
        mapMaskedRow<aa::Pixel8, aa::Pixel16>(ctx, r, [](const aa::Pixel8& p) {
            return aa::Pixel16{to16(p.a), to16(p.r), to16(p.g), to16(p.b)};
        });
    }
    return PF_Err_NONE;
}

PF_Err convertSlice16To8(const MaskedPassContext& ctx, int first, int end) {
    for (int r = first; r < end; ++r) {
        mapMaskedRow<aa::Pixel16, aa::Pixel8>(ctx, r, [](const aa::Pixel16& p) {
            return aa::Pixel8{to8(p.a), to8(p.r), to8(p.g), to8(p.b)};
        });
    }
    return PF_Err_NONE;
}

// In and Out serve only the bounds check; the conversion itself is fixed by callback. The compiler
// does not tie the two together, so a caller must pass the callback of the same direction.
template <class In, class Out>
PF_Err convertMasked(PF_EffectWorld* destination, PF_InData* inData, A_long iterations,
                     PF_EffectWorld* source, const PF_Rect& rect, const KeyMask& keyMask,
                     unsigned char clearOutside, PF_IteratePtr callback) {
    // Each world is checked with its own pixel type, In for the source and Out for the
    // destination.
    if (!maskedPassFits<In, Out>(destination, source, rect, keyMask)) return PF_Err_BAD_CALLBACK_PARAM;
    const MaskedPassContext ctx{.destination = destination,
                                .source = source,
                                .rect = rect,
                                .keyMask = keyMask,
                                .clearOutside = clearOutside};
    return runPass(inData, iterations, ctx, callback);
}

}  // namespace

// A plain function with the host's callback signature; refcon must lead to a MaskedPassContext
// whose source is 8-bit and destination 16-bit.
PF_Err convertRows8To16(void* refcon, A_long thread_index, A_long i, A_long k) noexcept {
    return passCallback<MaskedPassContext, PassAxis::rows, &convertSlice8To16>(refcon, thread_index, i, k);
}
PF_Err convertRows16To8(void* refcon, A_long thread_index, A_long i, A_long k) noexcept {
    return passCallback<MaskedPassContext, PassAxis::rows, &convertSlice16To8>(refcon, thread_index, i, k);
}

PF_Err convert8To16Masked(PF_EffectWorld* destination, PF_InData* inData, A_long iterations,
                          PF_EffectWorld* source, const PF_Rect& rect, const KeyMask& keyMask,
                          unsigned char clearOutside) {
    return convertMasked<aa::Pixel8, aa::Pixel16>(destination, inData, iterations, source, rect, keyMask,
                                                  clearOutside, &convertRows8To16);
}

// Takes the worlds in the opposite depths to convert8To16Masked: source 16-bit, destination 8-bit.
PF_Err convert16To8Masked(PF_EffectWorld* destination, PF_InData* inData, A_long iterations,
                          PF_EffectWorld* source, const PF_Rect& rect, const KeyMask& keyMask,
                          unsigned char clearOutside) {
    return convertMasked<aa::Pixel16, aa::Pixel8>(destination, inData, iterations, source, rect, keyMask,
                                                  clearOutside, &convertRows16To8);
}

}  // namespace blur
