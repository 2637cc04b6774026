// The box filter's output rule: the mean of the counted samples of the box
// window, the target's own value weighing centreWeight more.
#pragma once

#include <cstdint>

#include "blur/blur_line.h"
#include "blur/blur_passes.h"
#include "blur/channel_line.h"
#include "blur/exact_divide.h"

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

      private:
        const ChannelLine<P>& line_;
        int64_t centreWeight_;
        ExactDivider divider_;
    };
};

}  // namespace blur
