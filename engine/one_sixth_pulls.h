// The one-sixth pulls: eight fixed sites around a step, each pulling one output
// pixel a sixth of the way toward an input pixel across the step. The sites
// come in pairs that share their condition; each site has its own exception.
#pragma once

#include "blend_step.h"

namespace aa {

// Sites 1 to 4, for a pixel with edgeRight.
template <class D, class K, class Trace>
inline void oneSixthPullsRight(const KernelContext<D>& ctx, Trace& trace, int x, int y) {
    const EdgeMap& m = ctx.map;
    const uint8_t f = m.at(x, y);
    const auto pull = [&](int dx, int dy, int sx, int sy) {
        pullToward<D, K>(ctx, trace, dx, dy, sx, sy, D::sixthWeight);
    };
    const uint8_t up = m.at(x, y - 1);
    if ((up & edgeDown) && !(up & edgeRight) && m.has(x + 1, y - 1, edgeDown)) {
        if (!m.has(x - 1, y - 1, edgeDiagonal)) pull(x, y - 1, x, y);              // 1
        if (!m.has(x + 1, y - 1, edgeAntiDiagonal)) pull(x + 1, y - 1, x + 1, y);  // 2
    }
    if ((f & edgeDown) && m.has(x + 1, y, edgeDown) && !m.has(x, y + 1, edgeRight)) {
        if (!m.has(x - 1, y, edgeAntiDiagonal)) pull(x, y + 1, x, y);      // 3
        if (!m.has(x + 1, y, edgeDiagonal)) pull(x + 1, y + 1, x + 1, y);  // 4
    }
}

// Sites 5 to 8, for a pixel with edgeDown.
template <class D, class K, class Trace>
inline void oneSixthPullsDown(const KernelContext<D>& ctx, Trace& trace, int x, int y) {
    const EdgeMap& m = ctx.map;
    const uint8_t f = m.at(x, y);
    const auto pull = [&](int dx, int dy, int sx, int sy) {
        pullToward<D, K>(ctx, trace, dx, dy, sx, sy, D::sixthWeight);
    };
    const uint8_t left = m.at(x - 1, y);
    if ((left & edgeRight) && !(left & edgeDown) && m.has(x - 1, y + 1, edgeRight)) {
        if (!m.has(x - 1, y - 1, edgeDiagonal)) pull(x - 1, y, x, y);              // 5
        if (!m.has(x - 1, y + 1, edgeAntiDiagonal)) pull(x - 1, y + 1, x, y + 1);  // 6
    }
    if ((f & edgeRight) && m.has(x, y + 1, edgeRight) && !m.has(x + 1, y, edgeDown)) {
        if (!m.has(x, y - 1, edgeAntiDiagonal)) pull(x + 1, y, x, y);      // 7
        if (!m.has(x, y + 1, edgeDiagonal)) pull(x + 1, y + 1, x, y + 1);  // 8
    }
}

}  // namespace aa
