// One line of a blur pass, as the line filters see it: the mask bytes and
// source pixels of a row (in place) or of a column (copied into the call's
// scratch block), and where the filtered pixels go. The depth traits say
// which samples count and in what type a window's sum is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/pixels.h"

namespace blur {

template <class P>
struct LineSource {
    const unsigned char* mask;  // 0 unmarked
    const P* pixels;
    int length;
};

template <class P>
struct LineTarget {
    uint8_t* first;    // the pixel of position 0
    ptrdiff_t stride;  // bytes from one position to the next
    P& at(int k) const { return *reinterpret_cast<P*>(first + static_cast<ptrdiff_t>(k) * stride); }
};

template <class P>
struct BlurDepth {
    using Channel = decltype(P::a);
    static constexpr bool isFloat = std::is_floating_point_v<Channel>;
    // Window sums: exact 64-bit integers, or doubles for float pixels.
    using Sum = std::conditional_t<isFloat, double, int64_t>;
    static constexpr Channel P::*kChannels[4] = {&P::a, &P::r, &P::g, &P::b};

    // Red, green and blue of a sample count only where its alpha is not 0
    // (float: compares unequal to 0, so NaN counts and -0.0 does not).
    static bool opaque(const P& p) { return p.a != 0; }
    static bool counted(const LineSource<P>& line, int channel, int j) {
        return line.mask[j] != 0 && (channel == 0 || opaque(line.pixels[j]));
    }
};

}  // namespace blur
