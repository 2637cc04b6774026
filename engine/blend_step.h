// The one place where the second pass changes an output pixel: every blend of
// every rule, run and staircase goes through blendStep, which applies the
// depth's pixel blend and reports the step to the trace.
#pragma once

#include "kernel_context.h"

namespace aa {

// Pulls out(dstX, dstY) toward src, the (keyed) input pixel read at (srcX, srcY).
template <class D, class Trace>
inline void blendStep(const KernelContext<D>& ctx, Trace& trace, int dstX, int dstY, int srcX, int srcY,
                      const typename D::Pixel& src, typename D::Weight weight) {
    D::blend(ctx.out.at(dstX, dstY), src, weight);
    trace.blend(dstX, dstY, srcX, srcY, weight);
}

// The keyed read of an input pixel: alpha 0 when the key mode keys it.
template <class D, class K>
inline typename D::Pixel sourceAt(const KernelContext<D>& ctx, int x, int y) {
    return K::template read<D>(ctx.in, x, y, ctx.s);
}

// Reads in(srcX, srcY) keyed and pulls out(dstX, dstY) toward it.
template <class D, class K, class Trace>
inline void pullToward(const KernelContext<D>& ctx, Trace& trace, int dstX, int dstY, int srcX, int srcY,
                       typename D::Weight weight) {
    blendStep<D>(ctx, trace, dstX, dstY, srcX, srcY, sourceAt<D, K>(ctx, srcX, srcY), weight);
}

// Pulls out(x, y) back toward its own input value.
template <class D, class K, class Trace>
inline void pullBack(const KernelContext<D>& ctx, Trace& trace, int x, int y, typename D::Weight weight) {
    pullToward<D, K>(ctx, trace, x, y, x, y, weight);
}

}  // namespace aa
