// The one blur driver, over the pixel type and the pass context (Gaussian
// kernels or box radii), with the row and column passes of its family. It
// blurs the processing rectangle of the source into the destination: pass 0
// filters the rows and then the columns, and every further repeat one more
// direction, rows and columns alternating, with shrinking radii. Destination
// and scratch take turns so that the last pass writes the destination.
#pragma once

#include <utility>

#include "blur/blur_kernel.h"
#include "blur/blur_passes.h"
#include "blur/key_mask.h"
#include "blur/masked_passes.h"
#include "blur/pass_radii.h"
#include "blur/pass_runner.h"
#include "blur/render_progress.h"
#include "blur/world_view.h"
#include "host_api.h"

namespace blur {

// The Gaussian pass's kernels: the first pass (rows and columns) takes the
// variance r^2 / 8, later passes r^2.
inline void setPassRadii(BlurPassContext& ctx, const PassRadii& radii, Direction d, bool firstPass) {
    for (int c = 0; c < 4; ++c) {
        const double r = radii.radius(d, c);
        ctx.kernels[c] = makeGaussianKernel(radii.count(d, c), firstPass ? 0.125 * r * r : r * r);
    }
}

inline void setPassRadii(BoxPassContext& ctx, const PassRadii& radii, Direction d, bool /*firstPass*/) {
    for (int c = 0; c < 4; ++c)
        ctx.boxRadii[c] = radii.count(d, c);
}

// The Gaussian passes take no centre weight; a negative one counts as 0.
inline void setCentreWeight(BlurPassContext&, A_long) {}
inline void setCentreWeight(BoxPassContext& ctx, A_long weight) {
    ctx.centreWeight = weight > 0 ? weight : 0;
}

namespace detail {

inline bool sameWorld(const PF_EffectWorld* a, const PF_EffectWorld* b) {
    return a == b || a->data == b->data;
}

}  // namespace detail

// PF_Err_BAD_CALLBACK_PARAM without a rectangle, mask or radii, when the
// rectangle does not lie inside the three worlds or the mask, or when two of
// the worlds share their pixels. repeat 0 (or below) copies the marked pixels
// of the source into the destination and blurs nothing.
template <class P, class Ctx, PF_IteratePtr rowPass, PF_IteratePtr columnPass>
PF_Err runBlurDriver(PF_EffectWorld* destination, PF_InData* in_data, A_long iterations,
                     PF_EffectWorld* source, PF_EffectWorld* scratch, const PF_Rect* rect,
                     const KeyMask* keyMask, double aspect, const double* radii, A_long repeat,
                     A_long centreWeight, RenderProgress* progress) {
    if (!rect || !keyMask) return PF_Err_BAD_CALLBACK_PARAM;
    if (repeat <= 0) return copyMasked<P>(destination, in_data, iterations, source, *rect, *keyMask, 0);
    if (!radii || !rectFits<P>(destination, *rect) || !rectFits<P>(source, *rect) ||
        !rectFits<P>(scratch, *rect) || !maskCovers(*keyMask, *rect))
        return PF_Err_BAD_CALLBACK_PARAM;
    if (rectWidth(*rect) > 0 && rectHeight(*rect) > 0 &&
        (detail::sameWorld(destination, source) || detail::sameWorld(scratch, source) ||
         detail::sameWorld(destination, scratch)))
        return PF_Err_BAD_CALLBACK_PARAM;

    PassRadii passRadii(aspect, radii, repeat);
    Ctx ctx;
    ctx.destination = repeat % 2 != 0 ? scratch : destination;
    ctx.source = source;
    ctx.rect = *rect;
    ctx.keyMask = *keyMask;
    setCentreWeight(ctx, centreWeight);

    PF_Err err = PF_Err_NONE;
    for (A_long pass = 0; pass <= repeat && err == PF_Err_NONE; ++pass) {
        const bool rows = pass % 2 == 0;
        if (pass >= 2) passRadii.shrink();
        setPassRadii(ctx, passRadii, rows ? Direction::horizontal : Direction::vertical, pass < 2);
        if (pass == 1) {
            ctx.source = ctx.destination;
            ctx.destination = repeat % 2 != 0 ? destination : scratch;
        } else if (pass >= 2) {
            std::swap(ctx.source, ctx.destination);
        }
        err = runPass(in_data, iterations, ctx, rows ? rowPass : columnPass);
        if (err == PF_Err_NONE && progress) err = progress->report();
    }
    return err;
}

}  // namespace blur
