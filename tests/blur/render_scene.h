// Frames for the pipeline's tests and golden digests: runs of a few fixed
// colours (the default key colour among them, transparent and half
// transparent ones) with scattered noise, the same picture at every depth.
#pragma once

#include <cstdint>
#include <random>

#include "engine/pixels.h"
#include "world.h"

namespace blur::test {

// alpha, red, green, blue in 8 bits.
constexpr PF_Pixel kScenePalette[] = {
    {255, 3, 180, 245},  // the key colours' default
    {255, 250, 20, 20}, {255, 20, 200, 40}, {255, 255, 255, 255}, {255, 0, 0, 0},
    {0, 128, 128, 128}, {128, 60, 60, 200}, {255, 200, 200, 30},
};
constexpr int kScenePaletteSize = sizeof kScenePalette / sizeof kScenePalette[0];

// An 8-bit colour at the depth, exactly: it converts back to the same 8 bits.
template <class P>
P sceneColor(const PF_Pixel& c) {
    if constexpr (sizeof(P) == 4) {
        return P{c.alpha, c.red, c.green, c.blue};
    } else if constexpr (sizeof(P) == 8) {
        auto up = [](uint8_t v) { return static_cast<uint16_t>((v * 32768 + 128) / 255); };
        return P{up(c.alpha), up(c.red), up(c.green), up(c.blue)};
    } else {
        return P{c.alpha / 255.0f, c.red / 255.0f, c.green / 255.0f, c.blue / 255.0f};
    }
}

template <class P>
void fillScene(testhost::World& world, uint32_t seed) {
    std::mt19937 rng(seed);
    int left = 0;
    P current{};
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            if (left-- <= 0) {
                current = sceneColor<P>(kScenePalette[rng() % kScenePaletteSize]);
                left = static_cast<int>(rng() % 9);
            }
            P p = current;
            if (rng() % 5 == 0) {
                const PF_Pixel noise{255, static_cast<A_u_char>(rng()), static_cast<A_u_char>(rng()),
                                     static_cast<A_u_char>(rng())};
                p = sceneColor<P>(noise);
            }
            world.at<P>(x, y) = p;
        }
    }
}

}  // namespace blur::test
