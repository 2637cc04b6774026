// Extract: alpha 0 on every unmarked pixel of the rectangle, in place.
#include "blur/masked_passes.h"
#include "blur/pass_runner.h"
#include "blur/world_view.h"

namespace blur {

namespace {

// Does not go through mapMaskedRow, which would dereference the null source and replace whole
// pixels, losing the colours under unmarked ones.
template <class P>
PF_Err extractSlice(const MaskedPassContext& ctx, int first, int end) {
    const auto world = viewOf<P>(*ctx.destination);
    const int width = rectWidth(ctx.rect);
    // No rowHit shortcut is possible here: a row without marks is the one where every alpha has to
    // become 0.
    for (int r = first; r < end; ++r) {
        const unsigned char* mask = ctx.keyMask.row(r);
        // Mask rows and columns count from the rectangle's corner, world rows and columns from the
        // world's. With top 10 and left 4, mask position (2, 3) belongs to row 12, pixel 7 of the
        // world.
        P* px = world.row(ctx.rect.top + r) + ctx.rect.left;
        for (int c = 0; c < width; ++c) {
            if (mask[c] == 0) px[c].a = 0;
        }
    }
    return PF_Err_NONE;
}

template <class P>
constexpr PF_IteratePtr kExtractCallback = &passCallback<MaskedPassContext, PassAxis::rows, &extractSlice<P>>;

}  // namespace

// The world to change is taken from the context's destination, and its depth must match the suffix
// of the callback.
PF_Err extractRows8(void* refcon, A_long thread_index, A_long i, A_long k) noexcept {
    return kExtractCallback<aa::Pixel8>(refcon, thread_index, i, k);
}
PF_Err extractRows16(void* refcon, A_long thread_index, A_long i, A_long k) noexcept {
    return kExtractCallback<aa::Pixel16>(refcon, thread_index, i, k);
}
PF_Err extractRowsF32(void* refcon, A_long thread_index, A_long i, A_long k) noexcept {
    return kExtractCallback<aa::PixelF32>(refcon, thread_index, i, k);
}

template <class P>
PF_Err extractMasked(PF_EffectWorld* world, PF_InData* inData, A_long iterations, const PF_Rect& rect,
                     const KeyMask& keyMask) {
    // maskedPassFits would check a source as well; with one world, the rectangle and the mask are
    // checked separately.
    if (!rectFits<P>(world, rect) || !maskCovers(keyMask, rect)) return PF_Err_BAD_CALLBACK_PARAM;
    // clearOutside is not read by this pass.
    const MaskedPassContext ctx{
        .destination = world, .source = nullptr, .rect = rect, .keyMask = keyMask, .clearOutside = 1};
    return runPass(inData, iterations, ctx, kExtractCallback<P>);
}

template PF_Err extractMasked<aa::Pixel8>(PF_EffectWorld*, PF_InData*, A_long, const PF_Rect&,
                                          const KeyMask&);
template PF_Err extractMasked<aa::Pixel16>(PF_EffectWorld*, PF_InData*, A_long, const PF_Rect&,
                                           const KeyMask&);
template PF_Err extractMasked<aa::PixelF32>(PF_EffectWorld*, PF_InData*, A_long, const PF_Rect&,
                                            const KeyMask&);

}  // namespace blur
