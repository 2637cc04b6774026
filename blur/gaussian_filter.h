// The Gaussian filter's output rule. A kernel of n <= 100 samples is a
// weighted mean over the whole box window; a longer one adds its flat part as
// the box window's mean, weighted by mix / 32768, to the peaked remainder,
// a weighted mean over the central 99 samples on each side.
#pragma once

#include <algorithm>
#include <cstdint>

#include "blur/blur_kernel.h"
#include "blur/blur_line.h"
#include "blur/blur_passes.h"
#include "blur/window_sums.h"

namespace blur {

struct GaussianFilter {
    using Pass = BlurPassContext;

    struct Taps {
        const uint16_t* weights;  // weights[d] for d < min(n, 100)
        int reach;                // n - 1
        uint16_t mix;
        bool usesMean() const { return mix != 0; }
    };

    static Taps taps(const Pass& pass, int channel) {
        const BlurKernel& k = pass.kernels[channel];
        return {k.weights.get(), k.radius - 1, k.mix};
    }

    // Weighted window T(k) = [max(k - 99, lo), min(k + 99, hi)]: W is the sum
    // of the counted samples' weights (at most 32768), V of their weighted
    // values. Float: (s(j) / 32768) * w, summed from k - 1 down, then from k up.
    template <class P>
    static typename BlurDepth<P>::Channel output(const Taps& t, const LineSource<P>& line, int c, int k,
                                                 int lo, int hi, const WindowSums<P>& sums) {
        constexpr auto member = BlurDepth<P>::kChannels;
        const int tlo = std::max(k - (kMaxStoredTaps - 1), lo);
        const int thi = std::min(k + (kMaxStoredTaps - 1), hi);
        uint32_t W = 0;
        if constexpr (BlurDepth<P>::isFloat) {
            float V = -0.0f;
            for (int j = k - 1; j >= tlo; --j) {
                if (!BlurDepth<P>::counted(line, c, j)) continue;
                const uint16_t w = t.weights[k - j];
                W += w;
                V += (line.pixels[j].*member[c] * (1.0f / 32768.0f)) * float(w);
            }
            for (int j = k; j <= thi; ++j) {
                if (!BlurDepth<P>::counted(line, c, j)) continue;
                const uint16_t w = t.weights[j - k];
                W += w;
                V += (line.pixels[j].*member[c] * (1.0f / 32768.0f)) * float(w);
            }
            if (t.mix != 0) {
                const float share = float(t.mix) * (1.0f / 32768.0f);
                const float mean = float(sums.sum() / double(sums.count()));
                // Without a weighted sample the box mean takes the peaked part's share too.
                const float q = W != 0 ? (32768.0f / float(W)) * V * (1.0f - share) : mean * (1.0f - share);
                return mean * share + q;
            }
            return W != 0 ? (32768.0f / float(W)) * V : line.pixels[k].*member[c];
        } else {
            int64_t V = 0;
            for (int j = tlo; j <= thi; ++j) {
                if (!BlurDepth<P>::counted(line, c, j)) continue;
                const uint16_t w = t.weights[j >= k ? j - k : k - j];
                W += w;
                V += int64_t(w) * (line.pixels[j].*member[c]);
            }
            if (t.mix != 0) {
                const int64_t mean = sums.sum() / sums.count();
                const int64_t q = W != 0 ? (V / W) * (32768 - t.mix) : mean * (32768 - t.mix);
                return static_cast<uint16_t>((t.mix * mean + q + 16384) >> 15);
            }
            return W != 0 ? static_cast<uint16_t>((V + W / 2) / W) : line.pixels[k].*member[c];
        }
    }
};

}  // namespace blur
