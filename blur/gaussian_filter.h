// The Gaussian filter's output rule. A kernel of n <= 100 samples is a
// weighted mean over the whole box window; a longer one adds its flat part as
// the box window's mean, weighted by mix / 32768, to the peaked remainder, a
// weighted mean over the central 99 samples on each side.
#pragma once

#include <algorithm>
#include <cstdint>

#include "blur/blur_kernel.h"
#include "blur/blur_line.h"
#include "blur/blur_passes.h"
#include "blur/channel_line.h"
#include "blur/exact_divide.h"
#include "blur/line_filter.h"
#include "blur/weighted_sums.h"

namespace blur {

struct GaussianFilter {
    using Pass = BlurPassContext;

    struct Taps {
        const uint16_t* weights;  // weights[d] for d < min(n, 100)
        int reach;                // n - 1
        uint16_t mix;
        bool usesMean() const { return mix != 0; }
        // The weighted window reaches min(n - 1, 99) samples to each side;
        // beyond a segment's last sample only uncounted margin lies.
        int margin(int length) const { return std::min({reach, kMaxStoredTaps - 1, length - 1}); }
    };

    static Taps taps(const Pass& pass, int channel) {
        const BlurKernel& k = pass.kernels[channel];
        return {k.weights.get(), k.radius - 1, k.mix};
    }

    template <class P>
    class Segment {
      public:
        using Channel = typename BlurDepth<P>::Channel;

        // For every position i of the segment, over the weighted window
        // [i - reach, i + reach] (the margin is uncounted): W, the sum of the
        // counted samples' weights (at most 32768), and V, of their weighted
        // values. Float: V sums (s(j) / 32768) * w from j = i - 1 down to the
        // left end, then from j = i up to the right end.
        Segment(const Taps& t, const ChannelLine<P>& line, int reach) : line_(line), mix_(t.mix) {
            const int n = line.size();
            const uint16_t* w = t.weights;
            uint32_t* W = line.weights();
            // The multiply-adds take weights below 32768: every kernel but the
            // one-tap one, whose sums are plain products.
            const bool oneTap = reach == 0 || w[0] > 32767;
            if constexpr (BlurDepth<P>::isFloat) {
                float wf[kMaxStoredTaps];
                for (int d = 0; d <= reach; ++d)
                    wf[d] = float(w[d]);
                weightedSumsF32(line.scaled(), n, wf, reach, line.weighted());
            } else if (oneTap) {
                for (int i = 0; i < n; ++i)
                    line.weighted()[i] = uint32_t(line.values()[i]) * w[0];
            } else {
                weightedSums16(line.values(), n, w, reach, line.weighted());
            }
            if (line.allCounted()) {
                // Every sample counts: the weights of the window's taps inside the segment.
                uint32_t cumulative[kMaxStoredTaps];
                uint32_t total = 0;
                for (int d = 0; d <= reach; ++d)
                    cumulative[d] = total += w[d];
                for (int i = 0; i < n; ++i)
                    W[i] = cumulative[std::min(reach, i)] + cumulative[std::min(reach, n - 1 - i)] - w[0];
            } else if (oneTap) {
                for (int i = 0; i < n; ++i)
                    W[i] = line.counted()[i] * uint32_t(w[0]);
            } else {
                weightTotals(line.counted(), n, w, reach, W);
            }
        }

        Channel output(int i, int lo, int hi, int count, Channel own) {
            const uint32_t W = line_.weights()[i];
            const auto V = line_.weighted()[i];
            if constexpr (BlurDepth<P>::isFloat) {
                if (W != weightTotal_) {
                    weightTotal_ = W;
                    scale_ = 32768.0f / float(W);
                }
                if (mix_ != 0) {
                    const float share = float(mix_) * (1.0f / 32768.0f);
                    const float mean = float(line_.sum(lo, hi) / double(count));
                    // Without a weighted sample the box mean takes the peaked part's share too.
                    const float q = W != 0 ? scale_ * V * (1.0f - share) : mean * (1.0f - share);
                    return mean * share + q;
                }
                return W != 0 ? scale_ * V : own;
            } else {
                if (mix_ != 0) {
                    const int64_t mean = countDivider_.quotient(line_.sum(lo, hi), count);
                    const int64_t q =
                        W != 0 ? weightDivider_.quotient(V, W) * (32768 - mix_) : mean * (32768 - mix_);
                    return static_cast<uint16_t>((mix_ * mean + q + 16384) >> 15);
                }
                return W != 0 ? static_cast<uint16_t>(weightDivider_.quotient(V + W / 2, W)) : own;
            }
        }

        // Without a flat part, four targets at a time from W and V: the same
        // quotient or product as output() in every lane, and the target's
        // own value where W is 0.
        void outputs(const SegmentTargets<P>& t, Channel* out) {
            const int n = line_.size();
            int i = 0;
            if (mix_ == 0) {
                for (; i + 4 <= n; i += 4) {
                    const int zeroLanes = weightedMeans4(line_.weights() + i, line_.weighted() + i, out + i);
                    for (int lane = 0; lane < 4; ++lane)
                        if (zeroLanes & (1 << lane)) out[i + lane] = t.own(i + lane);
                }
            }
            scalarOutputs(*this, t, i, n, out);
        }

      private:
        const ChannelLine<P>& line_;
        int64_t mix_;
        uint32_t weightTotal_ = 0;  // float: the W of scale_
        float scale_ = 0;
        ExactDivider countDivider_, weightDivider_;
    };
};

}  // namespace blur
