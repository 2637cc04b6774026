// The box filter's output rule: the mean of the counted samples of the box
// window, the target's own value weighing centreWeight more.
#pragma once

#include <cstdint>

#include "blur/blur_line.h"
#include "blur/blur_passes.h"
#include "blur/window_sums.h"

namespace blur {

struct BoxFilter {
    using Pass = BoxPassContext;

    struct Taps {
        int reach;  // R - 1
        int64_t centreWeight;
        bool usesMean() const { return true; }
    };

    static Taps taps(const Pass& pass, int channel) {
        return {pass.boxRadii[channel] - 1, pass.centreWeight};
    }

    // Float: the mean formed in double from the double window sum, rounded
    // once. 16-bit: rounded half up.
    template <class P>
    static typename BlurDepth<P>::Channel output(const Taps& t, const LineSource<P>& line, int c, int k,
                                                 int /*lo*/, int /*hi*/, const WindowSums<P>& sums) {
        constexpr auto member = BlurDepth<P>::kChannels;
        const int64_t n = sums.count();
        const int64_t w = t.centreWeight;
        if constexpr (BlurDepth<P>::isFloat) {
            if (w == 0) return float(sums.sum() / double(n));
            return float((double(line.pixels[k].*member[c]) * double(w) + sums.sum()) / double(n + w));
        } else {
            if (w == 0) return static_cast<uint16_t>((sums.sum() + n / 2) / n);
            return static_cast<uint16_t>((w * (line.pixels[k].*member[c]) + sums.sum() + (n + w) / 2) /
                                         (n + w));
        }
    }
};

}  // namespace blur
