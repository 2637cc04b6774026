// Frames of hard-edged shapes at any depth, for whole-frame tests and the
// benchmark: circles (every staircase slope), slanted half-planes, rectangles,
// one-pixel lines and dots, drawn from a seeded generator into a palette
// index image, so that the same picture exists at 8 bits, 16 bits and float.
#pragma once

#include <cstdint>
#include <vector>

#include "pixels.h"

namespace aa::test {

// Palette entries: alpha, red, green, blue as 0 or full scale.
struct PaletteEntry {
    bool a, r, g, b;
};
inline constexpr PaletteEntry kPalette[] = {
    {1, 0, 0, 0}, {1, 1, 1, 1}, {1, 1, 0, 0}, {1, 0, 0, 1}, {1, 1, 1, 0}, {1, 0, 1, 1},  // opaque
    {0, 0, 0, 0}, {0, 1, 1, 1},                                                          // transparent
};
inline constexpr int kOpaqueEntries = 6;

struct ShapeFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> index;  // palette entry per pixel

    uint8_t at(int x, int y) const { return index[static_cast<size_t>(y) * width + x]; }
};

inline ShapeFrame makeShapeFrame(int width, int height, uint32_t seed, bool opaqueOnly = false) {
    ShapeFrame f{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, 0)};
    uint32_t state = seed * 2654435761u + 1;
    const auto next = [&](uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return n == 0 ? 0 : (state >> 8) % n;
    };
    const uint32_t colours = opaqueOnly ? kOpaqueEntries : sizeof(kPalette) / sizeof(kPalette[0]);
    const auto put = [&](int x, int y, uint8_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height) f.index[static_cast<size_t>(y) * width + x] = c;
    };
    const int side = width < height ? width : height;
    const int shapes = 4 + static_cast<int>((static_cast<int64_t>(width) * height) / 1500);
    for (int s = 0; s < shapes; ++s) {
        const uint8_t c = static_cast<uint8_t>(next(colours));
        const int cx = static_cast<int>(next(width)), cy = static_cast<int>(next(height));
        switch (next(5)) {
            case 0: {  // filled circle
                const int r = 1 + static_cast<int>(next(side / 4 + 2));
                for (int y = cy - r; y <= cy + r; ++y)
                    for (int x = cx - r; x <= cx + r; ++x)
                        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) put(x, y, c);
                break;
            }
            case 1: {  // slanted wedge: a half-plane cut to a box
                const int bw = 2 + static_cast<int>(next(side / 3 + 2)),
                          bh = 2 + static_cast<int>(next(side / 3 + 2));
                const int p = 1 + static_cast<int>(next(7)), q = 1 + static_cast<int>(next(7));
                for (int y = 0; y < bh; ++y)
                    for (int x = 0; x < bw; ++x)
                        if (x * q <= y * p) put(cx + x, cy + y, c);
                break;
            }
            case 2: {  // rectangle
                const int bw = 1 + static_cast<int>(next(side / 3 + 1)),
                          bh = 1 + static_cast<int>(next(side / 3 + 1));
                for (int y = 0; y < bh; ++y)
                    for (int x = 0; x < bw; ++x)
                        put(cx + x, cy + y, c);
                break;
            }
            case 3: {  // one-pixel line: horizontal, vertical or diagonal
                const int len = 2 + static_cast<int>(next(side / 2 + 1));
                const int dir = static_cast<int>(next(4));
                for (int i = 0; i < len; ++i) {
                    const int dx = dir == 0 ? i : dir == 1 ? 0 : i;
                    const int dy = dir == 0 ? 0 : dir == 1 ? i : dir == 2 ? i : -i;
                    put(cx + dx, cy + dy, c);
                }
                break;
            }
            default:  // dot
                put(cx, cy, c);
                break;
        }
    }
    return f;
}

// Random pixels of the first `colours` palette entries: every local pattern of
// edges turns up somewhere.
inline ShapeFrame makeNoiseFrame(int width, int height, uint32_t seed, uint32_t colours = 2) {
    ShapeFrame f{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, 0)};
    uint32_t state = seed * 2654435761u + 7;
    for (uint8_t& c : f.index) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<uint8_t>((state >> 8) % colours);
    }
    return f;
}

// Full scale of a channel at each depth.
template <class P>
constexpr auto fullScale() {
    if constexpr (sizeof(P) == 4)
        return uint8_t{255};
    else if constexpr (sizeof(P) == 8)
        return uint16_t{32768};
    else
        return 1.0f;
}

template <class P>
P paletteColour(uint8_t entry) {
    using C = decltype(P{}.a);
    const PaletteEntry e = kPalette[entry];
    const C one = fullScale<P>();
    const C zero = C{};
    return P{e.a ? one : zero, e.r ? one : zero, e.g ? one : zero, e.b ? one : zero};
}

}  // namespace aa::test
