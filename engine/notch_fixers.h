// The three notch fixers: fixed local patterns of edge bits around the visited
// pixel, each pulling one output pixel half-way back toward its own input
// value. Patterns are tried in order; at most one pixel changes per call.
#pragma once

#include "blend_step.h"
#include "map_pattern.h"

namespace aa {

namespace notch {

constexpr uint8_t R = edgeRight;
constexpr uint8_t D = edgeDown;
constexpr uint8_t X = edgeDiagonal;
constexpr uint8_t Y = edgeAntiDiagonal;

// Conditions in test order; the target is the pixel pulled back.
constexpr MapTest a1[] = {{0, -1, D, true},   {0, 0, X, false}, {-1, -1, D, true}, {-1, 0, R, false},
                          {-1, 0, D, true},   {-2, 0, R, true}, {-2, -1, D, true}, {-2, -1, R, true},
                          {-2, -1, X, false}, {-2, -2, D, true}};
constexpr MapTest a2[] = {{-1, 0, R, true}, {0, -1, D, true}, {0, -1, R, true}, {0, -1, Y, false},
                          {1, -1, D, true}, {1, -1, R, true}, {0, -2, R, true}, {1, -2, D, false},
                          {1, -3, R, true}, {1, -3, Y, false}};
constexpr MapTest a3[] = {{-1, 0, R, true},  {0, -1, D, true},  {-1, -1, R, true}, {-1, -1, X, false},
                          {-1, -1, D, true}, {-2, -1, R, true}, {-1, -2, R, true}, {-1, -2, D, false},
                          {-1, -3, D, true}, {-2, -3, X, false}};
constexpr MapTest b1[] = {{0, -1, D, true}, {0, -1, Y, false}, {0, -1, R, true},
                          {1, -1, D, true}, {1, -2, D, true},  {-1, -1, D, true},
                          {-2, 0, R, true}, {-1, 0, R, false}, {-2, 0, Y, false}};
constexpr MapTest b2[] = {{-1, 0, R, true},   {0, -1, D, true},  {-1, -1, X, false}, {-1, -1, D, true},
                          {-1, -1, R, true},  {-1, -2, D, true}, {-2, -1, D, true},  {-3, -1, R, true},
                          {-2, -1, R, false}, {-3, -2, X, false}};
constexpr MapTest b3[] = {{-1, 0, R, true},  {-1, -1, R, true}, {0, -1, D, false}, {0, -1, R, true},
                          {0, -2, D, true},  {-1, -2, R, true}, {-1, -2, D, true}, {-1, -2, X, false},
                          {-2, -2, R, true}, {0, 0, X, false}};
constexpr MapTest c1[] = {{0, -1, R, true},  {0, -1, D, true},  {1, -1, D, true},
                          {1, -2, D, true},  {2, -1, R, true},  {2, -1, D, true},
                          {1, -1, R, false}, {2, -2, Y, false}, {0, -1, Y, false}};
constexpr MapTest c2[] = {{0, -1, R, true},  {0, -2, R, true},  {-1, -1, R, true},
                          {0, -2, D, true},  {1, -2, D, true},  {1, -2, R, true},
                          {0, -1, D, false}, {0, -2, Y, false}, {-1, 0, Y, false}};

}  // namespace notch

// Which pattern of a fixer matched: 0 for none, else its number (1, 2, 3).
using NotchMatch = int;

namespace detail {

template <class D, class K, class Trace, int N>
[[gnu::always_inline]] inline bool tryNotch(const KernelContext<D>& ctx, Trace& trace, int x, int y,
                                            const MapTest (&pattern)[N], int targetDx, int targetDy) {
    if (!matchesPattern(ctx.map, x, y, pattern)) return false;
    pullBack<D, K>(ctx, trace, x + targetDx, y + targetDy, D::notchWeight);
    return true;
}

}  // namespace detail

// For a pixel with edgeRight, after all of its right-step work.
template <class D, class K, class Trace>
inline NotchMatch fixNotchA(const KernelContext<D>& ctx, Trace& trace, int x, int y) {
    if (detail::tryNotch<D, K>(ctx, trace, x, y, notch::a1, -1, 0)) return 1;
    if (detail::tryNotch<D, K>(ctx, trace, x, y, notch::a2, 1, -1)) return 2;
    if (detail::tryNotch<D, K>(ctx, trace, x, y, notch::a3, -1, -1)) return 3;
    return 0;
}

// For a pixel with edgeDown, after all of its lower-step work.
template <class D, class K, class Trace>
inline NotchMatch fixNotchB(const KernelContext<D>& ctx, Trace& trace, int x, int y) {
    if (detail::tryNotch<D, K>(ctx, trace, x, y, notch::b1, 0, 0)) return 1;
    if (detail::tryNotch<D, K>(ctx, trace, x, y, notch::b2, -1, -1)) return 2;
    if (detail::tryNotch<D, K>(ctx, trace, x, y, notch::b3, 0, -1)) return 3;
    return 0;
}

// For a pixel with both edgeRight and edgeDown, right after fixNotchB.
template <class D, class K, class Trace>
inline NotchMatch fixNotchC(const KernelContext<D>& ctx, Trace& trace, int x, int y) {
    if (detail::tryNotch<D, K>(ctx, trace, x, y, notch::c1, 1, -1)) return 1;
    if (detail::tryNotch<D, K>(ctx, trace, x, y, notch::c2, 0, -1)) return 2;
    return 0;
}

}  // namespace aa
