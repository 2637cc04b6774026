// The line filter of every blur pass, written once over the pixel type, the
// window rule and the filter (Gaussian or box, which differ only in how a
// written target's value is formed from its window).
//
// Within a line the channels are filtered one after the other, alpha, red,
// green, blue, each over the whole line with its own reach h; every read comes
// from the source, so the colours see the source's alpha. A marked target k
// is written when its box window B(k) holds a counted sample:
//   whole line:    B(k) = [max(0, k - h), min(L - 1, k + h)]
//   keep division: B(k) also stays inside the run of marked samples holding k,
//                  so separated regions do not blur into each other.
#pragma once

#include <algorithm>

#include "blur/blur_line.h"
#include "blur/channel_line.h"

namespace blur {

// "Keep Division" off or on.
enum class WindowRule { wholeLine, keepDivision };

// Calls segment(s0, s1) for the segments whose targets share one window rule:
// the whole line, or every run of marked samples.
template <WindowRule rule, class P, class F>
void forEachSegment(const LineSource<P>& line, F&& segment) {
    const int length = line.length;
    if constexpr (rule == WindowRule::wholeLine) {
        if (length > 0) segment(0, length - 1);
    } else {
        for (int k = 0; k < length; ++k) {
            if (line.mask[k] == 0) continue;
            const int first = k;
            while (k + 1 < length && line.mask[k + 1] != 0)
                ++k;
            segment(first, k);
        }
    }
}

// Filter: a type with
//   using Pass = the pass context; struct Taps with int reach, bool usesMean()
//   and int margin(int segmentLength) (samples read beyond a segment's ends);
//   static Taps taps(const Pass&, int channel);
//   template <class P> class Segment, made from (const Taps&, const
//   ChannelLine<P>&, int margin) for each loaded segment, with
//   Channel output(int i, int lo, int hi, int count, Channel own): the value
//   of target i whose box window [lo, hi] holds count counted samples; own
//   is the target's source value. Positions count from the segment's start.
template <class P, WindowRule rule, class Filter>
void filterLine(const LineSource<P>& line, const LineTarget<P>& target, const typename Filter::Pass& pass,
                ChannelLine<P>& work) {
    constexpr auto member = BlurDepth<P>::kChannels;
    for (int c = 0; c < 4; ++c) {
        const typename Filter::Taps taps = Filter::taps(pass, c);
        const int reach = std::clamp(taps.reach, 0, line.length);
        forEachSegment<rule>(line, [&](int s0, int s1) {
            const int n = s1 - s0 + 1;
            const int margin = taps.margin(n);
            work.load(line, c, s0, s1, margin, reach, taps.usesMean());
            typename Filter::template Segment<P> filter(taps, work, margin);
            for (int i = 0; i < n; ++i) {
                if (line.mask[s0 + i] == 0) continue;
                const int lo = std::max(0, i - reach);
                const int hi = std::min(n - 1, i + reach);
                const int count = work.count(lo, hi);
                if (count == 0) continue;
                auto& out = target.at(s0 + i).*member[c];
                out = filter.output(i, lo, hi, count, line.pixels[s0 + i].*member[c]);
            }
        });
    }
}

}  // namespace blur
