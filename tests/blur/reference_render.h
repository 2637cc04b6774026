// The pipeline's output built in the test from its steps, pixel by pixel:
// the mask by the key rule, the masked copy smoothed by the anti-aliasing
// engine (called directly) for small radii, the brightness curve, the blur
// driver of "Blur Type" and "Keep Division" (called directly, at 16 bits for
// an 8-bit frame), Extract.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "blur/blur_drivers.h"
#include "engine/anti_alias.h"
#include "framework/render_context.h"
#include "key_rule_reference.h"
#include "test_pixels.h"

namespace blur::test {

// Everything referenceRender decides before it touches a pixel. The radii are already scaled for
// downsampling, and a radius of 1 stands for a channel that asks for no blur.
struct ReferenceSteps {
    bool work = false;
    bool keying = false;
    bool prePass = false;
    double radii[4] = {1, 1, 1, 1};  // alpha, red, green, blue
};

// An unusable scale counts as full resolution, which also keeps the division away from a zero
// denominator.
inline double referenceFactor(const PF_RationalScale& s) {
    return s.num <= 0 || s.den == 0 ? 1.0 : double(s.num) / double(s.den);
}

inline ReferenceSteps referenceSteps(const framework::RenderContext& c, const PF_InData& in) {
    // The smaller of the two factors serves both axes, so a frame reduced only in width still gets
    // its radii reduced.
    const double ds = std::min(referenceFactor(in.downsample_x), referenceFactor(in.downsample_y));
    // Each amount is rounded on its own before the sum. At half resolution a blur amount of 5 and
    // a red amount of 5 become 3 and 3, so the red radius is 7; rounding their sum instead would
    // give 6.
    auto scaled = [ds](double v) { return double(int(v * ds + 0.5)); };
    const double amount = scaled(c.blurAmount), r = scaled(c.amountR), g = scaled(c.amountG),
                 b = scaled(c.amountB);
    // Automatic alpha follows the widest colour channel, using the amounts that are already scaled
    // and rounded.
    const double a = c.autoAlpha ? std::max({r, g, b}) : scaled(c.amountA);
    const double radii[4] = {a + 1 + amount, r + 1 + amount, g + 1 + amount, b + 1 + amount};
    // The smallest radius decides on the pre-pass, so one channel left at 1 turns it off for all
    // four. The cap of 1000 cannot affect that choice, being far above the limit of 15.
    const double smallest = std::min({1000.0, radii[0], radii[1], radii[2], radii[3]});
    ReferenceSteps s;
    bool enabled = false;
    for (const auto& k : c.keys)
        enabled = enabled || k.enable;
    // Mode 3 ignores the keys even when some are enabled.
    s.keying = enabled && c.mode != 3;
    // Keying alone is no work: with zero amounts, no brightness and a mode other than 2, the
    // render is a plain copy of the input.
    s.work =
        c.brightness != 0 || c.mode == 2 || std::any_of(radii, radii + 4, [](double v) { return v > 1; });
    s.prePass = smallest >= 2 && smallest <= 15;
    std::copy(radii, radii + 4, s.radii);
    return s;
}

// The driver a render picks, by depth, "Blur Type" and "Keep Division".
inline BlurDriver referenceDriver(bool floatPixels, int32_t blurType, bool keepDivision) {
    // Only blur type 1 selects the Gaussian; any other value selects the box.
    if (floatPixels) {
        if (blurType == 1) return keepDivision ? runGaussianBlurF32KeepDivision : runGaussianBlurF32;
        return keepDivision ? runBoxBlurF32KeepDivision : runBoxBlurF32;
    }
    if (blurType == 1) return keepDivision ? runGaussianBlur16KeepDivision : runGaussianBlur16;
    return keepDivision ? runBoxBlur16KeepDivision : runBoxBlur16;
}

inline KeyMask keyMaskOf(const std::vector<std::vector<bool>>& marked) {
    const int h = static_cast<int>(marked.size()), w = h ? static_cast<int>(marked[0].size()) : 0;
    KeyMask mask;
    allocateKeyMask(mask, w, h);
    fillKeyMask(mask, 0);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (marked[r][c]) {
                mask.row(r)[c] = 255;
                // The row and column flags must agree with the mask bytes, so a single marked
                // pixel sets both of its flags.
                mask.rowHit[r] = mask.colHit[c] = 1;
            }
    return mask;
}

// The brightness curve of one channel value.
template <class T>
T referenceBrightness(T v, double brightness) {
    // Brightness 50 gives a gain of 4.5 and an offset of 0.0625. An 8-bit value of 40 then becomes
    // 180 + 15.94, rounded to 196.
    const double s = brightness / 100.0, gain = 1 + 7 * s, offset = s * s * s * s;
    if constexpr (std::is_same_v<T, float>) {
        double x = double(v * 32768.0f) + 0.5;
        // Float input is first rounded to one of 32769 levels from 0 to 1, so values above 1 lose
        // their excess before the gain. The negated comparison also sends NaN to 0, where a plain
        // x < 0 would let it reach the integer conversion.
        const int i = !(x >= 0) ? 0 : x >= 32768 ? 32768 : int(x);
        x = (i / 32768.0) * gain + offset;
        return x > 1 ? 1.0f : float(x);
    } else {
        constexpr int top = sizeof(T) == 1 ? 255 : 32768;
        const int i = std::min<int>(v, 32768);
        const double x = i * gain + offset * top;
        return x > top ? T(top) : T(int(x + 0.5));
    }
}

inline std::vector<std::vector<bool>> referenceMask(const framework::RenderContext& c, bool keying,
                                                    const auto& pixelAt, int w, int h) {
    std::vector<std::vector<bool>> marked(h, std::vector<bool>(w, true));
    // Without keying every pixel is marked and invert has no effect.
    if (!keying) return marked;
    KeyList keys;
    for (const auto& k : c.keys) {
        if (k.enable)
            keys.push_back(keyOf(k.color.red, k.color.green, k.color.blue, int(k.range / 100 * 27904)));
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            marked[y][x] = referenceMarked(pixelAt(x, y), keys) != (c.invert != 0);
    return marked;
}

// prePassFails: the engine's failure is simulated (the render then goes on
// from the unsmoothed masked copy).
template <class P>
testhost::World referenceRender(const framework::RenderContext& c, PF_InData& in,
                                const testhost::World& input, bool prePassFails = false) {
    const ReferenceSteps steps = referenceSteps(c, in);
    if (!steps.work) return input.clone();
    const int w = input.width(), h = input.height();
    // The mask is taken from the untouched input. Smoothing and brightness change colours, so
    // keying on a later stage would mark other pixels.
    const auto marked = referenceMask(
        c, steps.keying, [&](int x, int y) { return input.at<P>(x, y); }, w, h);

    testhost::World current = input.clone();
    if (steps.prePass) {
        testhost::World a = input.clone();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!marked[y][x]) a.at<P>(x, y) = P{};
        testhost::World b(w, h, depthOf<P>());
        const AntiAliasParams params{.settings = {10, 70, 0, 0, 255, 255, 255, 0, 0, 0},
                                     .inData = &in,
                                     .pixelFormat = static_cast<uint32_t>(input.format()),
                                     .inputWorld = a.get(),
                                     .outputWorld = b.get(),
                                     .edgeRule = opaqueOnly};
        // On failure the fallback is the masked copy, not the input: its unmarked pixels stay
        // cleared in all channels.
        const bool smoothed = !prePassFails && renderAntiAlias(params) == PF_Err_NONE;
        current = smoothed ? std::move(b) : std::move(a);
    }
    // The curve runs over unmarked pixels too and leaves alpha alone. A pixel cleared for the
    // pre-pass does not stay black: at brightness 50 its 8-bit colours rise from 0 to 16.
    if (c.brightness != 0) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                P& p = current.at<P>(x, y);
                p = P{p.a, referenceBrightness(p.r, c.brightness), referenceBrightness(p.g, c.brightness),
                      referenceBrightness(p.b, c.brightness)};
            }
    }
    // The blur, on worlds prepared as the driver needs them: the latest result
    // at every marked pixel of source, destination and scratch.
    const KeyMask mask = keyMaskOf(marked);
    const PF_Rect rect{0, 0, w, h};
    // Without keying the keep-division driver is used whatever the setting says.
    const bool keep = steps.keying ? c.keepDivision != 0 : true;
    const BlurDriver driver = referenceDriver(sizeof(P) == 16, c.blurType, keep);
    testhost::World out = input.clone();
    if constexpr (sizeof(P) == 4) {
        testhost::World x(w, h, 16);
        // Full scale is 32768, not 65535. The pair returns every end value exactly: 255 goes to
        // 32768 and back to 255, and 1 goes to 129 and back to 1.
        auto up = [](uint8_t v) { return uint16_t((v * 32768u + 128u) / 255u); };
        auto down = [](uint16_t v) { return uint8_t((v * 255u + 0x4000u) >> 15); };
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) {
                const P& p = current.at<P>(px, py);
                x.at<aa::Pixel16>(px, py) = {up(p.a), up(p.r), up(p.g), up(p.b)};
            }
        testhost::World y = x.clone(), z = x.clone();
        // A driver error is returned as a world of 0 by 0 pixels, which no real frame matches.
        if (driver(y.get(), &in, -1, x.get(), z.get(), &rect, &mask, c.blurAspect, steps.radii, c.repeatNum,
                   0, nullptr) != PF_Err_NONE)
            return testhost::World(0, 0, 8);
        // Only marked pixels are converted back, so the others keep the input's own bytes rather
        // than the cleared or brightened ones.
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px)
                if (marked[py][px]) {
                    const aa::Pixel16& q = y.at<aa::Pixel16>(px, py);
                    out.at<P>(px, py) = {down(q.a), down(q.r), down(q.g), down(q.b)};
                }
    } else {
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px)
                if (marked[py][px]) out.at<P>(px, py) = current.at<P>(px, py);
        testhost::World scratch = current.clone();
        if (driver(out.get(), &in, -1, current.get(), scratch.get(), &rect, &mask, c.blurAspect, steps.radii,
                   c.repeatNum, 0, nullptr) != PF_Err_NONE)
            return testhost::World(0, 0, 8);
    }
    // Mode 2 extracts the marked area by clearing alpha elsewhere; the colours there remain. It
    // runs last, so the blur never sees the cleared alpha.
    if (c.mode == 2) {
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px)
                if (!marked[py][px]) out.at<P>(px, py).a = 0;
    }
    return out;
}

// True when no channel holds the bytes of the host's uncleared fill (16-bit
// and float frames, where no real value looks like it).
template <class P>
bool holdsFill(const testhost::World& world, uint8_t fill) {
    // Any byte can be a real 8-bit channel value, so a match would prove nothing at that depth.
    if constexpr (sizeof(P) == 4) return false;
    using Ch = ChannelOf<P>;
    Ch pattern;
    std::memset(&pattern, fill, sizeof pattern);
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x) {
            const P& p = world.at<P>(x, y);
            // Bytes are compared instead of values because a repeated fill byte can form a float
            // NaN, which is unequal even to itself.
            for (const Ch* ch : {&p.a, &p.r, &p.g, &p.b})
                if (std::memcmp(ch, &pattern, sizeof pattern) == 0) return true;
        }
    return false;
}

}  // namespace blur::test
