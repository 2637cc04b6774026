// The count N and the sum S of the counted samples in a target's box window
// [lo, hi], for windows that only move rightwards within one segment of a line
// (the whole line, or with "Keep Division" a run of marked samples).
//
// 16-bit: a running 64-bit sum, exact. Float: every window sum is formed from
// per-block prefix and suffix sums in double, the blocks having the window's
// full length and starting at the segment's start. A window of that length
// then spans at most two blocks, and its sum is the suffix of the first plus
// the prefix of the second, with nothing ever subtracted: a sample's rounding
// and a non-finite sample reach only the windows that hold it, a window of
// equal samples sums exactly, and the cost per sample does not depend on the
// radius. Sums start at -0.0, the identity of addition, so that a window of
// one counted sample returns it bit for bit.
#pragma once

#include <cstdint>

#include "blur/blur_line.h"

namespace blur {

// 16-bit windows: count and exact running sum.
template <class P>
class IntWindowSums {
  public:
    // Per-call buffers: none.
    static constexpr std::size_t bufferBytes(int /*length*/) { return 0; }
    explicit IntWindowSums(unsigned char* /*buffer*/) {}

    void start(const LineSource<P>& line, int channel, int s0, int /*s1*/, int /*reach*/, bool /*withSum*/) {
        line_ = &line;
        channel_ = channel;
        lo_ = s0;
        hi_ = s0 - 1;
        count_ = 0;
        sum_ = 0;
    }
    void moveTo(int lo, int hi) {
        constexpr auto member = BlurDepth<P>::kChannels;
        while (hi_ < hi) {
            ++hi_;
            if (BlurDepth<P>::counted(*line_, channel_, hi_)) {
                ++count_;
                sum_ += line_->pixels[hi_].*member[channel_];
            }
        }
        while (lo_ < lo) {
            if (BlurDepth<P>::counted(*line_, channel_, lo_)) {
                --count_;
                sum_ -= line_->pixels[lo_].*member[channel_];
            }
            ++lo_;
        }
    }
    int count() const { return count_; }
    int64_t sum() const { return sum_; }

  private:
    const LineSource<P>* line_ = nullptr;
    int channel_ = 0;
    int lo_ = 0, hi_ = -1;
    int count_ = 0;
    int64_t sum_ = 0;
};

// Float windows: running count, block prefix and suffix sums.
template <class P>
class FloatWindowSums {
  public:
    // Prefix and suffix sums of one line.
    static constexpr std::size_t bufferBytes(int length) { return 2 * sizeof(double) * std::size_t(length); }
    explicit FloatWindowSums(unsigned char* buffer) : buffer_(reinterpret_cast<double*>(buffer)) {}

    // Segment [s0, s1], reach h: blocks of 2h + 1 samples from s0. Without
    // withSum only the count is kept.
    void start(const LineSource<P>& line, int channel, int s0, int s1, int reach, bool withSum) {
        line_ = &line;
        channel_ = channel;
        lo_ = s0;
        hi_ = s0 - 1;
        count_ = 0;
        s0_ = s0;
        block_ = 2 * reach + 1;
        if (!withSum) return;
        const int length = line.length;
        double* prefix = buffer_;
        double* suffix = buffer_ + length;
        constexpr auto member = BlurDepth<P>::kChannels;
        for (int first = s0; first <= s1; first += block_) {
            const int last = s1 - first < block_ ? s1 : first + block_ - 1;
            double acc = -0.0;
            for (int j = first; j <= last; ++j) {
                if (BlurDepth<P>::counted(line, channel, j)) acc += double(line.pixels[j].*member[channel]);
                prefix[j] = acc;
            }
            acc = -0.0;
            for (int j = last; j >= first; --j) {
                if (BlurDepth<P>::counted(line, channel, j)) acc += double(line.pixels[j].*member[channel]);
                suffix[j] = acc;
            }
        }
    }
    void moveTo(int lo, int hi) {
        while (hi_ < hi) {
            ++hi_;
            if (BlurDepth<P>::counted(*line_, channel_, hi_)) ++count_;
        }
        while (lo_ < lo) {
            if (BlurDepth<P>::counted(*line_, channel_, lo_)) --count_;
            ++lo_;
        }
    }
    int count() const { return count_; }
    // The sum over [lo, hi] of the last moveTo.
    double sum() const {
        const double* prefix = buffer_;
        const double* suffix = buffer_ + line_->length;
        const int blockStart = s0_ + (lo_ - s0_) / block_ * block_;
        if (lo_ == blockStart) return prefix[hi_];          // [lo, hi] lies in one block from its start
        if (hi_ - blockStart < block_) return suffix[lo_];  // cut by the segment's end in the same block
        return suffix[lo_] + prefix[hi_];
    }

  private:
    double* buffer_;
    const LineSource<P>* line_ = nullptr;
    int channel_ = 0;
    int lo_ = 0, hi_ = -1;
    int count_ = 0;
    int s0_ = 0;
    int block_ = 1;
};

template <class P>
using WindowSums = std::conditional_t<BlurDepth<P>::isFloat, FloatWindowSums<P>, IntWindowSums<P>>;

}  // namespace blur
