// The row loop the masked passes share: marked pixels of the rectangle get
// their new value from the source pixel, unmarked ones become 0 with
// clearOutside and are not written otherwise.
#pragma once

#include "blur/masked_passes.h"
#include "blur/world_view.h"

namespace blur {

// Row r of the context's rectangle; In and Out are the source and destination
// pixel types, marked(const In&) gives the destination value.
template <class In, class Out, class Marked>
void mapMaskedRow(const MaskedPassContext& ctx, int r, const Marked& marked) {
    const unsigned char* mask = ctx.keyMask.row(r);
    const In* in = viewOf<In>(*ctx.source).row(ctx.rect.top + r) + ctx.rect.left;
    Out* out = viewOf<Out>(*ctx.destination).row(ctx.rect.top + r) + ctx.rect.left;
    const int width = rectWidth(ctx.rect);
    for (int c = 0; c < width; ++c) {
        if (mask[c] != 0) {
            out[c] = marked(in[c]);
        } else if (ctx.clearOutside) {
            out[c] = Out{};
        }
    }
}

// The checks of every two-world pass entry: the rectangle inside both worlds
// and the mask covering it.
template <class In, class Out>
bool maskedPassFits(const PF_EffectWorld* destination, const PF_EffectWorld* source, const PF_Rect& rect,
                    const KeyMask& keyMask) {
    return rectFits<Out>(destination, rect) && rectFits<In>(source, rect) && maskCovers(keyMask, rect);
}

}  // namespace blur
