/*
 * Drives renderAntiAlias through a fake host and checks its result codes, its output pixels and
 * its use of the host. Each test paints small images, wraps them as worlds in a Call, adjusts the
 * fake's switches, renders, and then reads the fake's counters. Errors arrive by two routes: a
 * missing suite is thrown as an A_long, while the other failures tested come back as the return
 * value. The last test also compares rendering under a changed floating-point control word with
 * rendering in the normal one.
 */
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include "anti_alias.h"
#include "depth16.h"
#include "depth8.h"
#include "depth_f32.h"
#include "edge_map.h"
#include "fake_host.h"
#include "float_mode.h"
#include "kernel_frame.h"
#include "key_mode.h"
#include "memory_env.h"
#include "pixel_tests.h"
#include "test_image.h"

namespace aa {
namespace {

using test::FakeHost;
using test::Image;

// An 8 x 5 frame of red, blue and transparent white patches.
template <class P>
Image<P> frame(float full) {
    Image<P> img(8, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) {
            // Patches are three pixels wide and each row shifts the pattern by one patch: row 0
            // reads red, blue, white, while row 1 starts with blue. Colours therefore meet along
            // both horizontal and vertical edges.
            const int i = (x / 3 + y) % 3;
            img.at(x, y) = i == 0   ? test::pixel<P>(full, full, 0, 0)
                           : i == 1 ? test::pixel<P>(full, 0, 0, full)
                                    : test::pixel<P>(0, full, full, full);
        }
    return img;
}

// Settings keying red at threshold 0.
AntiAliasSettings settings(int softness, int enable, int invert) {
    return {10, softness, 0, enable, 255, 0, 0, 0, invert, 0};
}

// Everything one render call points at, kept together. params holds the addresses of this object's
// own host, in and out, so a Call has to stay where it was built: a copy's params would still
// point into the original.
struct Call {
    FakeHost host;
    PF_EffectWorld in{}, out{};
    AntiAliasParams params{};

