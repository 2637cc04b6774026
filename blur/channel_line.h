// One segment of a line (the whole line, or with "Keep Division" a run of
// marked samples), laid out flat for the filters: its four channels loaded
// together, and one of them selected at a time, with the counted samples'
// values and flags, a margin of uncounted samples on both sides, prefix
// counts, and the window sums.
//
// Window sums: 16-bit from exact 64-bit prefix sums. Float: every window sum
// is formed from per-block prefix and suffix sums in double, the blocks having
// the window's full length and starting at the segment's start. A window of
// that length spans at most two blocks, and its sum is the suffix of the first
// plus the prefix of the second, with nothing ever subtracted: a sample's
// rounding and a non-finite sample reach only the windows that hold it, a
// window of equal samples sums exactly, and the cost per sample does not
// depend on the radius. Float sums and uncounted values are -0.0, the identity
// of addition, so adding an uncounted sample changes no bit and a window of
// one counted sample returns it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "blur/blur_kernel.h"
#include "blur/blur_line.h"
#include "blur/weighted_sums.h"

namespace blur {

template <class P>
class ChannelLine {
  public:
    using Depth = BlurDepth<P>;
    // Flat values: float, or the 16-bit channel.
    using Value = std::conditional_t<Depth::isFloat, float, uint16_t>;
    using Sum = typename Depth::Sum;
    using Accumulator = std::conditional_t<Depth::isFloat, float, uint32_t>;
    // The widest margin a filter reads beyond a segment's ends.
    static constexpr int kMargin = kMaxStoredTaps - 1;
    // The Gaussian's sums are formed for runs of kChunk positions at a time,
    // which may read up to kChunk - 1 positions past the margin at the end.
    static constexpr int kChunk = kWeightedChunk;

    // Bytes of the buffer for segments of up to `length` samples.
    static std::size_t bufferBytes(int length) {
        const std::size_t n = std::size_t(length) + kChunk, wide = n + 2 * kMargin;
        return aligned(wide * sizeof(Value)) * (Depth::isFloat ? 5 : 4) +
               aligned(wide * sizeof(uint16_t)) * 2 + aligned((n + 1) * sizeof(int32_t)) * 2 +
               aligned(n * sizeof(Sum)) * 2 + aligned(n * sizeof(Accumulator)) +
               aligned(n * sizeof(uint32_t)) + aligned(n * sizeof(Value)) * 4;
    }

    ChannelLine(unsigned char* buffer, int length) {
        const std::size_t n = std::size_t(length) + kChunk, wide = n + 2 * kMargin;
        unsigned char* at = buffer;
        auto take = [&](std::size_t bytes) {
            unsigned char* p = at;
            at += aligned(bytes);
            return p;
        };
        for (Value*& v : channelValues_)
            v = reinterpret_cast<Value*>(take(wide * sizeof(Value))) + kMargin;
        if constexpr (Depth::isFloat)
            scaled_ = reinterpret_cast<float*>(take(wide * sizeof(float))) + kMargin;
        for (int k = 0; k < 2; ++k) {
            ruleCounted_[k] = reinterpret_cast<uint16_t*>(take(wide * sizeof(uint16_t))) + kMargin;
            ruleCounts_[k] = reinterpret_cast<int32_t*>(take((n + 1) * sizeof(int32_t)));
        }
        prefix_ = reinterpret_cast<Sum*>(take(n * sizeof(Sum)));
        suffix_ = reinterpret_cast<Sum*>(take(n * sizeof(Sum)));
        weighted_ = reinterpret_cast<Accumulator*>(take(n * sizeof(Accumulator)));
        weights_ = reinterpret_cast<uint32_t*>(take(n * sizeof(uint32_t)));
        for (Value*& out : channelOutputs_)
            out = reinterpret_cast<Value*>(take(n * sizeof(Value)));
    }

    // The channels of line positions [s0, s1] in one sweep over the pixels:
    // with alpha, its values and the flags and counts of the marked samples;
    // with the colours, the values of red, green and blue and the flags and
    // counts of the marked opaque samples.
    void load(const LineSource<P>& line, int s0, int s1, bool withAlpha, bool withColours) {
        n_ = s1 - s0 + 1;
        auto sweep = [&](auto alpha, auto colours) {
            constexpr Value none = Depth::isFloat ? Value(-0.0f) : Value(0);
            const int n = n_;
            const P* pixels = line.pixels + s0;
            const unsigned char* mask = line.mask + s0;
            // Locals, which the stores cannot alias.
            Value *a = channelValues_[0], *r = channelValues_[1], *g = channelValues_[2],
                  *b = channelValues_[3];
            uint16_t *marked = ruleCounted_[0], *opaque = ruleCounted_[1];
            int32_t *markedCounts = ruleCounts_[0], *opaqueCounts = ruleCounts_[1];
            int32_t markedCount = 0, opaqueCount = 0;
            markedCounts[0] = opaqueCounts[0] = 0;
            for (int i = 0; i < n; ++i) {
                const P p = pixels[i];
                const bool m = mask[i] != 0;
                if constexpr (alpha) {
                    a[i] = m ? Value(p.a) : none;
                    marked[i] = m;
                    markedCounts[i + 1] = markedCount += m;
                }
                if constexpr (colours) {
                    const bool o = m && Depth::opaque(p);
                    r[i] = o ? Value(p.r) : none;
                    g[i] = o ? Value(p.g) : none;
                    b[i] = o ? Value(p.b) : none;
                    opaque[i] = o;
                    opaqueCounts[i + 1] = opaqueCount += o;
                }
            }
        };
        using Yes = std::true_type;
        using No = std::false_type;
        if (!withColours) {
            sweep(Yes{}, No{});
        } else if (!withAlpha) {
            sweep(No{}, Yes{});
        } else {
            sweep(Yes{}, Yes{});
        }
    }

