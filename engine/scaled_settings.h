// The settings of one kernel call: clamped to what the arithmetic can take,
// then scaled to the pixel depth by the depth trait's own conversions.
#pragma once

#include <algorithm>
#include <cstdint>

#include "anti_alias.h"
#include "depth_traits.h"

namespace aa {

// A user-edited INI delivers any int. The integer depths keep a threshold's
// sign (a negative key threshold keys nothing in mode B and everything in
// mode C) and hold it within +-2^23 8-bit units, so that the 16-bit scaling
// (x 32768 / 255) and every sum of channel differences fit in 32 bits; that is
// far beyond any integer channel sum, so no result changes. Float channels are
// unbounded, so the float depth takes the whole int.
inline constexpr int32_t kThresholdLimit = 1 << 23;

inline int32_t clampIntegerThreshold(int32_t v) {
    return std::clamp(v, -kThresholdLimit, kThresholdLimit);
}

struct ClampedSettings {
    int32_t colorThreshold;     // as given: each depth's scaleThreshold bounds it
    int32_t softness;           // 0..100
    int32_t bias;               // -100..100
    int32_t keyR, keyG, keyB;   // low bytes
    int32_t colorkeyThreshold;  // as given
};

inline ClampedSettings clampSettings(const AntiAliasSettings& s) {
    return {
        s.colorThreshold,
        std::clamp(s.softness, 0, 100),
        std::clamp(s.bias, -100, 100),
        s.keycolorR & 0xFF,
        s.keycolorG & 0xFF,
        s.keycolorB & 0xFF,
        s.colorkeyThreshold,
    };
}

// D provides scaleThreshold(int), scaleKeyChannel(int byte),
// isolatedWeightFor(softness) and cornerWeightFor(softness).
template <class D>
KernelSettings<D> scaleSettings(const AntiAliasSettings& settings, EdgeRule rule) {
    const ClampedSettings c = clampSettings(settings);
    KernelSettings<D> s{};
    s.edgeThreshold = D::scaleThreshold(c.colorThreshold);
    s.keyColour.a = 0;  // never read
    s.keyColour.r = D::scaleKeyChannel(c.keyR);
    s.keyColour.g = D::scaleKeyChannel(c.keyG);
    s.keyColour.b = D::scaleKeyChannel(c.keyB);
    s.keyThreshold = D::scaleThreshold(c.colorkeyThreshold);
    s.isolatedWeight = D::isolatedWeightFor(c.softness);
    s.cornerWeight = D::cornerWeightFor(c.softness);
    s.stairBias = c.bias / 3;
    s.softness = c.softness;
    s.bias = c.bias;
    s.edgeRule = rule;
    return s;
}

}  // namespace aa
