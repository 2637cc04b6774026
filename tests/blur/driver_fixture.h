// What the driver tests share: random frames and masks as plain images, the
// worlds and key mask made from them, and one call of a driver through the
// stand-in host.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "blur/blur_drivers.h"
#include "blur/key_mask.h"
#include "blur/render_progress.h"
#include "host.h"
#include "naive_blur.h"
#include "world.h"

namespace blur::test {

template <class P>
constexpr int depthOf() {
    return std::is_same_v<P, aa::PixelF32> ? 32 : 16;
}

// Channel values: 16-bit 0..32768, float 0..1 with all mantissa bits used.
template <class P>
auto randomChannel(std::mt19937& rng) {
    if constexpr (std::is_same_v<P, aa::PixelF32>) {
        return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng);
    } else {
        return uint16_t(std::uniform_int_distribution<int>(0, 32768)(rng));
    }
}

// Random pixels; about one in `holeEvery` has alpha 0 (0: none).
template <class P>
Image<P> randomImage(int w, int h, uint32_t seed, int holeEvery = 5) {
    std::mt19937 rng(seed);
    Image<P> img{w, h, std::vector<P>(std::size_t(w) * h)};
    for (P& p : img.pixels) {
        p = {randomChannel<P>(rng), randomChannel<P>(rng), randomChannel<P>(rng), randomChannel<P>(rng)};
        if (holeEvery > 0 && rng() % holeEvery == 0) p.a = 0;
    }
    return img;
}

// Random mask: runs of marked and unmarked pixels, about `markedPercent` marked.
inline Mask randomMask(int w, int h, uint32_t seed, int markedPercent = 80) {
    std::mt19937 rng(seed);
    Mask m{w, h, std::vector<uint8_t>(std::size_t(w) * h)};
    bool marked = true;
    for (auto& b : m.bytes) {
        if (int(rng() % 100) < (marked ? 100 - markedPercent : markedPercent) / 4 + 1) marked = !marked;
        b = marked ? 255 : 0;
    }
    return m;
}

inline Mask fullMask(int w, int h) {
    return Mask{w, h, std::vector<uint8_t>(std::size_t(w) * h, 255)};
}

inline KeyMask keyMaskOf(const Mask& m) {
    KeyMask k;
    allocateKeyMask(k, m.width, m.height);
    fillKeyMask(k, 0);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.marked(x, y)) {
                k.row(y)[x] = 255;
                k.rowHit[y] = 1;
                k.colHit[x] = 1;
            }
    return k;
}

template <class P>
testhost::World worldOf(const Image<P>& img) {
    testhost::World w(img.width, img.height, depthOf<P>());
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            w.at<P>(x, y) = img.at(x, y);
    return w;
}

template <class P>
Image<P> imageOf(const testhost::World& w) {
    Image<P> img{w.width(), w.height(), std::vector<P>(std::size_t(w.width()) * w.height())};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.at(x, y) = w.at<P>(x, y);
    return img;
}

// The driver of a kind, depth and window rule.
template <class P>
BlurDriver driverFor(Kind kind, bool keepDivision) {
    constexpr bool f32 = std::is_same_v<P, aa::PixelF32>;
    if (kind == Kind::gaussian) {
        if (f32) return keepDivision ? &runGaussianBlurF32KeepDivision : &runGaussianBlurF32;
        return keepDivision ? &runGaussianBlur16KeepDivision : &runGaussianBlur16;
    }
    if (f32) return keepDivision ? &runBoxBlurF32KeepDivision : &runBoxBlurF32;
    return keepDivision ? &runBoxBlur16KeepDivision : &runBoxBlur16;
}

// Destination and scratch start as the pipeline leaves them: the source's
// pixels (here everywhere; unmarked pixels are never read or written).
template <class P>
struct DriverRun {
    PF_Err err = PF_Err_NONE;
    Image<P> destination, scratch;
};

template <class P>
DriverRun<P> runDriver(testhost::Host& host, const NaiveSettings& s, const Image<P>& source, const Mask& mask,
                       RenderProgress* progress = nullptr) {
    testhost::World src = worldOf(source), dst = worldOf(source), scr = worldOf(source);
    const KeyMask keyMask = keyMaskOf(mask);
    PF_InData inData = host.makeInData();
    const PF_Rect rect{0, 0, source.width, source.height};
    DriverRun<P> run;
    run.err = driverFor<P>(s.kind, s.keepDivision)(dst.get(), &inData, PF_Iterations_ONCE_PER_PROCESSOR,
                                                   src.get(), scr.get(), &rect, &keyMask, s.aspect, s.radii,
                                                   s.repeat, s.centreWeight, progress);
    run.destination = imageOf<P>(dst);
    run.scratch = imageOf<P>(scr);
    return run;
}

// What the naive reference leaves in destination and scratch.
template <class P>
DriverRun<P> runNaive(const NaiveSettings& s, const Image<P>& source, const Mask& mask) {
    DriverRun<P> run{PF_Err_NONE, source, source};
    naiveBlur(s, source, mask, run.destination, run.scratch);
    return run;
}

// Distance in units in the last place between two floats of the same sign
// (different signs: the sum of both distances from zero).
inline int64_t ulpDistance(float a, float b) {
    int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    if (ia < 0) ia = INT32_MIN - ia;
    if (ib < 0) ib = INT32_MIN - ib;
    return ia > ib ? int64_t(ia) - ib : int64_t(ib) - ia;
}

// The largest difference of two images in any channel: 16-bit values, or
// float ulps.
template <class P>
int64_t worstDifference(const Image<P>& got, const Image<P>& want) {
    int64_t worst = 0;
    for (std::size_t i = 0; i < got.pixels.size(); ++i)
        for (int c = 0; c < 4; ++c) {
            const auto a = channelOf(got.pixels[i], c), b = channelOf(want.pixels[i], c);
            int64_t d;
            if constexpr (std::is_same_v<P, aa::PixelF32>) {
                d = ulpDistance(a, b);
            } else {
                d = a > b ? a - b : b - a;
            }
            worst = std::max(worst, d);
        }
    return worst;
}

template <class P>
bool samePixels(const Image<P>& a, const Image<P>& b) {
    return a.pixels.size() == b.pixels.size() &&
           std::memcmp(a.pixels.data(), b.pixels.data(), a.pixels.size() * sizeof(P)) == 0;
}

}  // namespace blur::test
