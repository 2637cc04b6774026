// The weighted sums of the Gaussian filter for a run of positions, kChunk at
// a time with the sums in SSE2 registers. Position i sums the taps
// j = i - reach .. i + reach of x with weight w[|j - i|]; the caller's buffers
// hold valid (uncounted: zero) samples from x[-reach] to
// x[n + reach + kChunk - 2], and out has room for n rounded up to kChunk.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace blur {

inline constexpr int kWeightedChunk = 16;

// Float: out[i] = -0.0 + x[i-1] w[1] + x[i-2] w[2] + ... + x[i-reach] w[reach]
//                 + x[i] w[0] + x[i+1] w[1] + ... + x[i+reach] w[reach],
// added in exactly this order in every lane (uncounted samples are -0.0 and
// add nothing).
inline void weightedSumsF32(const float* x, int n, const float* w, int reach, float* out) {
    for (int i0 = 0; i0 < n; i0 += kWeightedChunk) {
        const float* p = x + i0;
        __m128 v0 = _mm_set1_ps(-0.0f), v1 = v0, v2 = v0, v3 = v0;
        for (int d = 1; d <= reach; ++d) {
            const __m128 wd = _mm_set1_ps(w[d]);
            const float* q = p - d;
            v0 = _mm_add_ps(v0, _mm_mul_ps(_mm_loadu_ps(q), wd));
            v1 = _mm_add_ps(v1, _mm_mul_ps(_mm_loadu_ps(q + 4), wd));
            v2 = _mm_add_ps(v2, _mm_mul_ps(_mm_loadu_ps(q + 8), wd));
            v3 = _mm_add_ps(v3, _mm_mul_ps(_mm_loadu_ps(q + 12), wd));
        }
        for (int d = 0; d <= reach; ++d) {
            const __m128 wd = _mm_set1_ps(w[d]);
            const float* q = p + d;
            v0 = _mm_add_ps(v0, _mm_mul_ps(_mm_loadu_ps(q), wd));
            v1 = _mm_add_ps(v1, _mm_mul_ps(_mm_loadu_ps(q + 4), wd));
            v2 = _mm_add_ps(v2, _mm_mul_ps(_mm_loadu_ps(q + 8), wd));
            v3 = _mm_add_ps(v3, _mm_mul_ps(_mm_loadu_ps(q + 12), wd));
        }
        _mm_storeu_ps(out + i0, v0);
        _mm_storeu_ps(out + i0 + 4, v1);
        _mm_storeu_ps(out + i0 + 8, v2);
        _mm_storeu_ps(out + i0 + 12, v3);
    }
}

namespace detail {

// out[i] = sum of w[|j - i|] * x[j] over the window, two products at a time
// in one signed 16-bit multiply-add. With `offset` the samples are taken as
// x - 32768 (so that 0 .. 65535 fit) and 32768 times the weights of all taps
// is added back; without it they must lie below 32768.
template <bool offset>
inline void pairedSums(const uint16_t* x, int n, const uint16_t* w, int reach, uint32_t* out) {
    uint32_t allTaps = w[0];
    for (int d = 1; d <= reach; ++d)
        allTaps += 2u * w[d];
    const __m128i flip = _mm_set1_epi16(offset ? int16_t(0x8000) : int16_t(0));
    const __m128i centre = _mm_set1_epi32(int32_t(w[0]));  // pairs (w[0], 0)
    const __m128i back = _mm_set1_epi32(offset ? int32_t(32768u * allTaps) : 0);
    const __m128i zero = _mm_setzero_si128();
    auto load = [&](const uint16_t* p) {
        return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), flip);
    };
    for (int i0 = 0; i0 < n; i0 += kWeightedChunk) {
        const uint16_t* p = x + i0;
        const __m128i c0 = load(p), c1 = load(p + 8);
        __m128i v0 = _mm_madd_epi16(_mm_unpacklo_epi16(c0, zero), centre);
        __m128i v1 = _mm_madd_epi16(_mm_unpackhi_epi16(c0, zero), centre);
        __m128i v2 = _mm_madd_epi16(_mm_unpacklo_epi16(c1, zero), centre);
        __m128i v3 = _mm_madd_epi16(_mm_unpackhi_epi16(c1, zero), centre);
        for (int d = 1; d <= reach; ++d) {
            const __m128i wd = _mm_set1_epi16(int16_t(w[d]));
            const __m128i l0 = load(p - d), r0 = load(p + d), l1 = load(p + 8 - d), r1 = load(p + 8 + d);
            v0 = _mm_add_epi32(v0, _mm_madd_epi16(_mm_unpacklo_epi16(l0, r0), wd));
            v1 = _mm_add_epi32(v1, _mm_madd_epi16(_mm_unpackhi_epi16(l0, r0), wd));
            v2 = _mm_add_epi32(v2, _mm_madd_epi16(_mm_unpacklo_epi16(l1, r1), wd));
            v3 = _mm_add_epi32(v3, _mm_madd_epi16(_mm_unpackhi_epi16(l1, r1), wd));
        }
        __m128i* o = reinterpret_cast<__m128i*>(out + i0);
        _mm_storeu_si128(o, _mm_add_epi32(v0, back));
        _mm_storeu_si128(o + 1, _mm_add_epi32(v1, back));
        _mm_storeu_si128(o + 2, _mm_add_epi32(v2, back));
        _mm_storeu_si128(o + 3, _mm_add_epi32(v3, back));
    }
}

}  // namespace detail

