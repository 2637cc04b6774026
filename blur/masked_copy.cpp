// Masked copy: marked pixels copied, the others cleared or left alone.
#include "blur/masked_passes.h"
#include "blur/masked_rows.h"
#include "blur/pass_runner.h"

namespace blur {

namespace {

// Each row of [first, end) writes only its own destination row, so slices with separate row ranges
// never write the same pixel. The identity lambda leaves the mask and clearing rules to
// mapMaskedRow.
template <class P>
PF_Err copyMaskedSlice(const MaskedPassContext& ctx, int first, int end) {
    for (int r = first; r < end; ++r)
        mapMaskedRow<P, P>(ctx, r, [](const P& p) { return p; });
    return PF_Err_NONE;
}

// One callback pointer per pixel type, used both by the named functions below and by copyMasked,
// so both routes run the same slice.
template <class P>
constexpr PF_IteratePtr kCopyCallback = &passCallback<MaskedPassContext, PassAxis::rows, &copyMaskedSlice<P>>;

}  // namespace

// Running this directly bypasses the bounds check in copyMasked, so the caller must already have
// made sure that the rectangle fits both worlds and the mask covers it.
PF_Err copyMaskedRows8(void* refcon, A_long thread_index, A_long i, A_long k) noexcept {
    return kCopyCallback<aa::Pixel8>(refcon, thread_index, i, k);
}
PF_Err copyMaskedRows16(void* refcon, A_long thread_index, A_long i, A_long k) noexcept {
    return kCopyCallback<aa::Pixel16>(refcon, thread_index, i, k);
}
PF_Err copyMaskedRowsF32(void* refcon, A_long thread_index, A_long i, A_long k) noexcept {
    return kCopyCallback<aa::PixelF32>(refcon, thread_index, i, k);
}

template <class P>
PF_Err copyMasked(PF_EffectWorld* destination, PF_InData* inData, A_long iterations, PF_EffectWorld* source,
                  const PF_Rect& rect, const KeyMask& keyMask, unsigned char clearOutside) {
    if (!maskedPassFits<P, P>(destination, source, rect, keyMask)) return PF_Err_BAD_CALLBACK_PARAM;
    // The context borrows the two world pointers and holds its own KeyMask, which shares the mask
    // block instead of duplicating its bytes.
    const MaskedPassContext ctx{.destination = destination,
                                .source = source,
                                .rect = rect,
                                .keyMask = keyMask,
                                .clearOutside = clearOutside};
    return runPass(inData, iterations, ctx, kCopyCallback<P>);
}

// A pixel type missing from these instantiations compiles against the header but fails at link
// time.
template PF_Err copyMasked<aa::Pixel8>(PF_EffectWorld*, PF_InData*, A_long, PF_EffectWorld*, const PF_Rect&,
                                       const KeyMask&, unsigned char);
template PF_Err copyMasked<aa::Pixel16>(PF_EffectWorld*, PF_InData*, A_long, PF_EffectWorld*, const PF_Rect&,
                                        const KeyMask&, unsigned char);
template PF_Err copyMasked<aa::PixelF32>(PF_EffectWorld*, PF_InData*, A_long, PF_EffectWorld*, const PF_Rect&,
                                         const KeyMask&, unsigned char);

}  // namespace blur
