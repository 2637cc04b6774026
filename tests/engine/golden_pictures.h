// The synthetic pictures of the golden digests, built from integer arithmetic
// only, so that every platform builds the same input: hard-edged shapes and
// noise from the palette, soft discs of any level and alpha, a key-coloured
// picture, thin frames, and (float only) IEEE values.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "pixels.h"
#include "shape_frame.h"

namespace aa::test {

// A picture in 8-bit levels (alpha, red, green, blue), shown at any depth.
struct LevelPicture {
    std::string name;
    int width = 0;
    int height = 0;
    int padPixels = 0;  // extra pixels at the end of every row
    std::vector<std::array<uint8_t, 4>> levels;

    std::array<uint8_t, 4>& at(int x, int y) { return levels[static_cast<size_t>(y) * width + x]; }
};

template <class P>
P pixelOfLevels(const std::array<uint8_t, 4>& v) {
    if constexpr (sizeof(P) == 4) {
        return P{v[0], v[1], v[2], v[3]};
    } else if constexpr (sizeof(P) == 8) {
        const auto c = [](uint8_t l) { return static_cast<uint16_t>(l * 32768 / 255); };
        return P{c(v[0]), c(v[1]), c(v[2]), c(v[3])};
    } else {
        const auto c = [](uint8_t l) { return static_cast<float>(l) / 255.0f; };
        return P{c(v[0]), c(v[1]), c(v[2]), c(v[3])};
    }
}

// A palette frame in levels: every channel 0 or 255.
inline LevelPicture paletteLevels(std::string name, const ShapeFrame& f, int pad) {
    LevelPicture p{std::move(name), f.width, f.height, pad, {}};
    p.levels.reserve(f.index.size());
    for (uint8_t i : f.index) {
        const PaletteEntry e = kPalette[i];
        const auto l = [](bool on) { return static_cast<uint8_t>(on ? 255 : 0); };
        p.levels.push_back({l(e.a), l(e.r), l(e.g), l(e.b)});
    }
    return p;
}

namespace detail {

struct Lcg {
    uint32_t state;
    uint32_t next(uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return n == 0 ? 0 : (state >> 8) % n;
    }
};

// Discs of random levels, some partly transparent, over a slow gradient; every
// fourth disc is near pure red, the key colour of several settings.
inline LevelPicture softDiscs(std::string name, int w, int h, uint32_t seed, bool keyed, int pad) {
    LevelPicture p{std::move(name), w, h, pad, {}};
    p.levels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.at(x, y) = {255, static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(y * 255 / h), 96};
    Lcg rng{seed};
    const int discs = 6 + w * h / 200;
    for (int d = 0; d < discs; ++d) {
        const int cx = static_cast<int>(rng.next(w)), cy = static_cast<int>(rng.next(h));
        const int r = 1 + static_cast<int>(rng.next(9));
        std::array<uint8_t, 4> c = {static_cast<uint8_t>(rng.next(3) == 0 ? rng.next(256) : 255),
                                    static_cast<uint8_t>(rng.next(256)), static_cast<uint8_t>(rng.next(256)),
                                    static_cast<uint8_t>(rng.next(256))};
        if (keyed && d % 4 == 0)
            c = {255, static_cast<uint8_t>(255 - rng.next(3)), 0, static_cast<uint8_t>(rng.next(2))};
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if (x >= 0 && y >= 0 && x < w && y < h && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    p.at(x, y) = c;
    }
    return p;
}

}  // namespace detail

inline std::vector<LevelPicture> goldenPictures() {
    std::vector<LevelPicture> pictures;
    pictures.push_back(paletteLevels("shapes", makeShapeFrame(61, 47, 5), 3));
    pictures.push_back(paletteLevels("noise", makeNoiseFrame(37, 29, 9, 8), 0));
    pictures.push_back(paletteLevels("stripe", makeNoiseFrame(64, 3, 4, 2), 1));
    pictures.push_back(paletteLevels("column", makeNoiseFrame(1, 23, 2, 3), 2));
    pictures.push_back(detail::softDiscs("soft", 53, 41, 17, false, 5));
    pictures.push_back(detail::softDiscs("keyed", 45, 38, 23, true, 0));
    return pictures;
}

// Float only: channels above 1 and below 0, alpha -0.0 beside +0.0, NaN and
// infinite channels, on hard-edged shapes.
inline std::vector<PixelF32> ieeePicture(int w, int h) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const PixelF32 values[] = {
        {1.0f, 2.5f, -0.25f, 0.5f}, {1.0f, -1.0f, 3.0f, 0.0f}, {0.0f, 0.3f, 0.6f, 0.9f},
        {-0.0f, 0.9f, 0.6f, 0.3f},  {0.5f, 1.0f, 1.0f, -0.0f}, {1.5f, 0.25f, 0.25f, 0.25f},
        {1.0f, nan, 0.5f, 0.5f},    {nan, 0.5f, 0.5f, 0.5f},   {1.0f, inf, 0.0f, 0.0f},
    };
    const ShapeFrame shapes = makeShapeFrame(w, h, 31);
    std::vector<PixelF32> out;
    detail::Lcg rng{77};
    for (uint8_t i : shapes.index) {
        // Mostly the shapes' two commonest entries, sprinkled with the rarest values.
        const uint32_t pick = rng.next(40);
        out.push_back(pick < 3 ? values[6 + pick] : values[i % 6]);
    }
    return out;
}

}  // namespace aa::test