    Call(uint32_t format, PF_EffectWorld input, PF_EffectWorld output, const AntiAliasSettings& s) {
        in = input;
        out = output;
        params = {s, &host.inData, format, &in, &out, withTransparent};
    }
};

// The long a call throws; 0 when it returns instead.
A_long thrownCode(const AntiAliasParams& params) {
    try {
        // The returned code is dropped, so a 0 from this helper means only that nothing was
        // thrown, not that the render succeeded.
        renderAntiAlias(params);
    } catch (A_long err) {
        return err;
    }
    return 0;
}

// Two of these formats would give 514 if the format were looked at first, so the 516 also fixes
// the order: the basic suite is checked before the format.
TEST(RenderAntiAlias, NoBasicSuiteThrows516WhateverTheFormat) {
    auto img = frame<Pixel8>(255);
    auto out = frame<Pixel8>(255);
    for (uint32_t format : {kPixelFormatArgb32, kPixelFormatBad, 0u}) {
        Call c(format, FakeHost::world(img), FakeHost::world(out), settings(70, 0, 0));
        c.host.inData.pica_basicP = nullptr;
        EXPECT_EQ(thrownCode(c.params), 516);
        // A null inData must end the same way as a null suite pointer inside it, so it has to be
        // tested before it is dereferenced.
        c.params.inData = nullptr;
        EXPECT_EQ(thrownCode(c.params), 516);
    }
}

TEST(RenderAntiAlias, UnknownFormatIs514AndTouchesNothing) {
    auto img = frame<Pixel8>(255);
    Image<Pixel8> out(8, 5);
    const auto before = out.bytes;
    for (uint32_t format : {kPixelFormatBad, 0u, 0x61726762u /* "bgra" */}) {
        Call c(format, FakeHost::world(img), FakeHost::world(out), settings(70, 0, 0));
        EXPECT_EQ(renderAntiAlias(c.params), 514);
        // Zero acquisitions show that the format is rejected before any suite is requested.
        EXPECT_EQ(c.host.acquired, 0);
    }
    EXPECT_EQ(out.bytes, before);
}

// The dispatch picks the depth (the keyed copy reads the pixels at that
// depth) and the key mode (mode A asks the host to copy).
template <class D>
void expectDispatch(uint32_t format, float full) {
    using P = typename D::Pixel;
    // Mode 0 has the key off, mode 1 clears the pixels that match the key, and mode 2 inverts the
    // choice.
    for (int mode = 0; mode < 3; ++mode) {
        auto img = frame<P>(full);
        Image<P> out(8, 5);
        // Softness 0 leaves the copied pixels unblended, so the output can be compared bit for bit
        // with the input plus the key's alpha change.
        const AntiAliasSettings s = settings(0, mode > 0 ? 1 : 0, mode == 2 ? 1 : 0);
        Call c(format, FakeHost::world(img), FakeHost::world(out), s);
        c.host.pixelBytes = sizeof(P);
        EXPECT_EQ(renderAntiAlias(c.params), 0);
        EXPECT_EQ(c.host.copies, mode == 0 ? 1 : 0) << mode;
        // Modes 1 and 2 make no host copy, so there the flag just keeps its initial value; the
        // check has substance in mode 0.
        EXPECT_TRUE(c.host.nullRects);
        EXPECT_EQ(c.host.acquired, c.host.released);
        const auto scaled = D::scale(s, withTransparent);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 8; ++x) {
                P expected = img.at(x, y);
                const bool near = D::nearKey(expected, scaled.keyColour, scaled.keyThreshold);
                // With red as the key, mode 1 makes the red patches transparent and mode 2 keeps
                // alpha only on them. The colour channels stay as they were in both modes.
                if ((mode == 1 && near) || (mode == 2 && !near)) expected.a = 0;
                EXPECT_TRUE(bitsEqual(out.at(x, y), expected)) << mode << " at " << x << "," << y;
            }
    }
}

TEST(RenderAntiAlias, DispatchByFormatAndKeyMode) {
    expectDispatch<Depth8>(kPixelFormatArgb32, 255);
    expectDispatch<Depth16>(kPixelFormatArgb64, 32768);
    expectDispatch<DepthF32>(kPixelFormatArgb128, 1.0f);
}

// The sizes go down to a single pixel, which still needs a map. The key is on, so the only host
// resource at stake besides the suites is the map's world.
TEST(RenderAntiAlias, EdgeMapWorldIsRequestedAndDisposed) {
    for (auto [w, h] : {std::pair{8, 5}, std::pair{1, 1}, std::pair{4, 3}, std::pair{3, 2}}) {
        Image<Pixel16> img(w, h, Pixel16{32768, 100, 200, 300});
        img.at(0, 0) = {32768, 32768, 0, 0};
        Image<Pixel16> out(w, h);
        Call c(kPixelFormatArgb64, FakeHost::world(img), FakeHost::world(out), settings(100, 1, 0));
        c.host.pixelBytes = sizeof(Pixel16);
        EXPECT_EQ(renderAntiAlias(c.params), 0);
        EXPECT_EQ(c.host.newWorlds, 1);
        // The stride counts bytes and a world created with flags 0 has four-byte pixels, hence the
        // division. The height is two rows more than the image, so the 8 x 5 frame asks for 7.
        EXPECT_EQ(c.host.worldWidth, edgeMapStride(w) / 4);
        EXPECT_EQ(c.host.worldHeight, h + 2);
        EXPECT_EQ(c.host.worldFlags, 0);
        EXPECT_EQ(c.host.worldRef, c.host.inData.effect_ref);
        EXPECT_EQ(c.host.disposals, 1);
        EXPECT_EQ(c.host.acquired, c.host.released);
    }
}

TEST(RenderAntiAlias, HostFailures) {
    auto img = frame<Pixel8>(255);
    {
        Image<Pixel8> out(8, 5);
        Call c(kPixelFormatArgb32, FakeHost::world(img), FakeHost::world(out), settings(70, 0, 0));
        c.host.newWorldResult = 4;
        EXPECT_EQ(renderAntiAlias(c.params), 4);
        // The copy runs before the map is requested, so a failed allocation still leaves a full
        // unsmoothed frame. Nothing was created, so nothing may be disposed.
        EXPECT_EQ(out.bytes, img.bytes);  // the complete copy
        EXPECT_EQ(c.host.disposals, 0);
    }
    {
        Image<Pixel8> out(8, 5);
        Call c(kPixelFormatArgb32, FakeHost::world(img), FakeHost::world(out), settings(70, 0, 0));
        c.host.copyResult = 7;
        EXPECT_EQ(renderAntiAlias(c.params), 7);
        // A failed copy ends the render at once, before a world is requested.
        EXPECT_EQ(c.host.newWorlds, 0);
    }
    for (bool nullData : {false, true}) {
        // A world too small for the map (or without pixels) is never written.
        Image<Pixel8> out(8, 5);
        Call c(kPixelFormatArgb32, FakeHost::world(img), FakeHost::world(out), settings(70, 1, 0));
        c.host.rowbytesShortBy = nullData ? 0 : 16;  // rows of 12 bytes padding are still enough
        c.host.nullWorldData = nullData;
        EXPECT_EQ(renderAntiAlias(c.params), 512);
        // Both cases return 512, but the world with short rows was really created and must be
        // disposed once, while the one without pixels is not handed back.
        EXPECT_EQ(c.host.disposals, nullData ? 0 : 1);
    }
}

TEST(RenderAntiAlias, MissingSuitesThrow516) {
    auto img = frame<PixelF32>(1.0f);
    Image<PixelF32> out(8, 5);
    Call copyless(kPixelFormatArgb128, FakeHost::world(img), FakeHost::world(out), settings(70, 0, 0));
    copyless.host.noTransformSuite = true;
    EXPECT_EQ(thrownCode(copyless.params), 516);
    // The throw must still release each suite acquired before it, so the counts have to balance
    // here too.
    EXPECT_EQ(copyless.host.acquired, copyless.host.released);

    // Keying is on because the keyed copy does not go through the host; the missing world suite is
    // then the first obstacle.
    Call worldless(kPixelFormatArgb128, FakeHost::world(img), FakeHost::world(out), settings(70, 1, 1));
    worldless.host.noWorldSuite = true;
    EXPECT_EQ(thrownCode(worldless.params), 516);
    EXPECT_EQ(worldless.host.acquired, worldless.host.released);
}

TEST(RenderAntiAlias, BadWorlds) {
    auto img = frame<Pixel8>(255);
    Image<Pixel8> out(8, 5);
    Image<Pixel8> wider(9, 5);
    Image<Pixel8> empty(0, 5);
    const auto before = out.bytes;
    Call nullOut(kPixelFormatArgb32, FakeHost::world(img), FakeHost::world(out), settings(70, 0, 0));
    nullOut.params.outputWorld = nullptr;
    EXPECT_EQ(renderAntiAlias(nullOut.params), 512);

    // Widths of 9 and 8 disagree. This 516 is returned, not thrown, and comes before the copy.
    Call mismatch(kPixelFormatArgb32, FakeHost::world(wider), FakeHost::world(out), settings(70, 0, 0));
    EXPECT_EQ(renderAntiAlias(mismatch.params), 516);
    EXPECT_EQ(mismatch.host.copies, 0);

    // A frame of zero width is a success with no work: neither a copy nor a world is asked for.
    Call none(kPixelFormatArgb32, FakeHost::world(empty), FakeHost::world(empty), settings(70, 0, 0));
    EXPECT_EQ(renderAntiAlias(none.params), 0);
    EXPECT_EQ(none.host.copies + none.host.newWorlds, 0);
    EXPECT_EQ(out.bytes, before);
}

// The patches of frame() in fractional colours, whose float blends round
// differently in any other rounding mode.
Image<PixelF32> fractionalFrame() {
    Image<PixelF32> img = frame<PixelF32>(1.0f);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            PixelF32& p = img.at(x, y);
            // Alpha is tested first because the transparent white patches also have red above 0
            // and would otherwise be recoloured as red ones.
            p = p.a == 0 ? p : p.r > 0 ? PixelF32{0.9f, 0.7f, 0.1f, 0.3f} : PixelF32{1.0f, 0.2f, 0.6f, 0.8f};
        }
    return img;
}

