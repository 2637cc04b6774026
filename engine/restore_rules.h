// The no-run rules of a visited pixel that got no stair run: the isolated-pixel
// average, and when it is not eligible the restore rules, which pull one output
// pixel three quarters of the way back toward its own input value.
#pragma once

#include "blend_step.h"
#include "depth_traits.h"

namespace aa {

// Whether the visited pixel is averaged with its four neighbours: it has edges
// on all four sides, or on three, with enough of its diagonal neighbours
// differing from it as well.
[[gnu::always_inline]] inline bool isolatedAverageApplies(const EdgeMap& m, int x, int y) {
    const uint8_t f = m.at(x, y);
    const bool left = m.has(x - 1, y, edgeRight);
    const bool right = f & edgeRight;
    const bool top = m.has(x, y - 1, edgeDown);
    const bool bottom = f & edgeDown;
    const int sides = left + right + top + bottom;
    if (sides < 3) return false;

    const bool topLeft = m.has(x - 1, y - 1, edgeDiagonal);
    const bool topRight = m.has(x, y - 1, edgeAntiDiagonal);
    const bool bottomLeft = m.has(x - 1, y, edgeAntiDiagonal);
    const bool bottomRight = f & edgeDiagonal;
    if (sides == 4) return (topRight || bottomLeft) && (topLeft || bottomRight);

    if (topLeft && topRight && bottomLeft && bottomRight) return false;
    if (!left) return topRight && bottomRight;
    if (!right) return topLeft && bottomLeft;
    if (!top) return bottomLeft && bottomRight;
    return topLeft && topRight;
}

// The average of out(x, y) with its in-range 4-neighbours, read from the input
// (keyed), in the order left, right, top, bottom.
template <class D, class K, class Trace>
inline void averageIsolatedPixel(const KernelContext<D>& ctx, Trace& trace, int x, int y) {
    Neighbour<typename D::Pixel> n[4];
    int count = 0;
    const auto add = [&](int nx, int ny) {
        const typename D::Pixel raw = ctx.in.at(nx, ny);
        const bool keyed = K::template keyed<D>(raw, ctx.s);
        typename D::Pixel p = raw;
        if (keyed) p.a = 0;
        n[count++] = {p, keyed};
    };
    if (x > 0) add(x - 1, y);
    if (x < ctx.out.width - 1) add(x + 1, y);
    if (y > 0) add(x, y - 1);
    if (y < ctx.out.height - 1) add(x, y + 1);
    if (count == 0) return;
    D::isolatedAverage(ctx.out.at(x, y), n, count, ctx.s.isolatedWeight);
    trace.average(x, y);
}

// Restore rules R1 to R4, tried in order; the first that holds pulls its pixel
// back by the restore weight. Returns the rule's number, or 0.
template <class D, class K, class Trace>
inline int applyRestoreRules(const KernelContext<D>& ctx, Trace& trace, int x, int y) {
    const EdgeMap& m = ctx.map;
    const uint8_t f = m.at(x, y);
    const auto restore = [&](int px, int py) { pullBack<D, K>(ctx, trace, px, py, D::restoreWeight); };
    if (f & edgeRight) {
        // R1: a notch two rows up, right of the pixel.
        if (x < ctx.out.width - 3 && y >= 3 && !m.has(x, y - 2, edgeDiagonal) &&
            m.has(x + 1, y - 2, edgeDown) && m.has(x + 2, y - 2, edgeDown) && m.has(x, y - 1, edgeRight) &&
            !(m.at(x + 1, y - 1) & (edgeDown | edgeRight))) {
            restore(x + 1, y - 1);
            return 1;
        }
        // R2
        const uint8_t up = m.at(x, y - 1);
        if (m.has(x - 1, y - 1, edgeDown) && (up & edgeDown) && !(up & edgeAntiDiagonal) &&
            !m.has(x - 1, y, edgeRight) && !(f & edgeDown) && m.has(x, y + 1, edgeRight)) {
            restore(x, y);
            return 2;
        }
        // R3
        const uint8_t left = m.at(x - 1, y);
        if ((up & edgeRight) && !(up & edgeDown) && !(left & edgeRight) && (left & edgeDown) &&
            (f & edgeDown) && !(f & edgeDiagonal)) {
            restore(x, y);
            return 3;
        }
        return 0;
    }
    // R4
    const uint8_t left = m.at(x - 1, y);
    if ((f & edgeDown) && m.has(x - 1, y - 1, edgeRight) && !m.has(x, y - 1, edgeDown) &&
        (left & edgeRight) && !(left & edgeAntiDiagonal) && m.has(x + 1, y, edgeDown)) {
        restore(x, y);
        return 4;
    }
    return 0;
}

}  // namespace aa