    // Makes channel c of the loaded segment (loaded with it) the one the accessors show, with
    // a margin of `margin` (at most kMargin) uncounted samples before it and
    // margin + kChunk - 1 after it; sums of windows of 2 * reach + 1 samples
    // when withSum.
    void select(int c, int margin, int reach, bool withSum) {
        constexpr Value none = Depth::isFloat ? Value(-0.0f) : Value(0);
        margin_ = margin;
        values_ = channelValues_[c];
        outputs_ = channelOutputs_[c];
        counted_ = ruleCounted_[c == 0 ? 0 : 1];
        counts_ = ruleCounts_[c == 0 ? 0 : 1];
        std::fill(values_ - margin, values_, none);
        std::fill(values_ + n_, values_ + n_ + margin + kChunk - 1, none);
        std::fill(counted_ - margin, counted_, uint16_t(0));
        std::fill(counted_ + n_, counted_ + n_ + margin + kChunk - 1, uint16_t(0));
        if constexpr (Depth::isFloat) {
            for (int i = -margin; i < n_ + margin + kChunk - 1; ++i)
                scaled_[i] = values_[i] * (1.0f / 32768.0f);
        }
        if (withSum) sums(reach);
    }

    int size() const { return n_; }
    int margin() const { return margin_; }
    // value(i) and counted(i) for i in [-margin, size() + margin + kChunk - 1).
    const Value* values() const { return values_; }
    // Float: value(i) / 32768, as the weighted sums take it.
    const float* scaled() const { return scaled_; }
    const uint16_t* counted() const { return counted_; }
    bool allCounted() const { return counts_[n_] == n_; }
    // The same for loaded channel c, selected or not.
    bool allCounted(int c) const { return ruleCounts_[c == 0 ? 0 : 1][n_] == n_; }
    int count(int lo, int hi) const { return counts_[hi + 1] - counts_[lo]; }

    // The sum of the counted values of [lo, hi], a window of at most
    // 2 * reach + 1 samples.
    Sum sum(int lo, int hi) const {
        if constexpr (Depth::isFloat) {
            const int blockStart = lo - lo % block_;
            if (lo == blockStart) return prefix_[hi];          // from a block's start
            if (hi - blockStart < block_) return suffix_[lo];  // to the segment's end
            return suffix_[lo] + prefix_[hi];                  // across two blocks
        } else {
            return prefix_[hi] - (lo > 0 ? prefix_[lo - 1] : 0);  // exact in 64 bits
        }
    }

    // What sum() and count() read: prefix and suffix sums, the block length
    // of the float sums, and counts[k], the counted samples of [0, k).
    const Sum* prefixSums() const { return prefix_; }
    const Sum* suffixSums() const { return suffix_; }
    int block() const { return block_; }
    const int32_t* counts() const { return counts_; }

    // Per-segment accumulators of the Gaussian filter, room for size() rounded
    // up to kChunk.
    Accumulator* weighted() const { return weighted_; }
    uint32_t* weights() const { return weights_; }
    // The filtered values of the segment's targets, before they are written:
    // the selected channel's, or channel c's.
    Value* outputs() const { return outputs_; }
    const Value* outputs(int c) const { return channelOutputs_[c]; }

  private:
    static std::size_t aligned(std::size_t bytes) { return (bytes + 63) & ~std::size_t(63); }

    void sums(int reach) {
        if constexpr (Depth::isFloat) {
            const int block = block_ = 2 * reach + 1;
            const int n = n_;
            const Value* values = values_;
            Sum *prefix = prefix_, *suffix = suffix_;
            int first = 0;
            // Two whole blocks at a time: four running sums side by side, each
            // in its own order.
            for (; first + 2 * block <= n; first += 2 * block) {
                const int next = first + block, last = next - 1, nextLast = next + block - 1;
                double forward = -0.0, backward = -0.0, nextForward = -0.0, nextBackward = -0.0;
                for (int t = 0; t < block; ++t) {
                    prefix[first + t] = forward += double(values[first + t]);
                    suffix[last - t] = backward += double(values[last - t]);
                    prefix[next + t] = nextForward += double(values[next + t]);
                    suffix[nextLast - t] = nextBackward += double(values[nextLast - t]);
                }
            }
            for (; first < n; first += block) {
                const int last = std::min(n - 1, first + block - 1);
                double forward = -0.0, backward = -0.0;
                for (int t = 0; t <= last - first; ++t) {
                    prefix[first + t] = forward += double(values[first + t]);
                    suffix[last - t] = backward += double(values[last - t]);
                }
            }
        } else {
            const int n = n_;
            const Value* values = values_;
            Sum* prefix = prefix_;
            int64_t acc = 0;
            for (int i = 0; i < n; ++i)
                prefix[i] = acc += values[i];
        }
    }

    Value* channelValues_[4] = {};
    uint16_t* ruleCounted_[2] = {};
    int32_t* ruleCounts_[2] = {};
    Value* channelOutputs_[4] = {};
    // The selected channel's.
    Value* values_ = nullptr;
    float* scaled_ = nullptr;
    uint16_t* counted_ = nullptr;
    int32_t* counts_ = nullptr;
    Sum* prefix_ = nullptr;
    Sum* suffix_ = nullptr;
    Accumulator* weighted_ = nullptr;
    uint32_t* weights_ = nullptr;
    Value* outputs_ = nullptr;
    int n_ = 0;
    int margin_ = 0;
    int block_ = 1;
};

}  // namespace blur
