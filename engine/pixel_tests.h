// The two pixel tests of every depth, written once: the edge test of the first
// pass (pixelsDiffer) and the key test (nearKey). D supplies the pixel type,
// the threshold type and absDiff; differences are subtracted from the
// threshold one at a time in a fixed order, so that float results repeat bit
// for bit (integer results do not depend on the order).
#pragma once

#include <cstring>

#include "anti_alias.h"

namespace aa {

// Identical pixels: all four channels equal bit for bit (+0.0 and -0.0
// differ, a NaN equals the same NaN).
template <class P>
inline bool bitsEqual(const P& p, const P& q) {
    return std::memcmp(&p, &q, sizeof(P)) == 0;
}

// Transparent: alpha compares equal to 0 (so -0.0 is, a NaN is not).
template <class P>
inline bool transparent(const P& p) {
    return p.a == 0;
}

template <class D>
inline bool edgeTest(const typename D::Pixel& p, const typename D::Pixel& q, typename D::Threshold t,
                     EdgeRule rule) {
    using T = typename D::Threshold;
    const bool pClear = transparent(p);
    const bool qClear = transparent(q);
    if (pClear || qClear) {
        if (rule == opaqueOnly || (pClear && qClear)) return false;
        const auto& o = pClear ? q : p;
        const T sum = ((T(o.g) + T(o.r)) + T(o.b)) + T(o.a);
        return t - sum < 0;
    }
    if (bitsEqual(p, q)) return false;
    T v = t - D::absDiff(p.r, q.r);
    v = v - D::absDiff(p.g, q.g);
    v = v - D::absDiff(p.b, q.b);
    v = v - D::absDiff(p.a, q.a);
    return v < 0;
}

// Near the key: the summed colour distance to the key is at most tk. Alpha
// takes no part; in float a NaN distance counts as near.
template <class D>
inline bool keyTest(const typename D::Pixel& p, const typename D::Pixel& key, typename D::Threshold tk) {
    using T = typename D::Threshold;
    T v = tk - D::absDiff(p.r, key.r);
    v = v - D::absDiff(p.g, key.g);
    v = v - D::absDiff(p.b, key.b);
    return !(v < 0);
}

}  // namespace aa
