// Gaussian kernels in 1/32768 units, with a flat part beyond 100 samples.
#include <cmath>
#include <cstdint>
#include <memory>

#include "blur/blur_kernel.h"

namespace blur {

namespace {

// What the truncated weights leave of 32768 goes round-robin over the stored
// taps, the first increment to the centre. A tap other than the centre counts
// twice in the window, so it takes 2 of the remainder; a last odd unit goes to
// the centre.
void spreadRemainder(BlurKernel& k) {
    uint16_t* w = k.weights.get();
    int64_t total = w[0];
    for (int d = 1; d < k.taps; ++d)
        total += 2 * int64_t(w[d]);
    total += (2 * int64_t(k.radius) - 1) * k.level;
    int64_t f = 32768 - total;
    for (int c = 0; f > 1; ++c) {
        const int d = c % k.taps;
        ++w[d];
        f -= d == 0 ? 1 : 2;
    }
    w[0] = static_cast<uint16_t>(w[0] + f);
}

}  // namespace

BlurKernel makeGaussianKernel(int32_t n, double variance) {
    BlurKernel k;
    if (n < 2) {
        k.weights = SharedArray<uint16_t>(1);
        k.weights[0] = 32768;
        k.taps = 1;
        k.radius = 1;
        return k;
    }
    const std::unique_ptr<double[]> a(new double[static_cast<std::size_t>(n)]);
    double s = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        const double d = i;
        a[i] = std::exp(-0.5 * (d * d) / variance);
        s += 2.0 * a[i];
    }
    // The centre counts once: afterwards a[0] + 2 * (a[1] + ... + a[n-1]) = 1.
    const double norm = s - a[0];
    for (int32_t i = 0; i < n; ++i)
        a[i] /= norm;

    k.taps = n <= kMaxStoredTaps ? n : kMaxStoredTaps;
    k.weights = SharedArray<uint16_t>(static_cast<std::size_t>(k.taps));
    double m = 0.0;  // the flat level as a fraction, taken beyond the stored taps
    if (n > kMaxStoredTaps) {
        double tail = 0.0;
        for (int32_t i = kMaxStoredTaps; i < n; ++i)
            tail += a[i];
        m = tail / (n - kMaxStoredTaps);
        k.level = static_cast<uint16_t>(m * 32768.0);
    }
    for (int d = 0; d < k.taps; ++d)
        k.weights[d] = static_cast<uint16_t>((a[d] - m) * 32768.0);
    k.radius = n;
    spreadRemainder(k);
    k.mix = static_cast<uint16_t>((2 * int64_t(n) - 1) * k.level);
    return k;
}

}  // namespace blur
