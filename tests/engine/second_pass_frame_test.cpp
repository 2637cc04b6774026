// Whole-frame properties of the kernels with the second pass: what must not
// change, what must repeat, and that nothing is written outside the output.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "blend_trace.h"
#include "depth16.h"
#include "depth8.h"
#include "depth_f32.h"
#include "guarded_world.h"
#include "kernel_frame.h"
#include "key_mode.h"
#include "memory_env.h"
#include "shape_frame.h"

namespace aa::test {
namespace {

using P16 = Pixel16;

// D and K have to be spelled out at the call, since D appears only inside D::Pixel and cannot be
// deduced. Trace is deduced when a pointer is passed and is NoTrace otherwise; a null pointer
// falls back to a local trace whose contents are dropped on return.
template <class D, class K, class Trace = NoTrace>
PF_Err runFrame(GuardedWorld<typename D::Pixel>& in, GuardedWorld<typename D::Pixel>& out,
                const AntiAliasSettings& s, Trace* trace = nullptr) {
    // Built per call, so two runs being compared share no environment.
    MemoryEnv env;
    Trace none;
    return runKernelFrame<D, K>(in.cview(), out.view(), s, withTransparent, env, trace ? *trace : none);
}

// Fields not named here keep their builtIn() values. Nothing is clamped, which lets the last test
// pass values far out of range straight to the kernels.
AntiAliasSettings settingsWith(int softness, int bias = 0, int threshold = 10) {
    AntiAliasSettings s = AntiAliasSettings::builtIn();
    s.softness = softness;
    s.bias = bias;
    s.colorThreshold = threshold;
    return s;
}

// GoogleTest builds a new fixture per test, so a test starts with an unused output. At 157 x 93
// the generator draws 4 + 14601 / 1500 = 13 shapes, and since opaqueOnly is left off they may use
// the transparent palette entries too.
struct ShapesFixture : ::testing::Test {
    static constexpr int kW = 157, kH = 93;
    GuardedWorld<P16> in{kW, kH};
    GuardedWorld<P16> out{kW, kH};
    void SetUp() override { in.paint(makeShapeFrame(kW, kH, 7)); }
};

TEST(SecondPassFrame, FlatFrameIsUnchanged) {
    GuardedWorld<P16> in(40, 30), out(40, 30);
    in.fill(P16{32768, 1000, 20000, 32768});
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    ASSERT_EQ((runFrame<Depth16, KeyOff>(in, out, settingsWith(100))), PF_Err_NONE);
    EXPECT_EQ(out.pixelBytes(), in.pixelBytes());
}

TEST_F(ShapesFixture, SoftnessZeroGivesTheCopy) {
    ASSERT_EQ((runFrame<Depth16, KeyOff>(in, out, settingsWith(0))), PF_Err_NONE);
    EXPECT_EQ(out.pixelBytes(), in.pixelBytes());
}

TEST_F(ShapesFixture, SmoothingChangesTheEdgesOnly) {
    ASSERT_EQ((runFrame<Depth16, KeyOff>(in, out, settingsWith(70))), PF_Err_NONE);
    // Without this check a kernel that merely copied its input would pass the loop below.
    EXPECT_NE(out.pixelBytes(), in.pixelBytes());
    // A pixel whose 3 x 3 neighbourhood is flat is never touched.
    for (int y = 1; y + 1 < kH; ++y)
        for (int x = 1; x + 1 < kW; ++x) {
            // Compares raw bytes, so a difference in alpha alone also makes the neighbourhood
            // uneven. The loops leave out the border pixels, whose neighbourhood would reach
            // outside the frame.
            bool flat = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    flat = flat && std::memcmp(&in.at(x + dx, y + dy), &in.at(x, y), sizeof(P16)) == 0;
            if (flat) {
                ASSERT_EQ(std::memcmp(&out.at(x, y), &in.at(x, y), sizeof(P16)), 0) << x << "," << y;
            }
        }
}

TEST_F(ShapesFixture, KeyNoPixelIsNearEqualsKeyOffBitForBit) {
    ASSERT_EQ((runFrame<Depth16, KeyOff>(in, out, settingsWith(70))), PF_Err_NONE);
    AntiAliasSettings keyed = settingsWith(70);
    keyed.colorkeyEnable = 1;
    // On the 0 to 255 scale the three key channels lie 127, 64 and 55 from the nearer end, and
    // palette channels sit only at the ends.
    keyed.keycolorR = 128;  // no palette colour has a half channel
    keyed.keycolorG = 64;
    keyed.keycolorB = 200;
    keyed.colorkeyThreshold = 20;
    // A second output, because out still holds the KeyOff result to compare with.
    GuardedWorld<P16> out2(kW, kH);
    ASSERT_EQ((runFrame<Depth16, KeyOn>(in, out2, keyed)), PF_Err_NONE);
    EXPECT_EQ(out2.pixelBytes(), out.pixelBytes());
}

TEST_F(ShapesFixture, RunsRepeatAndNeverWriteTheInput) {
    const std::vector<uint8_t> inputBefore = in.bytes;
    for (auto mode : {0, 1, 2}) {
        AntiAliasSettings s = settingsWith(85, 30);
        s.colorkeyEnable = mode != 0;
        s.colorkeyInvert = mode == 2;
        // White is a palette colour, so here the key can match pixels of the picture, unlike in
        // the test above.
        s.keycolorR = s.keycolorG = s.keycolorB = 255;
        GuardedWorld<P16> a(kW, kH), b(kW, kH);
        // The key mode is a template parameter, so the runtime mode has to branch to a separate
        // instantiation. The flags set in s must agree with the branch taken.
        const auto run = [&](GuardedWorld<P16>& o) {
            if (mode == 0) return runFrame<Depth16, KeyOff>(in, o, s);
            if (mode == 1) return runFrame<Depth16, KeyOn>(in, o, s);
            return runFrame<Depth16, KeyInverted>(in, o, s);
        };
        ASSERT_EQ(run(a), PF_Err_NONE);
        ASSERT_EQ(run(b), PF_Err_NONE);
        // Compares the whole buffers rather than the pixels alone, so a stray write that differs
        // between the runs shows up too.
        EXPECT_EQ(a.bytes, b.bytes) << "mode " << mode;
        EXPECT_EQ(in.bytes, inputBefore) << "mode " << mode;
    }
}

TEST(SecondPassFrame, RowPaddingDoesNotChangeThePixels) {
    const ShapeFrame shapes = makeShapeFrame(101, 67, 3);
    std::vector<uint8_t> first;
    for (int pad : {0, 1, 5, 33}) {
        // The output gets a different padding from the input, so a kernel that stepped through one
        // world with the other's row size would shift its rows.
        GuardedWorld<P16> in(101, 67, pad), out(101, 67, pad + 2);
        in.paint(shapes);
        ASSERT_EQ((runFrame<Depth16, KeyOff>(in, out, settingsWith(100))), PF_Err_NONE);
        // The run with pad 0 becomes the reference for the other three.
        if (first.empty())
            first = out.pixelBytes();
        else
            EXPECT_EQ(out.pixelBytes(), first) << "pad " << pad;
        EXPECT_TRUE(out.guardsIntact());
    }
}

// Every kernel, at every size from a single pixel up and under settings from
// plain to absurd, writes only pixels of its output world and keeps every
// blend's source and destination inside the frame.
template <class D>
struct AllKernels : ::testing::Test {};
using Depths = ::testing::Types<Depth8, Depth16, DepthF32>;
TYPED_TEST_SUITE(AllKernels, Depths);

TYPED_TEST(AllKernels, StayInsideTheirWorldsWhateverTheSettings) {
    using D = TypeParam;
    using P = typename D::Pixel;
    // Worlds one pixel wide or high have no neighbours along that axis, which puts every visit at
    // a border. With 3 pictures, 6 settings and 3 key modes the 7 sizes give 378 runs per depth.
    const std::tuple<int, int> sizes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {3, 5}, {64, 48}, {131, 77}};
    std::vector<AntiAliasSettings> settings = {settingsWith(70), settingsWith(100, 100, 1),
                                               settingsWith(100, -100, 1), settingsWith(1, 0, 1)};
    AntiAliasSettings wild = settingsWith(100000, -100000, -5);
    wild.colorkeyThreshold = 1 << 30;
    settings.push_back(wild);
    // Replaces every field, so nothing from the first wild set carries over; push_back has already
    // stored a copy of that one.
    wild = settingsWith(-3, 7777, 1 << 30);
    wild.colorkeyThreshold = -(1 << 30);
    settings.push_back(wild);
    for (auto [w, h] : sizes) {
        for (int picture = 0; picture < 3; ++picture) {
            GuardedWorld<P> in(w, h);
            // Depends on the size alone, so a failure can be reproduced: 1 x 9 gives 40 and 9 x 1
            // gives 280.
            const uint32_t seed = static_cast<uint32_t>(w * 31 + h);
            // Shapes, and noise of two and of three colours for the rarer local patterns.
            in.paint(picture == 0 ? makeShapeFrame(w, h, seed) : makeNoiseFrame(w, h, seed, picture + 1));
            const std::vector<uint8_t> inputBefore = in.bytes;
            for (size_t i = 0; i < settings.size(); ++i) {
                for (int mode = 0; mode < 3; ++mode) {
                    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " picture " +
                                 std::to_string(picture) + " settings " + std::to_string(i) + " mode " +
                                 std::to_string(mode));
                    // A copy, so the key flags of one mode do not leak into the list.
                    AntiAliasSettings s = settings[i];
                    s.colorkeyEnable = mode != 0;
                    s.colorkeyInvert = mode == 2;
                    GuardedWorld<P> out(w, h);
                    // New for each run, so the events checked below belong to this run alone.
                    BlendTrace trace;
                    PF_Err err = mode == 0   ? runFrame<D, KeyOff>(in, out, s, &trace)
                                 : mode == 1 ? runFrame<D, KeyOn>(in, out, s, &trace)
                                             : runFrame<D, KeyInverted>(in, out, s, &trace);
                    EXPECT_EQ(err, PF_Err_NONE);
                    EXPECT_TRUE(out.guardsIntact());
                    EXPECT_EQ(in.bytes, inputBefore);
                    // The guards reveal only writes. A blend that read its source from outside the
                    // frame would leave them intact, so the recorded coordinates are checked as
                    // well.
                    for (const BlendEvent& e : trace.events) {
                        ASSERT_TRUE(e.dstX >= 0 && e.dstX < w && e.dstY >= 0 && e.dstY < h) << e;
                        ASSERT_TRUE(e.srcX >= 0 && e.srcX < w && e.srcY >= 0 && e.srcY < h) << e;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace aa::test
