// First pass: fills the edge map from the output world (after the copy).
// Rows are taken in groups of four pixels, one 32-bit map word each; the
// costly diagonal tests of a group's first three pixels count only once a
// right or down edge has been found in the group, those of its fourth always.
// A group is tested four pixels at a time in SSE2 lanes (pixel_lanes.h), and
// skipped when the ten pixels it reads are bit-identical, since then every
// one of its tests is false.
#pragma once

#include <emmintrin.h>

#include <array>
#include <cstdint>

#include "edge_map.h"
#include "kernel_context.h"
#include "pixel_lanes.h"

namespace aa {

namespace detail {

inline void storeMapWord(uint8_t* bytes, uint32_t word) {
    bytes[0] = static_cast<uint8_t>(word);
    bytes[1] = static_cast<uint8_t>(word >> 8);
    bytes[2] = static_cast<uint8_t>(word >> 16);
    bytes[3] = static_cast<uint8_t>(word >> 24);
}

// Byte k of spreadBits[m] is bit k of m: four lane bits into four map bytes.
inline constexpr std::array<uint32_t, 16> spreadBits = [] {
    std::array<uint32_t, 16> table{};
    for (unsigned m = 0; m < 16; ++m)
        for (unsigned k = 0; k < 4; ++k)
            table[m] |= ((m >> k) & 1u) << (8 * k);
    return table;
}();

// The pixels whose diagonal bits count, by the right and down bits of the
// group's pixels (bit k for pixel k): pixel 0 once pixel 0 or 1 has one,
// pixel 1 once pixel 0, 1 or 2 has one, pixel 2 once any has one, pixel 3
// always. This is the order of evaluation of the scalar group.
inline constexpr std::array<uint8_t, 16> diagonalsKept = [] {
    std::array<uint8_t, 16> table{};
    for (unsigned rd = 0; rd < 16; ++rd)
        table[rd] = static_cast<uint8_t>(8 | ((rd & 0xF) ? 4 : 0) | ((rd & 7) ? 2 : 0) | ((rd & 3) ? 1 : 0));
    return table;
}();

// Whether the ten pixels a group reads, x .. x + 4 of both rows, are
// bit-identical: the top row pixel by pixel against its right neighbours,
// then both rows of the group against the top row.
template <class P>
[[gnu::always_inline]] inline bool groupIsFlat(const P* top, const P* below) {
    constexpr int kChunks = static_cast<int>(4 * sizeof(P) / 16);
    const auto chunk = [](const P* p, int c) {
        return _mm_loadu_si128(
            reinterpret_cast<const __m128i*>(reinterpret_cast<const uint8_t*>(p) + 16 * c));
    };
    __m128i same = _mm_set1_epi32(-1);
    for (int c = 0; c < kChunks; ++c) {
        const __m128i t0 = chunk(top, c);
        const __m128i row = _mm_cmpeq_epi8(t0, chunk(top + 1, c));
        const __m128i column =
            _mm_and_si128(_mm_cmpeq_epi8(t0, chunk(below, c)), _mm_cmpeq_epi8(t0, chunk(below + 1, c)));
        same = _mm_and_si128(same, _mm_and_si128(row, column));
    }
    return _mm_movemask_epi8(same) == 0xFFFF;
}

// The map word of the group of pixels x .. x + 3 (top and below point at
// pixel x of rows y and y + 1; pixel x + 4 is read too).
template <class D>
[[gnu::always_inline]] inline uint32_t groupWord(const typename D::Pixel* top, const typename D::Pixel* below,
                                                 typename D::Threshold t, EdgeRule rule) {
    const auto t0 = lanes::load4(top);
    const auto t1 = lanes::load4(top + 1);
    const auto b0 = lanes::load4(below);
    const auto b1 = lanes::load4(below + 1);
    const unsigned right = lanes::laneBits(lanes::edgeTest(t0, t1, t, rule));
    const unsigned down = lanes::laneBits(lanes::edgeTest(t0, b0, t, rule));
    const unsigned kept = diagonalsKept[right | down];
    const unsigned diagonal = lanes::laneBits(lanes::edgeTest(t0, b1, t, rule)) & kept;
    const unsigned anti = lanes::laneBits(lanes::edgeTest(t1, b0, t, rule)) & kept;
    return spreadBits[right] * edgeRight | spreadBits[down] * edgeDown | spreadBits[diagonal] * edgeDiagonal |
           spreadBits[anti] * edgeAntiDiagonal;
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
            if (detail::groupIsFlat(top + x, below + x)) continue;
            // Byte k of the word is the map byte of pixel x + k.
            if (const uint32_t word = detail::groupWord<D>(top + x, below + x, t, rule))
                detail::storeMapWord(m + x, word);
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
