// Stair runs: a line one pixel thick (each pixel differs from both neighbours
// across the line) that ends at the visited pixel's step. Each function returns
// the run's count k, already compressed, or 0 when the run is not tried or has
// no step. The walks end at the image border on the map's zero margins.
#pragma once

#include "edge_map.h"

namespace aa {

// Counts past 5 grow at half rate.
inline int compressStairCount(int k) {
    return k > 5 ? 5 + (k - 5) / 2 : k;
}

namespace detail {

// One step of a horizontal stair walk at column c: the pixel has a lower edge,
// the pixel above has one too (and no right edge), the pixel below none.
inline bool rowStairStep(const EdgeMap& m, int c, int y) {
    const uint8_t above = m.at(c, y - 1);
    return (above & edgeDown) && !(above & edgeRight) && !m.has(c, y + 1, edgeRight) && m.has(c, y, edgeDown);
}

// The transpose: the pixel has a right edge, the pixel left of it too (and no
// lower edge), the pixel right of it none.
inline bool columnStairStep(const EdgeMap& m, int x, int r) {
    const uint8_t left = m.at(x - 1, r);
    return (left & edgeRight) && !(left & edgeDown) && !m.has(x + 1, r, edgeDown) && m.has(x, r, edgeRight);
}

inline int walkRowStair(const EdgeMap& m, int x, int y, int dir) {
    int k = 0;
    for (int c = x + dir; !m.has(c, y, edgeRight) && rowStairStep(m, c, y); c += dir)
        ++k;
    return compressStairCount(k);
}

inline int walkColumnStair(const EdgeMap& m, int x, int y, int dir) {
    int k = 0;
    for (int r = y + dir; !m.has(x, r, edgeDown) && columnStairStep(m, x, r); r += dir)
        ++k;
    return compressStairCount(k);
}

}  // namespace detail

inline int leftStairCount(const EdgeMap& m, int x, int y) {
    if (m.has(x, y - 1, edgeDiagonal) || m.has(x + 1, y - 1, edgeDown) ||
        (m.at(x + 1, y) & (edgeRight | edgeDown)) || m.has(x, y, edgeAntiDiagonal))
        return 0;
    return detail::walkRowStair(m, x, y, -1);
}

inline int rightStairCount(const EdgeMap& m, int x, int y) {
    if ((m.at(x, y - 1) & (edgeDown | edgeAntiDiagonal)) || m.has(x - 1, y, edgeRight) ||
        (m.at(x, y) & (edgeDown | edgeDiagonal)))
        return 0;
    return detail::walkRowStair(m, x, y, 1);
}

inline int upperStairCount(const EdgeMap& m, int x, int y) {
    if (m.has(x - 1, y, edgeDiagonal) || m.has(x, y, edgeAntiDiagonal) || m.has(x - 1, y + 1, edgeRight) ||
        (m.at(x, y + 1) & (edgeRight | edgeDown)))
        return 0;
    return detail::walkColumnStair(m, x, y, -1);
}

inline int lowerStairCount(const EdgeMap& m, int x, int y) {
    if (m.has(x, y - 1, edgeDown) || (m.at(x - 1, y) & (edgeRight | edgeAntiDiagonal)) ||
        (m.at(x, y) & (edgeRight | edgeDiagonal)))
        return 0;
    return detail::walkColumnStair(m, x, y, 1);
}

}  // namespace aa
