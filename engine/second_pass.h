// The second pass of the anti-aliasing kernel: visits every pixel whose edge-map
// byte is non-zero and decides from the map alone what to blend: straight edge
// runs and stair runs that end at a step, diagonal staircases from a corner,
// the corner pull across a short step, notches, isolated pixels, the restore
// rules and the one-sixth pulls. Every source is read from the input (keyed in
// the key modes); every destination is the output with all earlier blends.
#pragma once

#include <emmintrin.h>
#include <xmmintrin.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "corner_blenders.h"
#include "edge_measure.h"
#include "notch_fixers.h"
#include "one_sixth_pulls.h"
#include "restore_rules.h"
#include "run_blenders.h"
#include "stair_runs.h"

namespace aa {

// Run directions of runShapeWeight.
enum RunDirection : int { runLeft = 0, runRight = 1, runUp = 2, runDown = 3 };

namespace detail {

struct VisitFlags {
    bool leftApplied = false;
    bool rightApplied = false;
    bool stairApplied = false;
};

// Strength of an edge run of length g whose far end reaches back n: the
// softness itself when nothing reaches back, else the run's shape weight. The
// strength is not clamped here: the run weight takes max(1, s), and a run
// whose weight outlasts its measured length ends at the frame's border.
inline int runStrength(const EdgeMap& m, RunDirection dir, int g, int n, int softness, int x, int y, int w,
                       int h) {
    return n == 0 ? softness : runShapeWeight(dir, g, n, softness, x, y, w, h, m);
}

// The left and right sides of a step between (x, y) and (x + 1, y).
template <class D, class K, class Trace>
inline void rightStepRuns(const KernelContext<D>& ctx, Trace& trace, int x, int y, VisitFlags& flags) {
    const EdgeMap& m = ctx.map;
    const KernelSettings<D>& s = ctx.s;
    const int w = ctx.out.width, h = ctx.out.height;

    if (const int g = measureRunLeft(x, y, m); g > 0) {
        const int n = x - g - 1 >= 0 ? measureRunRight(x - g - 1, y, m) : 0;
        auto rw = D::edgeRun(g, runStrength(m, runLeft, g, n, s.softness, x, y, w, h), s.bias);
        blendRunLeft<D, K>(ctx, trace, x, y, rw);
        flags.leftApplied = true;
    } else if (const int k = leftStairCount(m, x, y); k > 0) {
        auto rw = D::stairRun(k, s.softness, s.stairBias);
        blendRunLeft<D, K>(ctx, trace, x, y, rw);
        flags.leftApplied = flags.stairApplied = true;
    }

    if (const int g = measureRunRight(x, y, m); g > 0) {
        const int n = x + g + 1 < w ? measureRunLeft(x + g + 1, y, m) : 0;
        auto rw = D::edgeRun(g, runStrength(m, runRight, g, n, s.softness, x, y, w, h), s.bias);
        blendRunRight<D, K>(ctx, trace, x, y, rw);
        flags.rightApplied = true;
    } else if (const int k = rightStairCount(m, x, y); k > 0) {
        auto rw = D::stairRun(k, s.softness, s.stairBias);
        blendRunRight<D, K>(ctx, trace, x, y, rw);
        flags.rightApplied = flags.stairApplied = true;
    }
}

// The upper and lower sides of a step between (x, y) and (x, y + 1).
template <class D, class K, class Trace>
inline void downStepRuns(const KernelContext<D>& ctx, Trace& trace, int x, int y, VisitFlags& flags) {
    const EdgeMap& m = ctx.map;
    const KernelSettings<D>& s = ctx.s;
    const int w = ctx.out.width, h = ctx.out.height;

    if (const int g = y >= 1 ? measureRunUp(x, y, m) : 0; g > 0) {
        const int n = y - g - 1 >= 0 ? measureRunDown(x, y - g - 1, m) : 0;
        auto rw = D::edgeRun(g, runStrength(m, runUp, g, n, s.softness, x, y, w, h), s.bias);
        blendRunUp<D, K>(ctx, trace, x, y, rw);
    } else if (const int k = upperStairCount(m, x, y); k > 0) {
        auto rw = D::stairRun(k, s.softness, s.stairBias);
        blendRunUp<D, K>(ctx, trace, x, y, rw);
        flags.stairApplied = true;
    }

    if (const int g = measureRunDown(x, y, m); g > 0) {
        const int n = y + g + 1 < h ? measureRunUp(x, y + g + 1, m) : 0;
        auto rw = D::edgeRun(g, runStrength(m, runDown, g, n, s.softness, x, y, w, h), s.bias);
        blendRunDown<D, K>(ctx, trace, x, y, rw);
    } else if (const int k = lowerStairCount(m, x, y); k > 0) {
        auto rw = D::stairRun(k, s.softness, s.stairBias);
        blendRunDown<D, K>(ctx, trace, x, y, rw);
        flags.stairApplied = true;
    }
}

// A short straight step with no staircase beyond it: the two pixels across the
// step are pulled a little toward each other, each unless a run already
// blended its side. Not where both diagonal relations of the step (or of the
// pixel above) differ, as along a straight vertical boundary.
template <class D, class K, class Trace>
inline void cornerPull(const KernelContext<D>& ctx, Trace& trace, int x, int y, const VisitFlags& flags) {
    const uint8_t near = ctx.map.at(x, y) | ctx.map.at(x, y - 1);
    if ((near & edgeAntiDiagonal) && (near & edgeDiagonal)) return;
    if (!flags.rightApplied) pullToward<D, K>(ctx, trace, x + 1, y, x, y, ctx.s.cornerWeight);
    if (!flags.leftApplied) pullToward<D, K>(ctx, trace, x, y, x + 1, y, ctx.s.cornerWeight);
}

}  // namespace detail

// One visit of pixel (x, y), whose map byte is non-zero.
template <class D, class K, class Trace>
inline void visitEdgePixel(const KernelContext<D>& ctx, Trace& trace, int x, int y) {
    const uint8_t f = ctx.map.at(x, y);
    detail::VisitFlags flags;

    if (f & edgeRight) {
        detail::rightStepRuns<D, K>(ctx, trace, x, y, flags);
        if (!cornerDispatchRight<D, K>(ctx, trace, x, y)) detail::cornerPull<D, K>(ctx, trace, x, y, flags);
        fixNotchA<D, K>(ctx, trace, x, y);
    }
    if (f & edgeDown) {
        detail::downStepRuns<D, K>(ctx, trace, x, y, flags);
        cornerDispatchDown<D, K>(ctx, trace, x, y);
        fixNotchB<D, K>(ctx, trace, x, y);
        if (f & edgeRight) fixNotchC<D, K>(ctx, trace, x, y);
    }
    if (!flags.stairApplied && (f & (edgeRight | edgeDown))) {
        if (isolatedAverageApplies(ctx.map, x, y)) {
            averageIsolatedPixel<D, K>(ctx, trace, x, y);
        } else {
            applyRestoreRules<D, K>(ctx, trace, x, y);
        }
    }
    if (f & edgeRight) oneSixthPullsRight<D, K>(ctx, trace, x, y);
    if (f & edgeDown) oneSixthPullsDown<D, K>(ctx, trace, x, y);
}

namespace detail {

// Bit k set where byte k of the 16 map bytes at p is non-zero.
inline unsigned nonZeroBytes(const uint8_t* p) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()))) & 0xFFFFu;
}

