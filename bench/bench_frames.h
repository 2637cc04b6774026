// The benchmark frames, 3840x2160 in 8-bit levels (shown at any depth like the
// golden pictures): hard-edged shapes (sparse edges, about 1 % of the pixels),
// text-like strokes (dense, about a fifth), one flat colour, and noise (every
// pixel an edge).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "golden_pictures.h"
#include "shape_frame.h"

namespace bench {

inline constexpr int kFrameWidth = 3840;
inline constexpr int kFrameHeight = 2160;

inline const char* const kFrameNames[] = {"shapes", "strokes", "flat", "noise"};

inline aa::test::LevelPicture makeBenchFrame(const std::string& name) {
    using aa::test::LevelPicture;
    const int w = kFrameWidth, h = kFrameHeight;
    if (name == "shapes") return aa::test::paletteLevels(name, aa::test::makeShapeFrame(w, h, 2024), 0);
    if (name == "strokes") return aa::test::paletteLevels(name, aa::test::makeStrokeFrame(w, h, 7), 0);
    LevelPicture p{name, w, h, 0, std::vector<std::array<uint8_t, 4>>(static_cast<size_t>(w) * h)};
    if (name == "flat") {
        for (auto& v : p.levels)
            v = {255, 40, 120, 200};
        return p;
    }
    uint32_t state = 12345;
    for (auto& v : p.levels) {
        state = state * 1664525u + 1013904223u;
        v = {255, static_cast<uint8_t>(state >> 8), static_cast<uint8_t>(state >> 16),
             static_cast<uint8_t>(state >> 24)};
    }
    return p;
}

}  // namespace bench
