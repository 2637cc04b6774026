// The key mask's row callbacks: every pixel that differs from the one before
// it is converted by the host's RGBtoHLS and tested against the keys in list
// order; a run of equal pixels takes the verdict of its first.
#include "blur/create_key_mask.h"

#include <atomic>
#include <cstring>

#include "blur/key_distance.h"
#include "blur/pass_runner.h"
#include "blur/world_view.h"

namespace blur {

namespace {

// The slice's first pixel with its red changed, so that the first pixel is
// always tested.
inline uint8_t otherRed(uint8_t r) {
    return r == 255 ? 0 : 255;
}
inline uint16_t otherRed(uint16_t r) {
    return r == 0x8000 ? 0 : 0x8000;
}
inline float otherRed(float r) {
    return r == 1.0f ? 0.0f : 1.0f;
}

template <class P>
bool sameBits(const P& a, const P& b) {
    return std::memcmp(&a, &b, sizeof(P)) == 0;
}

template <class P>
unsigned char verdictOf(const KeyMaskBuildContext& ctx, const P& pixel) {
    PF_Pixel rgb{255, keyChannel8(pixel.r), keyChannel8(pixel.g), keyChannel8(pixel.b)};
    // A failing call may leave the result unwritten: it then reads as black.
    PF_HLS_Pixel hls = {0, 0, 0};
    (void)ctx.inData->utils->colorCB.RGBtoHLS(ctx.inData->effect_ref, &rgb, hls);
    for (const KeyColor& key : ctx.keys) {
        if (keyDistance(hls, key) <= key.tolerance) return ctx.hitValue;
    }
    return 0;
}

template <class P>
PF_Err buildKeyMaskSlice(const KeyMaskBuildContext& ctx, int first, int end) {
    const KeyMask& mask = ctx.mask;
    if (mask.width <= 0) return PF_Err_NONE;
    const auto src = viewOf<P>(*ctx.source);
    P previous = src.row(ctx.rect.top + first)[ctx.rect.left];
    previous.r = otherRed(previous.r);
    unsigned char verdict = 0;
    for (int r = first; r < end; ++r) {
        const P* in = src.row(ctx.rect.top + r) + ctx.rect.left;
        unsigned char* out = mask.row(r);
        bool rowMarked = false;
        for (int c = 0; c < mask.width; ++c) {
            if (!sameBits(in[c], previous)) {
                verdict = verdictOf(ctx, in[c]);
                previous = in[c];
            }
            if (verdict == 0) continue;
            out[c] = verdict;
            rowMarked = true;
            // Column flags are shared by every slice; each writer stores 1.
            std::atomic_ref<unsigned char>(mask.colHit[c]).store(1, std::memory_order_relaxed);
        }
        mask.rowHit[r] = rowMarked ? 1 : 0;
    }
    return PF_Err_NONE;
}

template <class P>
constexpr PF_IteratePtr kBuildCallback =
    &passCallback<KeyMaskBuildContext, PassAxis::rows, &buildKeyMaskSlice<P>>;

}  // namespace

PF_Err buildKeyMask8(void* refcon, A_long thread_index, A_long i, A_long k) noexcept {
    return kBuildCallback<aa::Pixel8>(refcon, thread_index, i, k);
}
PF_Err buildKeyMask16(void* refcon, A_long thread_index, A_long i, A_long k) noexcept {
    return kBuildCallback<aa::Pixel16>(refcon, thread_index, i, k);
}
PF_Err buildKeyMaskF32(void* refcon, A_long thread_index, A_long i, A_long k) noexcept {
    return kBuildCallback<aa::PixelF32>(refcon, thread_index, i, k);
}

template <class P>
PF_Err createKeyMask(KeyMask& mask, PF_InData* inData, A_long iterations, PF_EffectWorld* source,
                     const PF_Rect& rect, const KeyList& keys, unsigned char hitValue) {
    if (!rectFits<P>(source, rect)) return PF_Err_BAD_CALLBACK_PARAM;
    if (!inData || !inData->utils || !inData->utils->colorCB.RGBtoHLS) return PF_Err_BAD_CALLBACK_PARAM;
    KeyMaskBuildContext ctx{
        .source = source, .rect = rect, .inData = inData, .keys = keys, .hitValue = hitValue, .mask = {}};
    const int width = rectWidth(rect), height = rectHeight(rect);
    if (ctx.mask.width != width || ctx.mask.height != height) allocateKeyMask(ctx.mask, width, height);
    // Nothing is marked until a callback finds a key colour.
    fillKeyMask(ctx.mask, 0);
    const PF_Err err = runPass(inData, iterations, ctx, kBuildCallback<P>);
    mask = ctx.mask;
    return err;
}

template PF_Err createKeyMask<aa::Pixel8>(KeyMask&, PF_InData*, A_long, PF_EffectWorld*, const PF_Rect&,
                                          const KeyList&, unsigned char);
template PF_Err createKeyMask<aa::Pixel16>(KeyMask&, PF_InData*, A_long, PF_EffectWorld*, const PF_Rect&,
                                           const KeyList&, unsigned char);
template PF_Err createKeyMask<aa::PixelF32>(KeyMask&, PF_InData*, A_long, PF_EffectWorld*, const PF_Rect&,
                                            const KeyList&, unsigned char);

}  // namespace blur
