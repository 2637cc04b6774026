/*
 * Runs whole frames through runKernelFrame at 8-bit, 16-bit and float depth and checks the result
 * code, the output pixels and the calls made on the host. Frame bundles an input and an output
 * image with a MemoryEnv, which counts copies, allocations and disposals, fails on request and
 * keeps the edge map's storage for inspection. Together the tests pin the order of a frame: size
 * and world checks first, then the plain or keyed copy into the output, then the map's allocation
 * and clearing.
 */
#include "kernel_frame.h"

#include <gtest/gtest.h>

#include "depth16.h"
#include "depth8.h"
#include "depth_f32.h"
#include "key_mode.h"
#include "keyed_copy.h"
#include "memory_env.h"
#include "test_image.h"

namespace aa {
namespace {

using test::Image;

template <class D>
struct Frame {
    using P = typename D::Pixel;
    // The output starts at level 7, which no input colour uses, so an untouched output can be told
    // from a copied one.
    Image<P> in, out;
    MemoryEnv env;
    NoTrace trace;

    // The input and output sizes are given apart so that a test can make them disagree. With 9
    // columns, row 0 picks colours 0 0 1 1 2 2 0 0 1, and each row below moves on by one colour.
    Frame(int w, int h, int outW, int outH) : in(w, h), out(outW, outH, test::pixel<P>(7, 7, 7, 7)) {
        // A few colours, so that the edge map and the key have work.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                in.at(x, y) = colour((x / 2 + y) % 3);
    }
    // Opaque red is the key colour of settings(), opaque blue is far from it, and the third colour
    // is transparent although its other channels are full.
    static P colour(int i) {
        const auto f = full();
        return i == 0   ? test::pixel<P>(f, f, 0, 0)
               : i == 1 ? test::pixel<P>(f, 0, 0, f)
                        : test::pixel<P>(0, f, f, f);
    }
    // The branches return int or float, which works with auto only because if constexpr drops the
    // ones not taken.
    static auto full() {
        if constexpr (std::is_same_v<P, Pixel8>)
            return 255;
        else if constexpr (std::is_same_v<P, Pixel16>)
            return 32768;
        else
            return 1.0f;
    }
    template <class K>
    PF_Err run(const AntiAliasSettings& s, EdgeRule rule = withTransparent) {
        return runKernelFrame<D, K>(in.cview(), out.view(), s, rule, env, trace);
    }
};

template <class D>
class KernelFrame : public ::testing::Test {};
using Depths = ::testing::Types<Depth8, Depth16, DepthF32>;
TYPED_TEST_SUITE(KernelFrame, Depths);

// Settings with the key on (mode B) or inverted (mode C) keying red.
AntiAliasSettings settings(int softness, int enable = 0, int invert = 0) {
    // Filled by position: colour threshold 10, key colour (255, 0, 0) and key threshold 0, so that
    // only exact red is near the key.
    return {10, softness, 0, enable, 255, 0, 0, 0, invert, 0};
}

TYPED_TEST(KernelFrame, SizeMismatchLeavesTheOutputUntouched) {
    for (auto [w, h] : {std::pair{6, 5}, std::pair{5, 6}}) {
        // One dimension is wrong at a time, so a check of only width or only height would fail
        // here.
        Frame<TypeParam> f(w, h, 5, 5);
        const auto before = f.out.bytes;
        EXPECT_EQ(f.template run<KeyOff>(settings(70)), 516);
        EXPECT_EQ(f.template run<KeyOn>(settings(70, 1)), 516);
        // Softness 0 is included because the size check must also come before the shortcut that
        // merely copies.
        EXPECT_EQ(f.template run<KeyInverted>(settings(0, 1, 1)), 516);
        EXPECT_EQ(f.out.bytes, before);
        EXPECT_EQ(f.env.copies + f.env.allocations, 0);
    }
}

TYPED_TEST(KernelFrame, EmptyFrameTouchesNothing) {
    // Either dimension being zero is enough; the frame succeeds without calling the host.
    for (auto [w, h] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{0, 0}}) {
        Frame<TypeParam> f(w, h, w, h);
        const auto before = f.out.bytes;
        EXPECT_EQ(f.template run<KeyOff>(settings(70)), 0);
        EXPECT_EQ(f.template run<KeyOn>(settings(70, 1)), 0);
        EXPECT_EQ(f.out.bytes, before);
        EXPECT_EQ(f.env.copies + f.env.allocations, 0);
    }
}

TYPED_TEST(KernelFrame, SoftnessZeroIsThePlainOrKeyedCopy) {
    Frame<TypeParam> a(7, 4, 7, 4);
    EXPECT_EQ(a.template run<KeyOff>(settings(0)), 0);
    EXPECT_EQ(a.env.copies, 1);
    EXPECT_EQ(a.env.allocations, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_TRUE(bitsEqual(a.out.at(x, y), a.in.at(x, y)));

    for (int invert : {0, 1}) {
        Frame<TypeParam> k(7, 4, 7, 4);
        const AntiAliasSettings s = settings(0, 1, invert);
        EXPECT_EQ(invert ? k.template run<KeyInverted>(s) : k.template run<KeyOn>(s), 0);
        // The keyed copy writes the output itself, so the host's copy is not called in either key
        // mode.
        EXPECT_EQ(k.env.copies + k.env.allocations, 0);
        const auto scaled = TypeParam::scale(s, withTransparent);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 7; ++x) {
                // Mode B keys the pixels near the key and mode C the others, hence the comparison
                // with invert. Only alpha changes, and the bitwise comparison also demands +0.0
                // for float.
                auto expected = k.in.at(x, y);
                const bool keyed =
                    TypeParam::nearKey(expected, scaled.keyColour, scaled.keyThreshold) != bool(invert);
                if (keyed) expected.a = 0;
                EXPECT_TRUE(bitsEqual(k.out.at(x, y), expected)) << x << "," << y;
            }
    }
}

TYPED_TEST(KernelFrame, HostFailuresAreReturned) {
    Frame<TypeParam> copyFails(5, 3, 5, 3);
    copyFails.env.copyResult = 4;
    EXPECT_EQ(copyFails.template run<KeyOff>(settings(70)), 4);
    // A failed copy ends the frame before the edge map is allocated.
    EXPECT_EQ(copyFails.env.allocations, 0);

    Frame<TypeParam> worldFails(5, 3, 5, 3);
    worldFails.env.newWorldResult = 4;
    EXPECT_EQ(worldFails.template run<KeyOff>(settings(70)), 4);
    // No world was handed out, so there is none to dispose of. The copy had already been made,
    // which is why the output equals the input below.
    EXPECT_EQ(worldFails.env.disposals, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_TRUE(bitsEqual(worldFails.out.at(x, y), worldFails.in.at(x, y)));
}

TYPED_TEST(KernelFrame, UnusableWorldsAre512) {
    Frame<TypeParam> f(5, 3, 5, 3);
    const auto before = f.out.bytes;
    auto in = f.in.cview();
    in.base = nullptr;
    EXPECT_EQ(
        (runKernelFrame<TypeParam, KeyOff>(in, f.out.view(), settings(70), withTransparent, f.env, f.trace)),
        512);
    auto out = f.out.view();
    // With 5 pixels to a row and a stride of 4, row 1 would begin on the last pixel of row 0.
    out.rowbytes = 4 * sizeof(typename TypeParam::Pixel);  // rows would overlap
    EXPECT_EQ((runKernelFrame<TypeParam, KeyOn>(f.in.cview(), out, settings(70, 1), withTransparent, f.env,
                                                f.trace)),
              512);
    EXPECT_EQ(f.out.bytes, before);
}

TYPED_TEST(KernelFrame, EdgeMapIsClearedBuiltFromTheCopyAndDisposed) {
    for (EdgeRule rule : {withTransparent, opaqueOnly}) {
        Frame<TypeParam> f(9, 6, 9, 6);
        const auto input = f.in.bytes;
        EXPECT_EQ(f.template run<KeyOff>(settings(70), rule), 0);
        EXPECT_EQ(f.env.allocations, 1);
        EXPECT_EQ(f.env.disposals, 1);
        EXPECT_EQ(f.in.bytes, input);  // the input is never written
        // The storage was handed over dirty; the frame cleared it, so it now
        // holds exactly the first pass over the copy, zero margins included.
        Image<typename TypeParam::Pixel> copy = f.in;
        // Without a key the copy equals the input, so the input stands in for it; the output
        // itself may have been smoothed by now.
        const test::TestMap expected = test::edgeMapOf<TypeParam>(copy, TypeParam::scaleThreshold(10), rule);
        EXPECT_EQ(f.env.storage, expected.storage);
    }
}

TEST(KernelFrame, KeyedFrameMapsTheKeyedCopy) {
    Frame<Depth16> f(8, 5, 8, 5);
    const AntiAliasSettings s = settings(100, 1);
    EXPECT_EQ(f.run<KeyOn>(s), 0);
    EXPECT_EQ(f.env.copies, 0);
    Image<Pixel16> copy(8, 5);
    keyedCopy<Depth16, KeyOn>(f.in.cview(), copy.view(), Depth16::scale(s, withTransparent));
    // The threshold 10 becomes 10 * 32768 / 255 = 1285 at 16 bits. Keyed red counts as transparent
    // beside the transparent colour, so a map built from the raw input would hold different edges.
    EXPECT_EQ(f.env.storage, test::edgeMapOf<Depth16>(copy, 1285, withTransparent).storage);
}

}  // namespace
}  // namespace aa