// Integers: out[i] = sum of w[|j - i|] * x[j], exact in 32 bits while the
// weights of the window total at most 32768 and every weight is below 32768
// (reach >= 1 with a kernel's weights).
inline void weightedSums16(const uint16_t* x, int n, const uint16_t* w, int reach, uint32_t* out) {
    detail::pairedSums<true>(x, n, w, reach, out);
}

// W of the positions whose samples do not all count: the weights of the
// counted taps (counted is 0 or 1), at most 32768 (reach >= 1).
inline void weightTotals(const uint16_t* counted, int n, const uint16_t* w, int reach, uint32_t* out) {
    detail::pairedSums<false>(counted, n, w, reach, out);
}

// out[0..3] := the four quotients (two in each of low and high, each in
// 0 .. 65535) truncated to integers.
inline void storeQuotients16(__m128d low, __m128d high, uint16_t* out) {
    const __m128i q = _mm_unpacklo_epi64(_mm_cvttpd_epi32(low), _mm_cvttpd_epi32(high));
    // Shifted into the signed range to pack without saturating.
    const __m128i bias = _mm_set1_epi32(32768);
    const __m128i packed = _mm_packs_epi32(_mm_sub_epi32(q, bias), _mm_sub_epi32(q, bias));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_xor_si128(packed, _mm_set1_epi16(int16_t(0x8000))));
}

// The weighted means of four targets from their weight totals W (at most
// 32768) and weighted sums V; returns the lanes whose W is 0 as bits 0..3
// (their out is left undefined). 16-bit: floor((V + W / 2) / W), in double,
// which is exact while V + W / 2 < 2^31 (V is at most 65535 W). Float:
// (32768 / float(W)) * V.
inline int weightedMeans4(const uint32_t* W, const uint32_t* V, uint16_t* out) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(W));
    const __m128i zero = _mm_cmpeq_epi32(w, _mm_setzero_si128());
    const __m128i a =
        _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(V)), _mm_srli_epi32(w, 1));
    const __m128i d = _mm_or_si128(w, _mm_and_si128(zero, _mm_set1_epi32(1)));  // no division by 0
    const __m128d low = _mm_div_pd(_mm_cvtepi32_pd(a), _mm_cvtepi32_pd(d));
    const __m128d high =
        _mm_div_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(a, 0xEE)), _mm_cvtepi32_pd(_mm_shuffle_epi32(d, 0xEE)));
    storeQuotients16(low, high, out);
    return _mm_movemask_ps(_mm_castsi128_ps(zero));
}

inline int weightedMeans4(const uint32_t* W, const float* V, float* out) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(W));
    const __m128i zero = _mm_cmpeq_epi32(w, _mm_setzero_si128());
    const __m128i d = _mm_or_si128(w, _mm_and_si128(zero, _mm_set1_epi32(1)));  // no division by 0
    const __m128 scale = _mm_div_ps(_mm_set1_ps(32768.0f), _mm_cvtepi32_ps(d));
    _mm_storeu_ps(out, _mm_mul_ps(scale, _mm_loadu_ps(V)));
    return _mm_movemask_ps(_mm_castsi128_ps(zero));
}

}  // namespace blur
