// A symmetric Gaussian kernel in units of 1/32768. A kernel that reaches
// further than 100 samples on a side keeps a flat level over the whole window
// (applied by the passes as a box mean) and stores only the peaked remainder
// of the central 100 distances, so a pass costs the same whatever the radius.
#pragma once

#include <cstdint>

#include "blur/shared_array.h"

namespace blur {

// The most distances a kernel stores.
inline constexpr int kMaxStoredTaps = 100;

// Invariant of every kernel makeGaussianKernel returns:
//   weights[0] + 2 * (weights[1] + ... + weights[taps - 1]) + (2 * radius - 1) * level == 32768.
struct BlurKernel {
    SharedArray<uint16_t> weights;  // weights[d]: each of the two samples at distance d
    int32_t taps = 0;               // entries in weights: min(radius, 100), 1 for radius < 2
    int32_t radius = 0;             // n: the window holds 2n - 1 samples
    uint16_t level = 0;             // the flat level every sample of the window carries
    uint16_t mix = 0;               // (2n - 1) * level: the flat part's share of 32768
};

// The kernel of n samples on each side (counting the centre) for the given
// variance in squared samples (positive). n < 2 gives the one-tap kernel.
// Throws std::bad_alloc when its arrays cannot be had, leaking nothing.
BlurKernel makeGaussianKernel(int32_t n, double variance);

}  // namespace blur
