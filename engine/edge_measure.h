// Edge-run measurement on the edge map: how far an edge runs away from a step
// on either side, the isolated 2 x 2 square test and the run strength derived
// from the two lengths of a run. Map only, the same at every depth; reads
// outside the image land on the map's zero margins. Inline: the second pass
// calls them for nearly every edge pixel.
#pragma once

#include <algorithm>
#include <cstdint>

#include "edge_map.h"
#include "run_weight.h"

namespace aa {

namespace detail {

// The row walks read the map as it is; the column walks read it transposed,
// where edgeDown is the step bit and edgeRight the boundary bit (the diagonal
// bits are their own transposes), so that one walk serves both. u runs along
// the walk, v across it.
template <bool Columns>
struct WalkFrame {
    const EdgeMap& map;
    static constexpr uint8_t step = Columns ? edgeDown : edgeRight;
    static constexpr uint8_t boundary = Columns ? edgeRight : edgeDown;

    bool has(int u, int v, uint8_t bit) const { return ((Columns ? map.at(v, u) : map.at(u, v)) & bit) != 0; }
};

struct Cell {
    int u, v;
};

// Where one measurement looks, in the walk's frame: the cell and bit that skip
// each phase and the cell whose boundary bit confirms a phase result above 2.
struct Gates {
    Cell skipUpper;
    uint8_t skipUpperBit;
    Cell confirmUpper;
    Cell skipLower;
    uint8_t skipLowerBit;
    Cell confirmLower;
};

// The walk starts beside column `from` on row `row` and moves by `dir`. The
// upper phase follows the boundary between rows row - 1 and row, the lower
// phase that between row and row + 1. A walked pixel with the step bit closes
// the run; a boundary that ends opens it.
template <class F>
inline int measureRun(const F& f, int from, int row, int dir, const Gates& g) {
    int n = 0;
    if (!f.has(g.skipUpper.u, g.skipUpper.v, g.skipUpperBit)) {
        bool closed = true;
        for (int c = from + dir;; c += dir) {
            if (f.has(c, row, F::step)) break;
            if (f.has(c, row - 1, F::step) || !f.has(c, row - 1, F::boundary)) {
                closed = false;
                break;
            }
            ++n;
        }
        if (n > 2 && !f.has(g.confirmUpper.u, g.confirmUpper.v, F::boundary)) {
            n = 0;
        } else if (closed && n > 0) {
            return n;
        }
    }
    if (f.has(g.skipLower.u, g.skipLower.v, g.skipLowerBit)) return n;
    int m = 0;
    for (int c = from + dir;; c += dir) {
        if (f.has(c, row, F::step)) break;
        if (f.has(c, row + 1, F::step) || !f.has(c, row, F::boundary)) break;
        ++m;
    }
    if (m > 2 && !f.has(g.confirmLower.u, g.confirmLower.v, F::boundary)) m = 0;
    return std::max(n, m);
}

// Left of p on row y; the column walk up is the same in the transposed frame.
template <bool Columns>
inline int measureBack(const EdgeMap& map, int p, int y) {
    const Gates g{{p, y - 1}, edgeDiagonal, {p + 1, y}, {p, y}, edgeAntiDiagonal, {p + 1, y - 1}};
    return measureRun(WalkFrame<Columns>{map}, p, y, -1, g);
}

// Right of x on row y; the column walk down is the same transposed.
template <bool Columns>
inline int measureForward(const EdgeMap& map, int x, int y) {
    const Gates g{{x, y - 1}, edgeAntiDiagonal, {x, y}, {x, y}, edgeDiagonal, {x, y - 1}};
    return measureRun(WalkFrame<Columns>{map}, x, y, 1, g);
}

}  // namespace detail

// Length of the run left of column p on row y (pixels p - 1, p - 2, ...).
inline int measureRunLeft(int p, int y, const EdgeMap& map) {
    return detail::measureBack<false>(map, p, y);
}
// Length of the run right of column x on row y (pixels x + 1, x + 2, ...).
inline int measureRunRight(int x, int y, const EdgeMap& map) {
    return detail::measureForward<false>(map, x, y);
}
// Length of the run above row p in column x (pixels p - 1, p - 2, ...).
inline int measureRunUp(int x, int p, const EdgeMap& map) {
    return detail::measureBack<true>(map, p, x);
}
// Length of the run below row y in column x (pixels y + 1, y + 2, ...).
inline int measureRunDown(int x, int y, const EdgeMap& map) {
    return detail::measureForward<true>(map, y, x);
}

// dir: 0 left, 1 right, 2 up, 3 down. True when the 2 x 2 square on that side
// of (x, y) has no edge inside and differs from all eight pixels beside it.
inline bool isIsolatedSquare(int dir, int x, int y, int w, int h, const EdgeMap& map) {
    // Exactly one of the two candidate edges must hold; it fixes the square.
    bool first = false;
    bool second = false;
    int a = 0;
    int b = 0;
    switch (dir) {
        case 0:
            first = map.has(x, y, edgeDown);
            second = y > 0 && map.has(x, y - 1, edgeDown);
            a = x - 1;
            b = first ? y - 1 : y;
            break;
        case 1:
            if (x >= w - 1) return false;
            first = map.has(x + 1, y, edgeDown);
            second = y > 0 && map.has(x + 1, y - 1, edgeDown);
            a = x + 1;
            b = first ? y - 1 : y;
            break;
        case 2:
            first = map.has(x, y, edgeRight);
            second = x > 0 && map.has(x - 1, y, edgeRight);
            a = first ? x - 1 : x;
            b = y - 1;
            break;
        case 3:
            if (y >= h - 1) return false;
            first = map.has(x, y + 1, edgeRight);
            second = x > 0 && map.has(x - 1, y + 1, edgeRight);
            a = first ? x - 1 : x;
            b = y + 1;
            break;
        default:
            return false;
    }
    if (first == second) return false;
    // This order keeps every read inside the map: a square reaching above row
    // 0 or left of column 0 fails on the margin before a read further out.
    return map.has(a - 1, b, edgeRight) && map.has(a - 1, b + 1, edgeRight) && map.has(a + 1, b, edgeRight) &&
           map.has(a + 1, b + 1, edgeRight) && map.has(a, b - 1, edgeDown) && map.has(a, b + 1, edgeDown) &&
           map.has(a + 1, b - 1, edgeDown) && map.has(a + 1, b + 1, edgeDown) && !map.has(a, b, edgeRight) &&
           !map.has(a, b + 1, edgeRight) && !map.has(a, b, edgeDown) && !map.has(a + 1, b, edgeDown);
}

// Run strength of a run of length g (from the step) whose far end reaches back
// n (g, n > 0). Can be 0, negative or above softness; the caller clamps it.
inline int runShapeWeight(int dir, int g, int n, int softness, int x, int y, int w, int h,
                          const EdgeMap& map) {
    if (g == 1 && n == 1) {
        if (isIsolatedSquare(dir, x, y, w, h, map)) return softness * 10 / 100;
        const bool rows = dir == 0 || dir == 1;
        const bool besideSquare =
            rows ? isIsolatedSquare(dir, x, y + 1, w, h, map) || isIsolatedSquare(dir, x, y - 1, w, h, map)
                 : isIsolatedSquare(dir, x + 1, y, w, h, map) || isIsolatedSquare(dir, x - 1, y, w, h, map);
        if (besideSquare) return softness * 36 / 100;
    }
    // 64-bit intermediate: the lengths are bounded only by the frame size.
    const int64_t strength =
        truncatedQuotient(int64_t{softness} * (2 * int64_t{g} - n) * 100, 140 * int64_t{g});
    return static_cast<int>(std::clamp<int64_t>(strength, INT32_MIN, INT32_MAX));
}

}  // namespace aa
