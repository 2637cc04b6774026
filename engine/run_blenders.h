// The four straight-run blenders: each blends a stretch of output pixels on one
// side of a step toward the input pixel across the step, with the weights of a
// started RunWeight. A walk ends when the weight is spent or at the frame's
// border, whichever comes first; the edge map is not read.
#pragma once

#include "blend_step.h"
#include "run_weight.h"

namespace aa {

namespace detail {

// Walks from (x, y) by (dx, dy) toward the border, blending each pixel toward
// in(srcX, srcY). The source is read (and keyed) once per run.
template <class D, class K, class Trace>
inline void blendRun(const KernelContext<D>& ctx, Trace& trace, int x, int y, int dx, int dy, int srcX,
                     int srcY, RunWeight<typename D::Weight>& rw) {
    const auto& out = ctx.out;
    if (!out.contains(srcX, srcY)) return;
    const typename D::Pixel src = sourceAt<D, K>(ctx, srcX, srcY);
    while (out.contains(x, y) && !rw.stop) {
        const typename D::Weight w = nextRunWeight(rw);
        blendStep<D>(ctx, trace, x, y, srcX, srcY, src, w);
        x += dx;
        y += dy;
    }
}

}  // namespace detail

// out(x, y), out(x - 1, y), ... toward in(x + 1, y), down to column 0.
template <class D, class K, class Trace>
inline void blendRunLeft(const KernelContext<D>& ctx, Trace& trace, int x, int y,
                         RunWeight<typename D::Weight>& rw) {
    detail::blendRun<D, K>(ctx, trace, x, y, -1, 0, x + 1, y, rw);
}

// out(x + 1, y), out(x + 2, y), ... toward in(x, y), up to column width - 1.
template <class D, class K, class Trace>
inline void blendRunRight(const KernelContext<D>& ctx, Trace& trace, int x, int y,
                          RunWeight<typename D::Weight>& rw) {
    detail::blendRun<D, K>(ctx, trace, x + 1, y, 1, 0, x, y, rw);
}

// out(x, y), out(x, y - 1), ... toward in(x, y + 1), up to row 0.
template <class D, class K, class Trace>
inline void blendRunUp(const KernelContext<D>& ctx, Trace& trace, int x, int y,
                       RunWeight<typename D::Weight>& rw) {
    detail::blendRun<D, K>(ctx, trace, x, y, 0, -1, x, y + 1, rw);
}

// out(x, y + 1), out(x, y + 2), ... toward in(x, y), down to row height - 1.
template <class D, class K, class Trace>
inline void blendRunDown(const KernelContext<D>& ctx, Trace& trace, int x, int y,
                         RunWeight<typename D::Weight>& rw) {
    detail::blendRun<D, K>(ctx, trace, x, y + 1, 0, 1, x, y, rw);
}

}  // namespace aa
