// Brightness: red, green and blue of every marked pixel looked up in the
// brightness table, alpha kept. Rows without a marked pixel are skipped.
#include <cmath>

#include "blur/brightness_table.h"
#include "blur/masked_passes.h"
#include "blur/masked_rows.h"
#include "blur/pass_runner.h"

namespace blur {

namespace {

// The type of a pixel's red field, also used for the table's entries, so a looked-up value goes
// into the pixel without a conversion.
template <class P>
using ChannelOf = decltype(P::r);

// Extends the shared context, so the whole object can be passed to mapMaskedRow while the slice
// still reaches the table through it.
template <class P>
struct BrightnessPassContext : MaskedPassContext {
    SharedArray<ChannelOf<P>> table;
    int32_t tableSize = 0;
};

template <class P>
PF_Err applyTableSlice(const BrightnessPassContext<P>& ctx, int first, int end) {
    const ChannelOf<P>* table = ctx.table.get();
    for (int r = first; r < end; ++r) {
        // This test comes before mapMaskedRow, so clearOutside has no effect on a row without
        // marks. The copy and conversion slices have no such test and do clear those rows.
        if (ctx.keyMask.rowHit[r] == 0) continue;
        // The lambda holds only a raw pointer into the table; the array in ctx keeps the entries
        // alive while the slice runs. It is called for marked pixels alone.
        mapMaskedRow<P, P>(ctx, r, [table](const P& p) {
            return P{p.a, table[brightnessIndex(p.r)], table[brightnessIndex(p.g)],
                     table[brightnessIndex(p.b)]};
        });
    }
    return PF_Err_NONE;
}

// The context type named here must be the one applyBrightness hands to runPass, because refcon
// arrives as an untyped pointer.
template <class P>
constexpr PF_IteratePtr kTableCallback =
    &passCallback<BrightnessPassContext<P>, PassAxis::rows, &applyTableSlice<P>>;

}  // namespace

PF_Err applyTableRows8(void* refcon, A_long thread_index, A_long i, A_long k) noexcept {
    return kTableCallback<aa::Pixel8>(refcon, thread_index, i, k);
}
PF_Err applyTableRows16(void* refcon, A_long thread_index, A_long i, A_long k) noexcept {
    return kTableCallback<aa::Pixel16>(refcon, thread_index, i, k);
}
PF_Err applyTableRowsF32(void* refcon, A_long thread_index, A_long i, A_long k) noexcept {
    return kTableCallback<aa::PixelF32>(refcon, thread_index, i, k);
}

template <class P>
PF_Err applyBrightness(PF_EffectWorld* destination, PF_InData* inData, A_long iterations,
                       PF_EffectWorld* source, const PF_Rect& rect, const KeyMask& keyMask, double strength,
                       double maxGain, double exponent, unsigned char clearOutside) {
    // Tested before the table is built, so a rejected rectangle costs no table. Source and
    // destination share the pixel type P here.
    if (!maskedPassFits<P, P>(destination, source, rect, keyMask)) return PF_Err_BAD_CALLBACK_PARAM;
    // With strength 0.5, maxGain 3 and exponent 2 the offset is 0.25 and the gain 1 + 0.5 x 2 = 2.
    // Strength 0 gives gain 1, and offset 0 for a positive exponent; strength 1 gives gain maxGain
    // and offset 1.
    const double offset = std::pow(strength, exponent);
    const double gain = 1.0 + strength * (maxGain - 1.0);
    const BrightnessTable<ChannelOf<P>> table = makeBrightnessTable<ChannelOf<P>>(gain, offset);
    // The inner braces fill the MaskedPassContext base by field name, the last two values the
    // table fields. The order must follow the declarations.
    const BrightnessPassContext<P> ctx{{.destination = destination,
                                        .source = source,
                                        .rect = rect,
                                        .keyMask = keyMask,
                                        .clearOutside = clearOutside},
                                       table.entries,
                                       table.size};
    return runPass(inData, iterations, ctx, kTableCallback<P>);
}

// The header only declares the template, so each pixel type callers use needs its instantiation
// here.
template PF_Err applyBrightness<aa::Pixel8>(PF_EffectWorld*, PF_InData*, A_long, PF_EffectWorld*,
                                            const PF_Rect&, const KeyMask&, double, double, double,
                                            unsigned char);
template PF_Err applyBrightness<aa::Pixel16>(PF_EffectWorld*, PF_InData*, A_long, PF_EffectWorld*,
                                             const PF_Rect&, const KeyMask&, double, double, double,
                                             unsigned char);
template PF_Err applyBrightness<aa::PixelF32>(PF_EffectWorld*, PF_InData*, A_long, PF_EffectWorld*,
                                              const PF_Rect&, const KeyMask&, double, double, double,
                                              unsigned char);

}  // namespace blur
