// A naive reference of the masked blur drivers, written straight from the
// rules: every window is found and summed directly for every target, nothing
// runs along the line. Slow (window length per sample), for small frames.
// It takes kernels from makeGaussianKernel, which its own tests pin.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "blur/blur_kernel.h"
#include "engine/pixels.h"

namespace blur::test {

template <class P>
struct Image {
    int width = 0, height = 0;
    std::vector<P> pixels;
    P& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    const P& at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

struct Mask {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
    bool marked(int x, int y) const { return bytes[std::size_t(y) * width + x] != 0; }
};

enum class Kind { gaussian, box };

struct NaiveSettings {
    Kind kind = Kind::gaussian;
    bool keepDivision = false;
    double aspect = 0;
    double radii[4] = {1, 1, 1, 1};
    int repeat = 1;
    int centreWeight = 0;
};

template <class P>
auto& channelOf(P& p, int c) {
    return c == 0 ? p.a : c == 1 ? p.r : c == 2 ? p.g : p.b;
}
template <class P>
auto channelOf(const P& p, int c) {
    return c == 0 ? p.a : c == 1 ? p.r : c == 2 ? p.g : p.b;
}

// One channel's filter along one line: n samples on each side counting the
// centre (the box radius R, or the kernel's n).
struct ChannelFilter {
    Kind kind;
    int n;
    BlurKernel kernel;  // Gaussian only
    int centreWeight;   // box only
};

// The count of a pass: the ceiling of its real radius, a radius within a
// hair of a whole number counting as that number.
inline int naiveCount(double r) {
    const double whole = std::round(r);
    if (std::fabs(r - whole) <= 1e-12 * whole) return int(whole);
    return int(std::ceil(r));
}

// Filters a line of samples s with mask m into out (only written targets change).
template <class P>
void naiveLine(const std::vector<P>& s, const std::vector<uint8_t>& m, bool keepDivision, int c,
               const ChannelFilter& f, std::vector<P>& out) {
    constexpr bool isFloat = std::is_floating_point_v<decltype(P::a)>;
    const int L = int(s.size());
    const int h = f.n - 1;
    auto counted = [&](int j) { return m[j] != 0 && (c == 0 || s[j].a != 0); };
    for (int k = 0; k < L; ++k) {
        if (!m[k]) continue;
        int lo = std::max(0, k - h), hi = std::min(L - 1, k + h);
        if (keepDivision) {
            int a = k, b = k;
            while (a > 0 && m[a - 1])
                --a;
            while (b + 1 < L && m[b + 1])
                ++b;
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        }
        int N = 0;
        std::conditional_t<isFloat, double, int64_t> S = isFloat ? -0.0 : 0;
        for (int j = lo; j <= hi; ++j)
            if (counted(j)) {
                ++N;
                S += channelOf(s[j], c);
            }
        if (N == 0) continue;
        const auto sk = channelOf(s[k], c);
        auto& o = channelOf(out[k], c);
        if (f.kind == Kind::box) {
            const int64_t w = f.centreWeight;
            if constexpr (isFloat) {
                o = w == 0 ? float(S / N) : float((double(sk) * double(w) + S) / double(N + w));
            } else {
                o = uint16_t(w == 0 ? (S + N / 2) / N : (w * sk + S + (N + w) / 2) / (N + w));
            }
            continue;
        }
        const int tlo = std::max(k - 99, lo), thi = std::min(k + 99, hi);
        const uint16_t* w = f.kernel.weights.get();
        const int mix = f.kernel.mix;
        uint32_t W = 0;
        if constexpr (isFloat) {
            float V = -0.0f;
            for (int j = k - 1; j >= tlo; --j)
                if (counted(j)) {
                    W += w[k - j];
                    V += (channelOf(s[j], c) * (1.0f / 32768.0f)) * float(w[k - j]);
                }
            for (int j = k; j <= thi; ++j)
                if (counted(j)) {
                    W += w[j - k];
                    V += (channelOf(s[j], c) * (1.0f / 32768.0f)) * float(w[j - k]);
                }
            const float share = float(mix) * (1.0f / 32768.0f);
            const float mean = float(S / N);
            if (mix != 0) {
                const float q = W != 0 ? (32768.0f / float(W)) * V * (1.0f - share) : mean * (1.0f - share);
                o = mean * share + q;
            } else {
                o = W != 0 ? (32768.0f / float(W)) * V : sk;
            }
        } else {
            int64_t V = 0;
            for (int j = tlo; j <= thi; ++j)
                if (counted(j)) {
                    W += w[std::abs(j - k)];
                    V += int64_t(w[std::abs(j - k)]) * channelOf(s[j], c);
                }
            if (mix != 0) {
                const int64_t mean = S / N;
                const int64_t q = W != 0 ? (V / W) * (32768 - mix) : mean * (32768 - mix);
                o = uint16_t((mix * mean + q + 16384) >> 15);
            } else {
                o = W != 0 ? uint16_t((V + W / 2) / W) : sk;
            }
        }
    }
}

// One pass over rows or columns of `from` into `to`.
template <class P>
void naivePass(const Image<P>& from, const Mask& mask, bool rows, bool keepDivision,
               const ChannelFilter (&filters)[4], Image<P>& to) {
    const int lines = rows ? from.height : from.width;
    const int L = rows ? from.width : from.height;
    for (int line = 0; line < lines; ++line) {
        std::vector<P> s(L), out(L);
        std::vector<uint8_t> m(L);
        for (int j = 0; j < L; ++j) {
            const int x = rows ? j : line, y = rows ? line : j;
            s[j] = from.at(x, y);
            m[j] = mask.marked(x, y);
            out[j] = to.at(x, y);
        }
        for (int c = 0; c < 4; ++c)
            naiveLine(s, m, keepDivision, c, filters[c], out);
        for (int j = 0; j < L; ++j)
            to.at(rows ? j : line, rows ? line : j) = out[j];
    }
}

// The whole driver: destination and scratch hold their starting pixels and
// are updated as the real worlds would be.
template <class P>
void naiveBlur(const NaiveSettings& s, const Image<P>& source, const Mask& mask, Image<P>& destination,
               Image<P>& scratch) {
    if (s.repeat <= 0) {
        for (int y = 0; y < source.height; ++y)
            for (int x = 0; x < source.width; ++x)
                if (mask.marked(x, y)) destination.at(x, y) = source.at(x, y);
        return;
    }
    const double f[2] = {s.aspect > 0 ? s.aspect + 1 : 1, s.aspect < 0 ? 1 - s.aspect : 1};
    double r[2][4], root[2][4];
    for (int d = 0; d < 2; ++d)
        for (int c = 0; c < 4; ++c) {
            r[d][c] = f[d] * s.radii[c];
            root[d][c] = s.repeat > 1 ? std::pow(r[d][c], 1.0 / s.repeat) : r[d][c];
        }
    const bool odd = s.repeat % 2 != 0;
    // Pass q reads and writes: q 0 source -> (odd ? scratch : destination), then ping-pong.
    const Image<P>* from = &source;
    Image<P>* to = odd ? &scratch : &destination;
    for (int q = 0; q <= s.repeat; ++q) {
        const bool rows = q % 2 == 0;
        if (q >= 2)
            for (int d = 0; d < 2; ++d)
                for (int c = 0; c < 4; ++c)
                    r[d][c] = std::max(1.0, r[d][c] / root[d][c]);
        ChannelFilter filters[4];
        for (int c = 0; c < 4; ++c) {
            const double rr = r[rows ? 0 : 1][c];
            const int n = naiveCount(rr);
            filters[c] = {s.kind, n,
                          s.kind == Kind::gaussian ? makeGaussianKernel(n, q < 2 ? 0.125 * rr * rr : rr * rr)
                                                   : BlurKernel{},
                          s.centreWeight > 0 ? s.centreWeight : 0};
        }
        if (q == 1) {
            from = to;
            to = odd ? &destination : &scratch;
        } else if (q >= 2) {
            Image<P>* previous = to;
            to = const_cast<Image<P>*>(from);
            from = previous;
        }
        naivePass(*from, mask, rows, s.keepDivision, filters, *to);
    }
}

}  // namespace blur::test
