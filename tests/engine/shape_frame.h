// Frames of hard-edged shapes at any depth, for whole-frame tests and the
// benchmark: circles (every staircase slope), slanted half-planes, rectangles,
// one-pixel lines and dots, drawn from a seeded generator into a palette
// index image, so that the same picture exists at 8 bits, 16 bits and float.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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
                // Only the part inside the frame: large frames have large circles.
                for (int y = std::max(cy - r, 0); y <= std::min(cy + r, height - 1); ++y)
                    for (int x = std::max(cx - r, 0); x <= std::min(cx + r, width - 1); ++x)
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

// Text-like strokes: rows of glyphs one or two pixels thick, each glyph a few
// strokes between the points of a small lattice, in columns of text whose
// background and ink come from the palette (a transparent background too). A
// dense frame: about a fifth of its pixels lie on an edge.
inline ShapeFrame makeStrokeFrame(int width, int height, uint32_t seed) {
    ShapeFrame f{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, 1)};
    uint32_t state = seed * 2654435761u + 3;
    const auto next = [&](uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return n == 0 ? 0 : (state >> 8) % n;
    };
    const auto put = [&](int x, int y, uint8_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height) f.index[static_cast<size_t>(y) * width + x] = c;
    };
    // A straight stroke from (x0, y0) to (x1, y1), stepping along the longer axis.
    const auto stroke = [&](int x0, int y0, int x1, int y1, int thick, uint8_t c) {
        const int dx = x1 - x0, dy = y1 - y0;
        const int steps = std::max(std::abs(dx), std::abs(dy));
        for (int i = 0; i <= steps; ++i) {
            const int x = steps ? x0 + (dx * i + (dx >= 0 ? steps : -steps) / 2) / steps : x0;
            const int y = steps ? y0 + (dy * i + (dy >= 0 ? steps : -steps) / 2) / steps : y0;
            for (int t = 0; t < thick; ++t)
                put(x + t, y, c);
        }
    };
    constexpr uint8_t kBackgrounds[] = {1, 1, 6, 4};  // white, white, transparent, yellow
    constexpr uint8_t kInks[] = {0, 0, 3, 2};         // black, black, blue, red
    constexpr int kColumnWidth = 640, kCellW = 9, kCellH = 15;
    for (int cx = 0; cx < width; cx += kColumnWidth) {
        const uint8_t background = kBackgrounds[next(4)];
        const uint8_t ink = kInks[next(4)];
        for (int y = 0; y < height; ++y)
            for (int x = cx; x < cx + kColumnWidth && x < width; ++x)
                put(x, y, background);
        const int thick = 1 + static_cast<int>(next(2));
        for (int top = 4; top + kCellH <= height; top += kCellH + 3) {
            for (int left = cx + 8; left + kCellW <= cx + kColumnWidth - 8 && left + kCellW <= width;
                 left += kCellW) {
                if (next(8) == 0) continue;  // a space between words
                // Lattice points 3 wide, 4 high inside a 6 x 11 box.
                const int strokes = 2 + static_cast<int>(next(3));
                for (int s = 0; s < strokes; ++s) {
                    const int a = static_cast<int>(next(12)), b = static_cast<int>(next(12));
                    stroke(left + (a % 3) * 3, top + (a / 3) * 11 / 3, left + (b % 3) * 3,
                           top + (b / 3) * 11 / 3, thick, ink);
                }
            }
        }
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