TEST(RenderAntiAlias, KernelsRunInTheDefaultFloatModeAndRestoreTheCallers) {
    // A host thread flushing subnormals to zero and rounding toward zero.
    constexpr uint32_t hostMode = kDefaultMxcsr | 0x8000 | 0x0040 | 0x6000;
    auto img = fractionalFrame();
    const AntiAliasSettings s = settings(100, 0, 0);
    const auto render = [&](Image<PixelF32>& out, bool noWorldSuite) {
        Call c(kPixelFormatArgb128, FakeHost::world(img), FakeHost::world(out), s);
        c.host.pixelBytes = sizeof(PixelF32);
        c.host.noWorldSuite = noWorldSuite;
        try {
            return renderAntiAlias(c.params);
        } catch (A_long thrown) {
            // A throw is turned into a result so that it cannot leave the test body while the
            // host's mode is set. The cast keeps both returns the same type, as the lambda's
            // deduced return type requires.
            return int(thrown);
        }
    };
    Image<PixelF32> expected(8, 5), underHost(8, 5), unguarded(8, 5), thrown(8, 5);
    ASSERT_EQ(render(expected, false), 0);

    const uint32_t callerMode = _mm_getcsr();
    // From here until the caller's mode is put back there are only renders and register reads; a
    // fatal assertion in between would return early and leave later tests in this mode.
    _mm_setcsr(hostMode);
    const int result = render(underHost, false);
    const uint32_t modeAfterReturn = _mm_getcsr();
    const int thrownResult = render(thrown, true);
    const uint32_t modeAfterThrow = _mm_getcsr();
    MemoryEnv env;
    NoTrace trace;
    // Calls the kernel directly, without renderAntiAlias around it, as a control: if this output
    // matched too, the equality of the guarded render would prove nothing.
    runKernelFrame<DepthF32, KeyOff>(img.cview(), unguarded.view(), s, withTransparent, env, trace);
    _mm_setcsr(callerMode);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(underHost.bytes, expected.bytes);
    EXPECT_NE(unguarded.bytes, expected.bytes);  // the host's mode would have changed the pixels
    // The register also holds sticky exception flags, which inexact blends raise, so equality
    // means the whole word was put back and not just the rounding and flush bits.
    EXPECT_EQ(modeAfterReturn, hostMode);
    EXPECT_EQ(thrownResult, 516);
    EXPECT_EQ(modeAfterThrow, hostMode);
}

}  // namespace
}  // namespace aa
