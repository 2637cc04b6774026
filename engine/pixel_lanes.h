// Four pixels side by side in SSE2 registers, one lane each: every channel of
// four consecutive pixels in one register (8- and 16-bit channels widened to
// 32-bit ints, float channels as they are). The lane forms of the edge test
// and the key test below are written once over the lane type and perform, in
// every lane, the operations of pixel_tests.h in the same order, so that each
// lane gives the scalar result bit for bit.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <type_traits>

#include "anti_alias.h"
#include "pixels.h"

namespace aa::lanes {

// The channels of four pixels, lane k for pixel k.
struct IntQuad {
    using V = __m128i;
    V a, r, g, b;
};
struct FloatQuad {
    using V = __m128;
    V a, r, g, b;
};

// Lane operations on four 32-bit ints.
inline __m128i sub(__m128i x, __m128i y) {
    return _mm_sub_epi32(x, y);
}
inline __m128i add(__m128i x, __m128i y) {
    return _mm_add_epi32(x, y);
}
inline __m128i absDiff(__m128i x, __m128i y) {
    const __m128i d = _mm_sub_epi32(x, y);
    const __m128i sign = _mm_srai_epi32(d, 31);
    return _mm_sub_epi32(_mm_xor_si128(d, sign), sign);
}
inline __m128i belowZero(__m128i v) {
    return _mm_cmplt_epi32(v, _mm_setzero_si128());
}
inline __m128i isZero(__m128i v) {
    return _mm_cmpeq_epi32(v, _mm_setzero_si128());
}
inline __m128i sameBits(__m128i x, __m128i y) {
    return _mm_cmpeq_epi32(x, y);
}
inline __m128i select(__m128i mask, __m128i x, __m128i y) {
    return _mm_or_si128(_mm_and_si128(mask, x), _mm_andnot_si128(mask, y));
}
inline __m128i broadcast(int v) {
    return _mm_set1_epi32(v);
}

// Lane operations on four floats; masks are returned as int lanes.
inline __m128 sub(__m128 x, __m128 y) {
    return _mm_sub_ps(x, y);
}
inline __m128 add(__m128 x, __m128 y) {
    return _mm_add_ps(x, y);
}
// d = x - y, then -d where d < 0, as DepthF32::absDiff.
inline __m128 absDiff(__m128 x, __m128 y) {
    const __m128 d = _mm_sub_ps(x, y);
    const __m128 negative = _mm_cmplt_ps(d, _mm_setzero_ps());
    return _mm_xor_ps(d, _mm_and_ps(negative, _mm_set1_ps(-0.0f)));
}
inline __m128i belowZero(__m128 v) {
    return _mm_castps_si128(_mm_cmplt_ps(v, _mm_setzero_ps()));
}
inline __m128i isZero(__m128 v) {
    return _mm_castps_si128(_mm_cmpeq_ps(v, _mm_setzero_ps()));
}
inline __m128i sameBits(__m128 x, __m128 y) {
    return _mm_cmpeq_epi32(_mm_castps_si128(x), _mm_castps_si128(y));
}
inline __m128 select(__m128i mask, __m128 x, __m128 y) {
    const __m128 m = _mm_castsi128_ps(mask);
    return _mm_or_ps(_mm_and_ps(m, x), _mm_andnot_ps(m, y));
}
inline __m128 broadcast(float v) {
    return _mm_set1_ps(v);
}

// One bit per lane, lane k in bit k.
inline unsigned laneBits(__m128i mask) {
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(mask)));
}

