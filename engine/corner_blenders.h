// The corner set: two dispatchers that recognise a two-pixel straight step (the
// corner) and eight blenders that follow a diagonal staircase of one-pixel
// steps away from it, blending each step with weights that fall off from the
// corner.
#pragma once

#include "blend_step.h"
#include "run_weight.h"

namespace aa {

// The geometry of one staircase blender, relative to the visited pixel (x, y)
// and to the step cell ck of blend step k.
struct StaircaseShape {
    int startDx, startDy;  // c0 = (x + startDx, y + startDy)
    int moveDx, moveDy;    // c(k+1) = ck + move
    uint8_t stepBit;       // every cell of the staircase holds it
    uint8_t stopBit;       // ends the walk in ck or in its second stop cell
    int stop2Dx, stop2Dy;  // second stop cell = ck + stop2
    int nearDx, nearDy;    // near pixel = ck + near
    int srcDx, srcDy;      // source pixel = ck + src
    bool farPull;          // the up-going blenders also pull the source back
};

namespace staircase {

// Staircases of edgeDown cells, from the vertical two-pixel step at column x.
constexpr StaircaseShape rightUpRight{1, -1, 1, -1, edgeDown, edgeAntiDiagonal, -1, 0, 0, 1, 0, 0, true};
constexpr StaircaseShape rightDownLeft{0, 1, -1, 1, edgeDown, edgeAntiDiagonal, -1, 0, 0, 0, 0, 1, false};
constexpr StaircaseShape rightUpLeft{0, -1, -1, -1, edgeDown, edgeDiagonal, -1, 0, 0, 1, 0, 0, true};
constexpr StaircaseShape rightDownRight{1, 1, 1, 1, edgeDown, edgeDiagonal, -1, 0, 0, 0, 0, 1, false};
// Staircases of edgeRight cells, from the horizontal two-pixel step at row y.
constexpr StaircaseShape downUpRight{0, 0, 1, -1, edgeRight, edgeAntiDiagonal, 0, -1, 0, 0, 1, 0, true};
constexpr StaircaseShape downDownLeft{-2, 1, -1, 1, edgeRight, edgeAntiDiagonal, 0, -1, 1, 0, 0, 0, false};
constexpr StaircaseShape downUpLeft{-2, 0, -1, -1, edgeRight, edgeDiagonal, 0, -1, 1, 0, 0, 0, true};
constexpr StaircaseShape downDownRight{0, 1, 1, 1, edgeRight, edgeDiagonal, 0, -1, 0, 0, 1, 0, false};

}  // namespace staircase

// Length n of the staircase starting at c0: the number of diagonal moves made
// while the cells hold the step bit and no stop bit is met. The walk ends on
// the map's zero margins at the latest, since no cell outside the image holds
// a step bit. Always inlined, so that each shape's offsets become constants.
[[gnu::always_inline]] inline int measureStaircase(const EdgeMap& map, int x, int y,
                                                   const StaircaseShape& sh) {
    int cx = x + sh.startDx;
    int cy = y + sh.startDy;
    if (!map.has(cx, cy, sh.stepBit)) return 0;
    int n = 0;
    for (;;) {
        if (map.has(cx, cy, sh.stopBit) || map.has(cx + sh.stop2Dx, cy + sh.stop2Dy, sh.stopBit)) break;
        cx += sh.moveDx;
        cy += sh.moveDy;
        ++n;
        if (!map.has(cx, cy, sh.stepBit)) break;
    }
    return n;
}

// Blends the n steps of a measured staircase (n >= 2). Kept out of line: the
// visits measure far more staircases than they blend, and the eight inlined
// walks would crowd the visit's registers.
template <class D, class K, class Trace>
[[gnu::noinline]] void blendStaircaseSteps(const KernelContext<D>& ctx, Trace& trace, int x, int y,
                                           const StaircaseShape sh, int n) {
    RunWeight<typename D::Weight> nearState = D::cornerNear(n, ctx.s.softness, ctx.s.bias);
    RunWeight<typename D::Weight> farState{};
    if (sh.farPull) farState = D::cornerFar(n, ctx.s.softness, ctx.s.bias);
    int cx = x + sh.startDx;
    int cy = y + sh.startDy;
    for (int k = 0; k < n; ++k, cx += sh.moveDx, cy += sh.moveDy) {
        const int nx = cx + sh.nearDx, ny = cy + sh.nearDy;
        const int sx = cx + sh.srcDx, sy = cy + sh.srcDy;
        if (!ctx.out.contains(nx, ny) || !ctx.out.contains(sx, sy)) break;
        const typename D::Pixel src = sourceAt<D, K>(ctx, sx, sy);
        blendStep<D>(ctx, trace, nx, ny, sx, sy, src, nextRunWeight(nearState));
        if (sh.farPull) blendStep<D>(ctx, trace, sx, sy, sx, sy, src, nextRunWeight(farState));
        if (nearState.stop) break;
    }
}

// Finds the staircase of one blender and blends along it; true when it found
// one of length 2 or more. The blend walk makes at most the n steps it was
// measured for and stops at the frame's border, whatever the weights (at very
// low steps the near weight would otherwise outlast the staircase).
template <class D, class K, class Trace>
[[gnu::always_inline]] inline bool blendStaircase(const KernelContext<D>& ctx, Trace& trace, int x, int y,
                                                  const StaircaseShape& sh) {
    const int n = measureStaircase(ctx.map, x, y, sh);
    if (n < 2) return false;
    blendStaircaseSteps<D, K>(ctx, trace, x, y, sh, n);
    return true;
}

template <class D, class K, class Trace>
inline bool cornerRightUpRight(const KernelContext<D>& ctx, Trace& t, int x, int y) {
    return blendStaircase<D, K>(ctx, t, x, y, staircase::rightUpRight);
}
template <class D, class K, class Trace>
inline bool cornerRightDownLeft(const KernelContext<D>& ctx, Trace& t, int x, int y) {
    return blendStaircase<D, K>(ctx, t, x, y, staircase::rightDownLeft);
}
template <class D, class K, class Trace>
inline bool cornerRightUpLeft(const KernelContext<D>& ctx, Trace& t, int x, int y) {
    return blendStaircase<D, K>(ctx, t, x, y, staircase::rightUpLeft);
}
template <class D, class K, class Trace>
inline bool cornerRightDownRight(const KernelContext<D>& ctx, Trace& t, int x, int y) {
    return blendStaircase<D, K>(ctx, t, x, y, staircase::rightDownRight);
}
template <class D, class K, class Trace>
inline bool cornerDownUpRight(const KernelContext<D>& ctx, Trace& t, int x, int y) {
    return blendStaircase<D, K>(ctx, t, x, y, staircase::downUpRight);
}
template <class D, class K, class Trace>
inline bool cornerDownDownLeft(const KernelContext<D>& ctx, Trace& t, int x, int y) {
    return blendStaircase<D, K>(ctx, t, x, y, staircase::downDownLeft);
}
template <class D, class K, class Trace>
inline bool cornerDownUpLeft(const KernelContext<D>& ctx, Trace& t, int x, int y) {
    return blendStaircase<D, K>(ctx, t, x, y, staircase::downUpLeft);
}
template <class D, class K, class Trace>
inline bool cornerDownDownRight(const KernelContext<D>& ctx, Trace& t, int x, int y) {
    return blendStaircase<D, K>(ctx, t, x, y, staircase::downDownRight);
}

// For a pixel with edgeRight: the corner is a vertical step two pixels tall
// between columns x and x + 1 on rows y and y + 1. All four blenders run (they
// write disjoint pixels); true when any of them blended.
template <class D, class K, class Trace>
inline bool cornerDispatchRight(const KernelContext<D>& ctx, Trace& t, int x, int y) {
    const EdgeMap& m = ctx.map;
    if (!m.has(x, y + 1, edgeRight) || m.has(x, y, edgeDown) || m.has(x + 1, y, edgeDown)) return false;
    bool any = cornerRightUpRight<D, K>(ctx, t, x, y);
    any |= cornerRightDownLeft<D, K>(ctx, t, x, y);
    any |= cornerRightUpLeft<D, K>(ctx, t, x, y);
    any |= cornerRightDownRight<D, K>(ctx, t, x, y);
    return any;
}

// For a pixel with edgeDown: the corner is a horizontal step two pixels wide
// between rows y and y + 1 in columns x - 1 and x.
template <class D, class K, class Trace>
inline bool cornerDispatchDown(const KernelContext<D>& ctx, Trace& t, int x, int y) {
    const EdgeMap& m = ctx.map;
    if (!m.has(x - 1, y, edgeDown) || m.has(x - 1, y, edgeRight) || m.has(x - 1, y + 1, edgeRight))
        return false;
    bool any = cornerDownUpRight<D, K>(ctx, t, x, y);
    any |= cornerDownDownLeft<D, K>(ctx, t, x, y);
    any |= cornerDownUpLeft<D, K>(ctx, t, x, y);
    any |= cornerDownDownRight<D, K>(ctx, t, x, y);
    return any;
}

}  // namespace aa
