// Fixed patterns of edge-map bits around the visited pixel, tested in order.
#pragma once

#include <cstdint>

#include "edge_map.h"

namespace aa {

// One condition: the byte of pixel (x + dx, y + dy) has `bit` set (set = true)
// or clear (set = false).
struct MapTest {
    int8_t dx;
    int8_t dy;
    uint8_t bit;
    bool set;
};

// True when every test holds. Tests run in their listed order and the first
// failure ends the match, so a pattern may read a row two or three above the
// pixel only after a bit one row lower has been found set: with the map's
// single zero row above row 0 every read stays inside the map.
// Always inlined and unrolled, so that each test is one constant-offset read.
template <int N>
[[gnu::always_inline]] inline bool matchesPattern(const EdgeMap& map, int x, int y, const MapTest (&tests)[N]) {
#pragma GCC unroll 16
    for (const MapTest& t : tests) {
        if (map.has(x + t.dx, y + t.dy, t.bit) != t.set) return false;
    }
    return true;
}

}  // namespace aa
