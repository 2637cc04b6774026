// The line filter of every blur pass, written once over the pixel type, the
// window rule and the filter (Gaussian or box, which differ only in how a
// written target's value is formed from its window).
//
// Within a segment of a line the channels are loaded together and filtered
// one after the other, alpha, red, green, blue, each with its own reach h;
// every read comes from the source, so the colours see the source's alpha.
// A marked target k is written when its box window B(k) holds a counted
// sample:
//   whole line:    B(k) = [max(0, k - h), min(L - 1, k + h)]
//   keep division: B(k) also stays inside the run of marked samples holding k,
//                  so separated regions do not blur into each other.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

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

// The targets of one loaded segment of one channel, as a filter's outputs()
// sees them. Positions count from the segment's start.
template <class P>
struct SegmentTargets {
    using Channel = typename BlurDepth<P>::Channel;
    const unsigned char* mask;
    const P* pixels;
    int channel;
    int reach;  // the box window's, at most the line's length
    const ChannelLine<P>& work;

    int lo(int i) const { return std::max(0, i - reach); }
    int hi(int i) const { return std::min(work.size() - 1, i + reach); }
    int count(int i) const { return work.count(lo(i), hi(i)); }
    Channel own(int i) const { return pixels[i].*BlurDepth<P>::kChannels[channel]; }
    // A marked target whose box window holds a counted sample.
    bool written(int i) const { return mask[i] != 0 && count(i) != 0; }
};

// out[i] := segment.output(i, ...) for the written targets of [from, to).
template <class P, class Segment>
void scalarOutputs(Segment& segment, const SegmentTargets<P>& t, int from, int to,
                   typename BlurDepth<P>::Channel* out) {
    for (int i = from; i < to; ++i) {
        if (t.mask[i] == 0) continue;
        const int lo = t.lo(i), hi = t.hi(i);
        const int count = t.work.count(lo, hi);
        if (count == 0) continue;
        out[i] = segment.output(i, lo, hi, count, t.own(i));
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
//   is the target's source value; and outputs(const SegmentTargets<P>&,
//   Channel* out), which sets out[i] to that value for every written target
//   (and may set the others). Positions count from the segment's start.
// The values are formed for the whole segment first and then written.
template <class P, WindowRule rule, class Filter>
void filterLine(const LineSource<P>& line, const LineTarget<P>& target, const typename Filter::Pass& pass,
                ChannelLine<P>& work) {
    constexpr auto member = BlurDepth<P>::kChannels;
    typename Filter::Taps taps[4] = {Filter::taps(pass, 0), Filter::taps(pass, 1), Filter::taps(pass, 2),
                                     Filter::taps(pass, 3)};
    int reaches[4];
    bool filtered[4];
    bool anyFiltered = false;
    for (int c = 0; c < 4; ++c) {
        reaches[c] = std::clamp(taps[c].reach, 0, line.length);
        filtered[c] = true;
        if constexpr (!BlurDepth<P>::isFloat) {
            if (reaches[c] == 0) {
                // A window of one sample: both filters give a counted target its
                // own value at 16 bits (the float forms may round it).
                filtered[c] = false;
                for (int k = 0; k < line.length; ++k)
                    if (BlurDepth<P>::counted(line, c, k))
                        target.at(k).*member[c] = line.pixels[k].*member[c];
            }
        }
        anyFiltered = anyFiltered || filtered[c];
    }
    if (!anyFiltered) return;
    forEachSegment<rule>(line, [&](int s0, int s1) {
        const int n = s1 - s0 + 1;
        work.load(line, s0, s1, filtered[0], filtered[1] || filtered[2] || filtered[3]);
        // Every channel filtered and every target of the segment written:
        // whole pixels go out together once the four channels are done.
        const bool whole = filtered[0] && filtered[1] && filtered[2] && filtered[3] && work.allCounted(0) &&
                           work.allCounted(1);
        for (int c = 0; c < 4; ++c) {
            if (!filtered[c]) continue;
            const int reach = reaches[c];
            const int margin = taps[c].margin(n);
            work.select(c, margin, reach, taps[c].usesMean());
            typename Filter::template Segment<P> filter(taps[c], work, margin);
            const SegmentTargets<P> targets{line.mask + s0, line.pixels + s0, c, reach, work};
            auto* out = work.outputs();
            filter.outputs(targets, out);
            if (whole) continue;
            // The channel of the segment's first target, and the step to the next.
            uint8_t* first = reinterpret_cast<uint8_t*>(&(target.at(s0).*member[c]));
            const ptrdiff_t step = target.stride;
            auto* const values = out;
            auto put = [first, step, values](int i) {
                *reinterpret_cast<std::remove_pointer_t<decltype(values)>*>(first + i * step) = values[i];
            };
            if (work.allCounted()) {  // every target marked, every window holding itself
                for (int i = 0; i < n; ++i)
                    put(i);
            } else {
                for (int i = 0; i < n; ++i)
                    if (targets.written(i)) put(i);
            }
        }
        if (whole) {
            const auto *a = work.outputs(0), *r = work.outputs(1), *g = work.outputs(2), *b = work.outputs(3);
            for (int i = 0; i < n; ++i)
                target.at(s0 + i) = P{a[i], r[i], g[i], b[i]};
        }
    });
}

}  // namespace blur
