// Whole float frames with IEEE values: signed zeros, NaN and channels outside
// 0..1 go through every stage as they are, under the comparison rules of the
// float kernels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "depth_f32.h"
#include "guarded_world.h"
#include "kernel_frame.h"
#include "key_mode.h"
#include "memory_env.h"

namespace aa::test {
namespace {

using PF = PixelF32;
using World = GuardedWorld<PF>;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

template <class K>
void smooth(World& in, World& out, const AntiAliasSettings& s) {
    MemoryEnv env;
    NoTrace trace;
    ASSERT_EQ((runKernelFrame<DepthF32, K>(in.cview(), out.view(), s, withTransparent, env, trace)),
              PF_Err_NONE);
}

AntiAliasSettings settings(int softness, int keyR = 0, int keyG = 0, int keyB = 0) {
    AntiAliasSettings s = AntiAliasSettings::builtIn();
    s.colorThreshold = 10;
    s.softness = softness;
    s.bias = 0;
    s.keycolorR = keyR;
    s.keycolorG = keyG;
    s.keycolorB = keyB;
    s.colorkeyThreshold = 10;
    return s;
}

bool finite(const PF& p) {
    return std::isfinite(p.a) && std::isfinite(p.r) && std::isfinite(p.g) && std::isfinite(p.b);
}

TEST(FloatFrame, MinusZeroAlphaIsTransparentButNotIdentical) {
    // Transparent pixels of two colours, half with alpha +0.0 and half -0.0:
    // no edge anywhere, so the frame comes out bit for bit, -0.0 included.
    World in(24, 16), out(24, 16);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x)
            in.at(x, y) = x < 12 ? PF{0.0f, 0.2f, 0.4f, 0.6f} : PF{-0.0f, 0.9f, 0.1f, 0.0f};
    smooth<KeyOff>(in, out, settings(100));
    EXPECT_EQ(out.pixelBytes(), in.pixelBytes());

    // The keyed copy tests a -0.0 pixel anew after a +0.0 one (they are not
    // identical): keyed pixels get +0.0, pixels it leaves keep their -0.0.
    World row(6, 1), keyedOn(6, 1), keyedInverted(6, 1);
    for (int x = 0; x < 6; ++x)
        row.at(x, 0) = x % 2 ? PF{-0.0f, 0.9f, 0.1f, 0.0f} : PF{0.0f, 0.9f, 0.1f, 0.0f};
    AntiAliasSettings s = settings(0, 230, 25, 0);  // within TK of the pixels' colour
    smooth<KeyInverted>(row, keyedInverted, s);
    smooth<KeyOn>(row, keyedOn, s);
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(std::signbit(keyedInverted.at(x, 0).a), x % 2 == 1) << x;  // not keyed: as it was
        EXPECT_FALSE(std::signbit(keyedOn.at(x, 0).a)) << x;                 // keyed: +0.0
    }
}

TEST(FloatFrame, NaNPixelsDifferFromNoPixelAndAreKeyedOnlyInModeB) {
    const PF grey{1.0f, 0.5f, 0.5f, 0.5f};
    World in(16, 12), out(16, 12);
    in.fill(grey);
    in.at(7, 5) = PF{1.0f, kNaN, 0.5f, 0.5f};  // visible, NaN red
    in.at(3, 3) = PF{kNaN, 0.5f, 0.5f, 0.5f};  // NaN alpha: not transparent
    // Without key both are no edge to anything: the frame is unchanged.
    smooth<KeyOff>(in, out, settings(100));
    EXPECT_EQ(out.pixelBytes(), in.pixelBytes());
    // Mode C keys the far pixels; a NaN distance is not far, nor is grey to a
    // grey key: nothing is keyed and nothing changes.
    World inverted(16, 12);
    smooth<KeyInverted>(in, inverted, settings(100, 128, 128, 128));
    EXPECT_EQ(inverted.pixelBytes(), in.pixelBytes());
    // Mode B with a black key keys the NaN-red pixel alone: it becomes a
    // transparent hole, averaged with its neighbours (q = 0.25: alpha 0.5),
    // its own red staying NaN. Nothing else changes: the hole's keyed reads
    // would lend alpha 0, which lends no colour.
    World keyed(16, 12);
    smooth<KeyOn>(in, keyed, settings(100));
    const PF hole = keyed.at(7, 5);
    EXPECT_EQ(hole.a, 0.5f);
    EXPECT_TRUE(std::isnan(hole.r));
    EXPECT_EQ(hole.g, 0.5f);
    EXPECT_EQ(hole.b, 0.5f);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            if (x != 7 || y != 5) {
                EXPECT_TRUE(bitsEqual(keyed.at(x, y), in.at(x, y))) << x << "," << y;
            }
}

TEST(FloatFrame, ChannelsOutsideZeroToOnePassThroughUnclamped) {
    const PF back{1.0f, -0.5f, 2.0f, 0.25f};
    const PF disc{1.0f, 3.0f, -1.0f, 0.25f};
    World in(40, 40), out(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            in.at(x, y) = (x - 20) * (x - 20) + (y - 19) * (y - 19) <= 81 ? disc : back;
    smooth<KeyOff>(in, out, settings(100));
    bool aboveOne = false, belowZero = false;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const PF p = out.at(x, y);
            ASSERT_TRUE(finite(p)) << x << "," << y;
            EXPECT_EQ(p.a, 1.0f);
            // Blends between the two colours stay between them, beyond 0..1.
            EXPECT_TRUE(p.r >= -0.5f && p.r <= 3.0f) << p.r;
            EXPECT_TRUE(p.g >= -1.0f && p.g <= 2.0f) << p.g;
            if (p.r != -0.5f && p.r != 3.0f) {
                aboveOne |= p.r > 1.0f;
                belowZero |= p.r < 0.0f;
            }
        }
    EXPECT_TRUE(aboveOne);
    EXPECT_TRUE(belowZero);
    EXPECT_TRUE(bitsEqual(out.at(0, 0), back));  // far from the disc: as it came
    EXPECT_TRUE(bitsEqual(out.at(20, 19), disc));
    // Negative channels count as they are in the transparent sum: a visible
    // pixel whose sum is below T is no edge against a transparent one.
    const float t = DepthF32::scaleThreshold(10);
    EXPECT_FALSE(DepthF32::pixelsDiffer(PF{0.0f, 1, 1, 1}, PF{1.0f, -0.5f, -0.5f, 0.0f}, t, withTransparent));
    EXPECT_TRUE(DepthF32::pixelsDiffer(PF{0.0f, 1, 1, 1}, PF{1.0f, -0.5f, 0.0f, 0.0f}, t, withTransparent));
}

}  // namespace
}  // namespace aa::test
