// The keyed copy of modes B and C: the input written into the output with the
// alpha of every keyed pixel set to 0 (colours kept). Every verdict depends on
// its pixel alone, so the row is keyed four pixels at a time in SSE2 lanes
// (pixel_lanes.h), with a scalar test for the last pixels of a row; reusing
// the verdict of a bit-identical pixel, as a scalar loop would, gives the same
// output. At 8 bits and key threshold 0 the test is one masked compare.
#pragma once

#include <emmintrin.h>

#include "depth_traits.h"
#include "key_mode.h"
#include "pixel_lanes.h"
#include "pixel_tests.h"
#include "pixels.h"

namespace aa {

namespace detail {

// Lane k set where pixel k of the four at p has the key's colour (D has the
// exact key path: four-byte pixels and colourWord).
template <class D>
inline __m128i sameColourLanes(const typename D::Pixel* p, const typename D::Pixel& key) {
    const __m128i colour =
        _mm_set1_epi32(static_cast<int>(D::colourWord(typename D::Pixel{0xFF, 0xFF, 0xFF, 0xFF})));
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return _mm_cmpeq_epi32(_mm_and_si128(v, colour), _mm_set1_epi32(static_cast<int>(D::colourWord(key))));
}

}  // namespace detail

template <class D, class K>
void keyedCopy(const PixelView<const typename D::Pixel>& in, const PixelView<typename D::Pixel>& out,
               const KernelSettings<D>& s) {
    using P = typename D::Pixel;
    const int w = in.width;
    const int h = in.height;
    if (w <= 0) return;
    // Mode C keys the pixels that are not near the key.
    const __m128i invert = K::verdict(true) ? _mm_setzero_si128() : _mm_set1_epi32(-1);
    const auto key = lanes::broadcastPixel(s.keyColour);
    bool exact = false;
    if constexpr (D::hasExactKeyPath) exact = s.keyThreshold == 0;
    for (int y = 0; y < h; ++y) {
        const P* src = in.row(y);
        P* dst = out.row(y);
        int x = 0;
        for (; x + 4 <= w; x += 4) {
            __m128i near;
            if constexpr (D::hasExactKeyPath) {
                near = exact ? detail::sameColourLanes<D>(src + x, s.keyColour)
                             : lanes::keyTest(lanes::load4(src + x), key, s.keyThreshold);
            } else {
                near = lanes::keyTest(lanes::load4(src + x), key, s.keyThreshold);
            }
            lanes::store4ClearingAlpha(dst + x, src + x, _mm_xor_si128(near, invert));
        }
        for (; x < w; ++x) {
            P p = src[x];
            if (K::template keyed<D>(p, s)) p.a = 0;
            dst[x] = p;
        }
    }
}

}  // namespace aa
