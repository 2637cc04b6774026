// Pixels for the blur's tests and golden digests: the depth of a pixel
// type, bit equality, frames of random pixels or runs, masks of a pattern,
// hosts with a chosen thread count.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "blur/key_mask.h"
#include "engine/pixels.h"
#include "host_settings.h"
#include "world.h"

namespace blur::test {

template <class P>
constexpr int depthOf() {
    return sizeof(P) == 4 ? 8 : sizeof(P) == 8 ? 16 : 32;
}

template <class P>
using ChannelOf = decltype(P::r);

template <class P>
bool sameBits(const P& a, const P& b) {
    return std::memcmp(&a, &b, sizeof(P)) == 0;
}

// A channel value of the depth: the full range, and for float also values
// beyond it, negative ones and NaN.
template <class P>
ChannelOf<P> randomChannel(std::mt19937& rng) {
    if constexpr (sizeof(P) == 4) {
        return static_cast<uint8_t>(rng() & 0xFF);
    } else if constexpr (sizeof(P) == 8) {
        return static_cast<uint16_t>(rng() % 32769);
    } else {
        const uint32_t pick = rng() % 64;
        if (pick == 0) return std::numeric_limits<float>::quiet_NaN();
        if (pick == 1) return -0.25f;
        if (pick == 2) return 1.5f;
        return static_cast<float>(rng() % 1001) / 1000.0f;
    }
}

template <class P>
P randomPixel(std::mt19937& rng) {
    return P{randomChannel<P>(rng), randomChannel<P>(rng), randomChannel<P>(rng), randomChannel<P>(rng)};
}

// Runs of equal pixels (1 to 24 long, across row ends) drawn from a small
// palette, so that the run shortcut and slice boundaries both matter.
template <class P>
void fillRuns(testhost::World& world, uint32_t seed, int paletteSize = 12) {
    std::mt19937 rng(seed);
    std::vector<P> palette;
    for (int i = 0; i < paletteSize; ++i)
        palette.push_back(randomPixel<P>(rng));
    int left = 0;
    P current{};
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            if (left-- <= 0) {
                current = palette[rng() % palette.size()];
                left = static_cast<int>(rng() % 24);
            }
            world.at<P>(x, y) = current;
        }
    }
}

template <class P>
void fillRandom(testhost::World& world, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x)
            world.at<P>(x, y) = randomPixel<P>(rng);
}

// A mask of width x height with about a third of the bytes marked (values
// 1..255), rows listed in emptyRows left unmarked, and hit flags to match.
inline KeyMask patternMask(int width, int height, uint32_t seed, const std::vector<int>& emptyRows = {}) {
    KeyMask mask;
    allocateKeyMask(mask, width, height);
    fillKeyMask(mask, 0);
    std::mt19937 rng(seed);
    for (int r = 0; r < height; ++r) {
        bool empty = false;
        for (int e : emptyRows)
            empty = empty || e == r;
        for (int c = 0; c < width; ++c) {
            const unsigned char v = empty || rng() % 3 != 0 ? 0 : static_cast<unsigned char>(1 + rng() % 255);
            mask.row(r)[c] = v;
            if (v) mask.rowHit[r] = mask.colHit[c] = 1;
        }
    }
    return mask;
}

// A host whose iterate_generic runs `threads` calls (0: serial, 4 calls).
inline testhost::HostSettings hostWithThreads(int threads) {
    testhost::HostSettings s;
    s.threads = threads > 0 ? threads : 4;
    s.serialIterate = threads == 0;
    return s;
}

}  // namespace blur::test
