// The box filter's output rule: the mean of the counted samples of the box
// window, the target's own value weighing centreWeight more.
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "blur/blur_line.h"
#include "blur/blur_passes.h"
#include "blur/channel_line.h"
#include "blur/exact_divide.h"
#include "blur/line_filter.h"
#include "blur/weighted_sums.h"

namespace blur {

struct BoxFilter {
    using Pass = BoxPassContext;

    struct Taps {
        int reach;  // R - 1
        int64_t centreWeight;
        bool usesMean() const { return true; }
        int margin(int) const { return 0; }
    };

    static Taps taps(const Pass& pass, int channel) {
        return {pass.boxRadii[channel] - 1, pass.centreWeight};
    }

    // Float: the mean formed in double from the double window sum, rounded
    // once. 16-bit: rounded half up.
    template <class P>
    class Segment {
      public:
        using Channel = typename BlurDepth<P>::Channel;
        Segment(const Taps& t, const ChannelLine<P>& line, int /*margin*/)
            : line_(line), centreWeight_(t.centreWeight) {}

        Channel output(int /*i*/, int lo, int hi, int count, Channel own) {
            const int64_t n = count;
            const int64_t w = centreWeight_;
            const auto s = line_.sum(lo, hi);
            if constexpr (BlurDepth<P>::isFloat) {
                if (w == 0) return float(s / double(n));
                return float((double(own) * double(w) + s) / double(n + w));
            } else {
                if (w == 0) return static_cast<uint16_t>(divider_.quotient(s + n / 2, n));
                return static_cast<uint16_t>(divider_.quotient(w * own + s + (n + w) / 2, n + w));
            }
        }

        // Without a centre weight, the targets whose windows lie inside the
        // segment (not from its first sample) four at a time.
        void outputs(const SegmentTargets<P>& t, Channel* out) {
            const int n = line_.size(), reach = t.reach;
            const int first = reach + 1, end = n - reach;
            int i = 0;
            if (centreWeight_ == 0 && end - first >= 4) {
                scalarOutputs(*this, t, 0, first, out);
                // Float: where in its block of the window sums the window of
                // target i starts, followed without a division per target.
                const int block = line_.block();
                int phase = (first - reach) % block;
                for (i = first; i + 4 <= end; i += 4) {
                    means4(i, reach, phase, out + i);
                    for (phase += 4; phase >= block;)
                        phase -= block;
                }
            }
            scalarOutputs(*this, t, i, n, out);
        }

      private:
        // Targets i .. i + 3 with the windows [i - reach, i + reach], lanes
        // of two doubles: the same sums, quotients and roundings as output().
        // Float: the window of target i starts `phase` samples into a block.
        void means4(int i, int reach, int phase, Channel* out) const {
            const int32_t* counts = line_.counts();
            bool blockStart[4];
            if constexpr (BlurDepth<P>::isFloat) {
                const int block = line_.block();
                for (int lane = 0; lane < 4; ++lane) {
                    blockStart[lane] = phase == 0;
                    phase = phase + 1 == block ? 0 : phase + 1;
                }
            }
            __m128d means[2];
            for (int half = 0; half < 2; ++half) {
                const int j = i + 2 * half, lo = j - reach, hi = j + reach;
                const __m128i n =
                    _mm_sub_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(counts + hi + 1)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(counts + lo)));
                const __m128i none = _mm_cmpeq_epi32(n, _mm_setzero_si128());
                // A window without a counted sample is not written: no division by 0.
                const __m128d divisor =
                    _mm_cvtepi32_pd(_mm_or_si128(n, _mm_and_si128(none, _mm_set1_epi32(1))));
                if constexpr (BlurDepth<P>::isFloat) {
                    const double* prefix = line_.prefixSums();
                    const __m128d fromStart = _mm_loadu_pd(prefix + hi);
                    const __m128d across = _mm_add_pd(_mm_loadu_pd(line_.suffixSums() + lo), fromStart);
                    const bool start0 = blockStart[2 * half], start1 = blockStart[2 * half + 1];
                    const __m128d pick = _mm_castsi128_pd(_mm_set_epi64x(-int64_t(start1), -int64_t(start0)));
                    const __m128d s = _mm_or_pd(_mm_and_pd(pick, fromStart), _mm_andnot_pd(pick, across));
                    means[half] = _mm_div_pd(s, divisor);
                } else {
                    const int64_t* prefix = line_.prefixSums();
                    const __m128i s =
                        _mm_sub_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(prefix + hi)),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(prefix + lo - 1)));
                    // 0 <= s < 2^52: exact as a double through the bits of 2^52 + s.
                    const __m128d two52 = _mm_set1_pd(4503599627370496.0);
                    const __m128d sum = _mm_sub_pd(_mm_or_pd(_mm_castsi128_pd(s), two52), two52);
                    const __m128d rounded = _mm_add_pd(sum, _mm_cvtepi32_pd(_mm_srli_epi32(n, 1)));
                    means[half] = _mm_div_pd(rounded, divisor);
                }
            }
            if constexpr (BlurDepth<P>::isFloat) {
                _mm_storeu_ps(out, _mm_movelh_ps(_mm_cvtpd_ps(means[0]), _mm_cvtpd_ps(means[1])));
            } else {
                // The floor of a quotient below 2^31 is exact in double.
                storeQuotients16(means[0], means[1], out);
            }
        }

        const ChannelLine<P>& line_;
        int64_t centreWeight_;
        ExactDivider divider_;
    };
};

}  // namespace blur