// Whether the 64 map bytes at p are all zero: flat stretches are passed over
// four times as fast as byte masks would.
inline bool allZero64(const uint8_t* p) {
    const auto chunk = [p](int c) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * c)); };
    const __m128i any = _mm_or_si128(_mm_or_si128(chunk(0), chunk(1)), _mm_or_si128(chunk(2), chunk(3)));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF;
}

// The rows a visit of row r reads and writes most, r - 1 to r + 1 of both
// worlds, fetched into the cache ahead of the visits around each stretch of
// 16 pixels that has an edge: the visits of a sparse frame jump from row to
// row and would otherwise wait for memory at almost every one.
template <class D>
inline void prefetchAround(const KernelContext<D>& ctx, int r) {
    using P = typename D::Pixel;
    const int w = ctx.out.width, h = ctx.out.height;
    const uint8_t* row = ctx.map.rowPtr(r);
    const int first = r > 0 ? r - 1 : 0, last = r + 1 < h ? r + 1 : h - 1;
    for (int gx = 0; gx + 16 <= w; gx += 16) {
        if (gx + 64 <= w && allZero64(row + gx)) {
            gx += 48;
            continue;
        }
        if (!nonZeroBytes(row + gx)) continue;
        for (int y = first; y <= last; ++y)
            for (size_t b = 0; b < 16 * sizeof(P); b += 64) {
                _mm_prefetch(reinterpret_cast<const char*>(ctx.in.row(y) + gx) + b, _MM_HINT_T0);
                _mm_prefetch(reinterpret_cast<const char*>(ctx.out.row(y) + gx) + b, _MM_HINT_T0);
            }
    }
}

inline constexpr int kPrefetchRows = 2;

}  // namespace detail

// Raster scan, 64 or 16 map bytes at a time and the row's last bytes in
// groups of four; a stretch whose bytes are all zero is skipped whole, and the visits
// follow the non-zero bytes from left to right (the pass writes no map byte,
// so the bytes of a stretch may be read before its visits). The map's zero
// margins cover the bytes of a last group that lie right of the image.
template <class D, class K, class Trace>
void secondPass(const KernelContext<D>& ctx, Trace& trace) {
    const int w = ctx.out.width, h = ctx.out.height;
    for (int y = 0; y < h; ++y) {
        if (y + detail::kPrefetchRows < h) detail::prefetchAround(ctx, y + detail::kPrefetchRows);
        const uint8_t* row = ctx.map.rowPtr(y);
        int gx = 0;
        for (; gx + 16 <= w; gx += 16) {
            if (gx + 64 <= w && detail::allZero64(row + gx)) {
                gx += 48;
                continue;
            }
            for (unsigned bits = detail::nonZeroBytes(row + gx); bits; bits &= bits - 1)
                visitEdgePixel<D, K>(ctx, trace, gx + std::countr_zero(bits), y);
        }
        for (; gx < w; gx += 4) {
            uint32_t word;
            std::memcpy(&word, row + gx, sizeof word);
            if (word == 0) continue;
            const int end = gx + 4 < w ? gx + 4 : w;
            for (int x = gx; x < end; ++x) {
                if (row[x] != 0) visitEdgePixel<D, K>(ctx, trace, x, y);
            }
        }
    }
}

}  // namespace aa
