// First pass: fills the edge map from the output world (after the copy).
// Rows are taken in groups of four pixels, one 32-bit map word each; the
// costly diagonal tests of a group's first three pixels run only once a right
// or down edge has been found in the group, those of its fourth always.
#pragma once

#include <cstdint>

#include "edge_map.h"
#include "kernel_context.h"

namespace aa {

namespace detail {

inline void storeMapWord(uint8_t* bytes, uint32_t word) {
    bytes[0] = static_cast<uint8_t>(word);
    bytes[1] = static_cast<uint8_t>(word >> 8);
    bytes[2] = static_cast<uint8_t>(word >> 16);
    bytes[3] = static_cast<uint8_t>(word >> 24);
}

}  // namespace detail

template <class D>
void firstPass(const KernelContext<D>& ctx) {
    using P = typename D::Pixel;
    const int w = ctx.out.width;
    const int h = ctx.out.height;
    if (w <= 0 || h <= 0) return;
    const auto t = ctx.s.edgeThreshold;
    const EdgeRule rule = ctx.s.edgeRule;
    const auto differ = [t, rule](const P& p, const P& q) { return D::pixelsDiffer(p, q, t, rule); };
    const int groupEnd = (w - 1) & ~3;

    for (int y = 0; y + 1 < h; ++y) {
        const P* top = ctx.out.row(y);
        const P* below = ctx.out.row(y + 1);
        uint8_t* m = ctx.map.rowPtr(y);
        const auto right = [&](int x) -> uint32_t { return differ(top[x], top[x + 1]) ? edgeRight : 0; };
        const auto down = [&](int x) -> uint32_t { return differ(top[x], below[x]) ? edgeDown : 0; };
        const auto diagonal = [&](int x) -> uint32_t {
            return differ(top[x], below[x + 1]) ? edgeDiagonal : 0;
        };
        const auto anti = [&](int x) -> uint32_t {
            return differ(top[x + 1], below[x]) ? edgeAntiDiagonal : 0;
        };

        int x = 0;
        for (; x < groupEnd; x += 4) {
            // Byte k of the word is the map byte of pixel x + k.
            uint32_t word = right(x);
            word |= right(x + 1) << 8;
            word |= down(x);
            word |= down(x + 1) << 8;
            if (word) {
                word |= diagonal(x);
                word |= anti(x);
            }
            word |= right(x + 2) << 16;
            word |= down(x + 2) << 16;
            if (word) {
                word |= anti(x + 1) << 8;
                word |= diagonal(x + 1) << 8;
            }
            word |= right(x + 3) << 24;
            word |= down(x + 3) << 24;
            if (word) {
                word |= diagonal(x + 2) << 16;
                word |= anti(x + 2) << 16;
            }
            word |= anti(x + 3) << 24;
            word |= diagonal(x + 3) << 24;
            if (word) detail::storeMapWord(m + x, word);
        }
        for (; x < w - 1; ++x)
            m[x] |= static_cast<uint8_t>(right(x) | down(x) | diagonal(x) | anti(x));
        m[w - 1] |= static_cast<uint8_t>(down(w - 1));  // the last column has no right neighbour
    }

    // The last row has no row below.
    const P* last = ctx.out.row(h - 1);
    uint8_t* m = ctx.map.rowPtr(h - 1);
    for (int x = 0; x + 1 < w; ++x) {
        if (differ(last[x], last[x + 1])) m[x] |= edgeRight;
    }
}

}  // namespace aa
