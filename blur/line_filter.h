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
#include "blur/window_sums.h"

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
//   using Pass = the pass context; struct Taps with int reach and bool usesMean();
//   static Taps taps(const Pass&, int channel);
//   static Channel output(const Taps&, const LineSource<P>&, int channel, int k,
//                         int lo, int hi, const WindowSums<P>&);
// buffer: WindowSums<P>::bufferBytes(line.length) bytes of the call's scratch.
template <class P, WindowRule rule, class Filter>
void filterLine(const LineSource<P>& line, const LineTarget<P>& target, const typename Filter::Pass& pass,
                unsigned char* buffer) {
    constexpr auto member = BlurDepth<P>::kChannels;
    WindowSums<P> sums(buffer);
    for (int c = 0; c < 4; ++c) {
        const typename Filter::Taps taps = Filter::taps(pass, c);
        const int reach = std::clamp(taps.reach, 0, line.length);
        forEachSegment<rule>(line, [&](int s0, int s1) {
            sums.start(line, c, s0, s1, reach, taps.usesMean());
            for (int k = s0; k <= s1; ++k) {
                if (line.mask[k] == 0) continue;
                const int lo = std::max(s0, k - reach);
                const int hi = std::min(s1, k + reach);
                sums.moveTo(lo, hi);
                if (sums.count() == 0) continue;
                target.at(k).*member[c] = Filter::output(taps, line, c, k, lo, hi, sums);
            }
        });
    }
}

}  // namespace blur