// Loads of four consecutive pixels (unaligned).
[[gnu::always_inline]] inline IntQuad load4(const Pixel8* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i low = _mm_set1_epi32(0xFF);
    return {_mm_and_si128(v, low), _mm_and_si128(_mm_srli_epi32(v, 8), low),
            _mm_and_si128(_mm_srli_epi32(v, 16), low), _mm_srli_epi32(v, 24)};
}
[[gnu::always_inline]] inline IntQuad load4(const Pixel16* p) {
    const __m128 v0 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    const __m128 v1 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2)));
    const __m128i ar = _mm_castps_si128(_mm_shuffle_ps(v0, v1, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i gb = _mm_castps_si128(_mm_shuffle_ps(v0, v1, _MM_SHUFFLE(3, 1, 3, 1)));
    const __m128i low = _mm_set1_epi32(0xFFFF);
    return {_mm_and_si128(ar, low), _mm_srli_epi32(ar, 16), _mm_and_si128(gb, low), _mm_srli_epi32(gb, 16)};
}
[[gnu::always_inline]] inline FloatQuad load4(const PixelF32* p) {
    __m128 a = _mm_loadu_ps(&p[0].a), r = _mm_loadu_ps(&p[1].a), g = _mm_loadu_ps(&p[2].a),
           b = _mm_loadu_ps(&p[3].a);
    _MM_TRANSPOSE4_PS(a, r, g, b);
    return {a, r, g, b};
}

// One pixel in every lane (the key colour).
template <class P>
inline auto broadcastPixel(const P& p) {
    using Q = decltype(load4(static_cast<const P*>(nullptr)));
    using C = std::conditional_t<std::is_same_v<Q, FloatQuad>, float, int>;
    return Q{broadcast(C(p.a)), broadcast(C(p.r)), broadcast(C(p.g)), broadcast(C(p.b))};
}

// Stores the four pixels at src into dst, alpha 0 in each pixel whose lane of
// `clear` is set (+0.0 in float) and every other channel as it is.
inline void store4ClearingAlpha(Pixel8* dst, const Pixel8* src, __m128i clear) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i alpha = _mm_and_si128(clear, _mm_set1_epi32(0xFF));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_andnot_si128(alpha, v));
}
inline void store4ClearingAlpha(Pixel16* dst, const Pixel16* src, __m128i clear) {
    const __m128i alphaLane = _mm_set1_epi64x(0xFFFF);
    const __m128i clear01 = _mm_and_si128(_mm_unpacklo_epi32(clear, clear), alphaLane);
    const __m128i clear23 = _mm_and_si128(_mm_unpackhi_epi32(clear, clear), alphaLane);
    const __m128i v01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i v23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_andnot_si128(clear01, v01));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2), _mm_andnot_si128(clear23, v23));
}
inline void store4ClearingAlpha(PixelF32* dst, const PixelF32* src, __m128i clear) {
    const __m128i alphaLane = _mm_set_epi32(0, 0, 0, -1);
    const __m128i c[4] = {
        _mm_shuffle_epi32(clear, _MM_SHUFFLE(0, 0, 0, 0)), _mm_shuffle_epi32(clear, _MM_SHUFFLE(1, 1, 1, 1)),
        _mm_shuffle_epi32(clear, _MM_SHUFFLE(2, 2, 2, 2)), _mm_shuffle_epi32(clear, _MM_SHUFFLE(3, 3, 3, 3))};
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k),
                         _mm_andnot_si128(_mm_and_si128(c[k], alphaLane), v));
    }
}

// The lane form of edgeTest: pixelsDiffer(p[k], q[k]) in lane k. Two parts
// are skipped where they cannot change a lane: the transparent case when no
// lane holds a transparent pixel, and the identity veto when t is not below
// 0 (identical pixels then leave v at t, or NaN, never below 0).
template <class Q, class T>
[[gnu::always_inline]] inline __m128i edgeTest(const Q& p, const Q& q, T t, EdgeRule rule) {
    using V = typename Q::V;
    const V tv = broadcast(t);

    // Both visible: the summed differences, unless the pixels are identical.
    V v = sub(tv, absDiff(p.r, q.r));
    v = sub(v, absDiff(p.g, q.g));
    v = sub(v, absDiff(p.b, q.b));
    v = sub(v, absDiff(p.a, q.a));
    __m128i edge = belowZero(v);
    if (t < 0) {
        const __m128i identical = _mm_and_si128(_mm_and_si128(sameBits(p.a, q.a), sameBits(p.r, q.r)),
                                                _mm_and_si128(sameBits(p.g, q.g), sameBits(p.b, q.b)));
        edge = _mm_andnot_si128(identical, edge);
    }

    // One of them transparent: the other's channel sum against the threshold.
    const __m128i pClear = isZero(p.a);
    const __m128i qClear = isZero(q.a);
    const __m128i anyClear = _mm_or_si128(pClear, qClear);
    if (laneBits(anyClear) == 0) return edge;
    __m128i clearEdge = _mm_setzero_si128();
    if (rule != opaqueOnly) {
        const Q o{select(pClear, q.a, p.a), select(pClear, q.r, p.r), select(pClear, q.g, p.g),
                  select(pClear, q.b, p.b)};
        const V sum = add(add(add(o.g, o.r), o.b), o.a);
        clearEdge = _mm_andnot_si128(_mm_and_si128(pClear, qClear), belowZero(sub(tv, sum)));
    }
    return select(anyClear, clearEdge, edge);
}

// The lane form of keyTest: nearKey(p[k]) in lane k. key holds the key colour
// broadcast to every lane.
template <class Q, class T>
[[gnu::always_inline]] inline __m128i keyTest(const Q& p, const Q& key, T tk) {
    typename Q::V v = sub(broadcast(tk), absDiff(p.r, key.r));
    v = sub(v, absDiff(p.g, key.g));
    v = sub(v, absDiff(p.b, key.b));
    return _mm_xor_si128(belowZero(v), _mm_set1_epi32(-1));
}

}  // namespace aa::lanes
