// Gaussian kernels: exact totals for every length and both variance forms,
// and the shapes the passes rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "blur/blur_kernel.h"

namespace blur {
namespace {

int64_t total(const BlurKernel& k) {
    int64_t t = k.weights[0];
    for (int d = 1; d < k.taps; ++d)
        t += 2 * int64_t(k.weights[d]);
    return t + (2 * int64_t(k.radius) - 1) * k.level;
}

std::vector<uint16_t> weightsOf(const BlurKernel& k) {
    return std::vector<uint16_t>(k.weights.get(), k.weights.get() + k.taps);
}

void expectWellFormed(int n, double variance) {
    const BlurKernel k = makeGaussianKernel(n, variance);
    ASSERT_EQ(total(k), 32768) << "n " << n << " variance " << variance;
    ASSERT_EQ(k.radius, n < 2 ? 1 : n);
    ASSERT_EQ(k.taps, n < 2 ? 1 : std::min(n, 100));
    ASSERT_EQ(k.mix, (2 * k.radius - 1) * k.level);
    if (n <= 100) {
        ASSERT_EQ(k.level, 0);
    }
    // The weights fall from the centre outward (the fix-up keeps that).
    for (int d = 1; d < k.taps; ++d)
        ASSERT_LE(k.weights[d], k.weights[d - 1]) << "n " << n << " d " << d;
}

TEST(GaussianKernel, TotalsExactlyForEveryLengthAndBothVarianceForms) {
    for (int n = 0; n <= 1000; ++n) {
        expectWellFormed(n, 0.125 * n * n + (n == 0));
        expectWellFormed(n, double(n) * n + (n == 0));
        // A later pass's real radius lies below its count.
        const double r = n - 0.37;
        if (r >= 1) expectWellFormed(n, r * r);
    }
    // Up to the longest pass the parameters give: (1000 + 1 + 1000) x 101.
    for (int n = 1001; n <= 202101; n += 997) {
        expectWellFormed(n, 0.125 * n * n);
        expectWellFormed(n, double(n) * n);
    }
    expectWellFormed(202101, 0.125 * 202101.0 * 202101.0);
    expectWellFormed(202101, 202101.0 * 202101.0);
}

struct KernelCase {
    const char* what;
    int n;
    double variance;
    int taps, radius, level, mix;
    std::vector<uint16_t> weights;  // empty: not pinned
};

TEST(GaussianKernel, Cases) {
    const KernelCase cases[] = {
        {"one tap", 1, 0.125, 1, 1, 0, 0, {32768}},
        {"no samples", 0, 1.0, 1, 1, 0, 0, {32768}},
        {"negative length", -5, 1.0, 1, 1, 0, 0, {32768}},
        // Truncation leaves 2: both units go to the centre.
        {"n 2", 2, 0.5, 2, 2, 0, 0, {18880, 6944}},
        {"radius 10, first pass", 10, 12.5, 10, 10, 0, 0, {}},
        {"n 101 gets a small flat part", 101, 101.0 * 101 / 8, 100, 101, 7, 1407, {}},
        {"green 180 of the chain", 180, 180.0 * 180 / 8, 100, 180, 23, 8257, {}},
        {"green 120 of the chain", 120, 120.0 * 120 / 8, 100, 120, 11, 2629, {}},
        {"n 1000 is mostly flat", 1000, 1000.0 * 1000 / 8, 100, 1000, 14, 27986, {}},
        // The level truncates to 0: the stored taps take the whole weight.
        {"n 20000 has no flat part", 20000, 20000.0 * 20000 / 8, 100, 20000, 0, 0, {}},
    };
    for (const KernelCase& c : cases) {
        SCOPED_TRACE(c.what);
        const BlurKernel k = makeGaussianKernel(c.n, c.variance);
        EXPECT_EQ(k.taps, c.taps);
        EXPECT_EQ(k.radius, c.radius);
        EXPECT_EQ(k.level, c.level);
        EXPECT_EQ(k.mix, c.mix);
        EXPECT_EQ(total(k), 32768);
        if (!c.weights.empty()) {
            EXPECT_EQ(weightsOf(k), c.weights);
        }
    }
    const BlurKernel longKernel = makeGaussianKernel(1000, 1e6 / 8);
    EXPECT_GT(longKernel.mix, 100 * longKernel.weights[0]);
}

TEST(GaussianKernel, CopiesShareTheWeights) {
    const BlurKernel a = makeGaussianKernel(7, 6.125);
    {
        const BlurKernel b = a;
        EXPECT_EQ(b.weights.get(), a.weights.get());
        EXPECT_EQ(a.weights.holder->refCount, 2);
    }
    EXPECT_EQ(a.weights.holder->refCount, 1);
}

}  // namespace
}  // namespace blur
