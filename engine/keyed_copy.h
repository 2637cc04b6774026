// The keyed copy of modes B and C: the input written into the output with the
// alpha of every keyed pixel set to 0 (colours kept). Row by row, the verdict
// of the last tested pixel is reused while the pixels stay bit-identical.
#pragma once

#include "depth_traits.h"
#include "key_mode.h"
#include "pixel_tests.h"
#include "pixels.h"

namespace aa {

template <class D, class K>
void keyedCopy(const PixelView<const typename D::Pixel>& in, const PixelView<typename D::Pixel>& out,
               const KernelSettings<D>& s) {
    using P = typename D::Pixel;
    const int w = in.width;
    const int h = in.height;
    if (w <= 0) return;
    if constexpr (D::hasExactKeyPath) {
        // Threshold 0 keys exact colour matches: one masked compare per pixel.
        if (s.keyThreshold == 0) {
            for (int y = 0; y < h; ++y) {
                const P* src = in.row(y);
                P* dst = out.row(y);
                for (int x = 0; x < w; ++x) {
                    P p = src[x];
                    if (K::verdict(D::sameColour(p, s.keyColour))) p.a = 0;
                    dst[x] = p;
                }
            }
            return;
        }
    }
    for (int y = 0; y < h; ++y) {
        const P* src = in.row(y);
        P* dst = out.row(y);
        P last = src[0];
        bool keyed = K::keyed(last, s);
        for (int x = 0; x < w; ++x) {
            P p = src[x];
            if (!bitsEqual(p, last)) {
                last = p;
                keyed = K::keyed(p, s);
            }
            if (keyed) p.a = 0;
            dst[x] = p;
        }
    }
}

}  // namespace aa
