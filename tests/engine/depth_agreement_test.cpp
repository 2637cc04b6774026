// The three depths are one algorithm: on opaque frames whose channels are only
// 0 and full scale, the 8- and 16-bit kernels take the same decisions with the
// same integer weights, and all three depths give nearly the same pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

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

constexpr int kW = 211, kH = 127;

// Runs one depth and one key mode over the shapes and hands back the output world; the trace is
// filled through the reference. The kernel status is checked with EXPECT because ASSERT needs a
// void function, so a failed run is recorded but still returns its world.
template <class D, class K>
GuardedWorld<typename D::Pixel> smooth(const ShapeFrame& shapes, const AntiAliasSettings& s,
                                       BlendTrace& trace) {
    GuardedWorld<typename D::Pixel> in(kW, kH), out(kW, kH);
    in.paint(shapes);
    MemoryEnv env;
    EXPECT_EQ((runKernelFrame<D, K>(in.cview(), out.view(), s, withTransparent, env, trace)), PF_Err_NONE);
    return out;
}

// A channel in 8-bit levels, unrounded.
double level(uint8_t v) {
    return v;
}
// Full scale is 32768, so 16384 becomes 127.5 levels and keeps its fraction.
double level(uint16_t v) {
    return v * 255.0 / 32768.0;
}
double level(float v) {
    return v * 255.0;
}

template <class P, class Q>
double maxChannelGap(const P& p, const Q& q) {
    return std::max({std::abs(level(p.a) - level(q.a)), std::abs(level(p.r) - level(q.r)),
                     std::abs(level(p.g) - level(q.g)), std::abs(level(p.b) - level(q.b))});
}

// The largest channel difference once both are rounded to 8-bit levels.
template <class P, class Q>
int maxRoundedGap(const P& p, const Q& q) {
    // Each side is rounded before the subtraction, so 100.4 against 100.6 is a gap of 1 and 100.6
    // against 101.4 is a gap of 0.
    const auto gap = [](double u, double v) {
        return std::abs(static_cast<int>(std::lround(u) - std::lround(v)));
    };
    return std::max({gap(level(p.a), level(q.a)), gap(level(p.r), level(q.r)), gap(level(p.g), level(q.g)),
                     gap(level(p.b), level(q.b))});
}

struct Case {
    int softness, bias, mode;  // mode 0 off, 1 key white, 2 key white inverted
};

class DepthAgreement : public ::testing::TestWithParam<Case> {
  protected:
    AntiAliasSettings settings() const {
        AntiAliasSettings s = AntiAliasSettings::builtIn();
        s.softness = GetParam().softness;
        s.bias = GetParam().bias;
        // These flags come from the same mode number that picks the key type in run(), which keeps
        // settings and template argument in step.
        s.colorkeyEnable = GetParam().mode != 0;
        s.colorkeyInvert = GetParam().mode == 2;
        return s;  // key colour white, threshold 0: the same pixels at every depth
    }
    // The key mode is a template argument of the kernel, so the runtime mode has to be turned into
    // a type here.
    template <class D>
    GuardedWorld<typename D::Pixel> run(const ShapeFrame& shapes, BlendTrace& trace) const {
        switch (GetParam().mode) {
            case 0:
                return smooth<D, KeyOff>(shapes, settings(), trace);
            case 1:
                return smooth<D, KeyOn>(shapes, settings(), trace);
            default:
                return smooth<D, KeyInverted>(shapes, settings(), trace);
        }
    }
};

TEST_P(DepthAgreement, EightAndSixteenBitsTakeTheSameStepsAndNearlyTheSamePixels) {
    const ShapeFrame shapes = makeShapeFrame(kW, kH, 11, /*opaqueOnly=*/true);
    BlendTrace t8, t16;
    auto out8 = run<Depth8>(shapes, t8);
    auto out16 = run<Depth16>(shapes, t16);
    // Two empty traces would compare equal and prove nothing.
    ASSERT_FALSE(t16.events.empty());
    EXPECT_TRUE(t8.events == t16.events);

    // Pixels written by the isolated average are left out of the comparison, because the 8-bit
    // integer average darkens. At softness 100 a black pixel among four white ones becomes 126
    // there, but 16384, or 127.5 levels, in 16 bits.
    std::set<std::pair<int, int>> averaged;
    for (const BlendEvent& e : t16.events)
        if (e.kind == BlendEvent::average) averaged.insert({e.dstX, e.dstY});
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (averaged.count({x, y})) continue;
            // ASSERT stops at the first bad pixel instead of reporting thousands.
            ASSERT_LE(maxRoundedGap(out8.at(x, y), out16.at(x, y)), 2) << x << "," << y;
        }
}

// Compares unrounded levels and leaves no pixel out, averaged ones included; a small share may
// differ.
TEST_P(DepthAgreement, FloatMatchesSixteenBitsWithinOneLevelAlmostEverywhere) {
    const ShapeFrame shapes = makeShapeFrame(kW, kH, 11, /*opaqueOnly=*/true);
    BlendTrace t16, tf;
    auto out16 = run<Depth16>(shapes, t16);
    auto outF = run<DepthF32>(shapes, tf);
    int off = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (maxChannelGap(outF.at(x, y), out16.at(x, y)) > 1.0) ++off;
    // Integer division: 211 x 127 = 26797 pixels allow 267 outliers.
    EXPECT_LE(off, kW * kH / 100) << off << " pixels differ by more than one level";
}

INSTANTIATE_TEST_SUITE_P(Settings, DepthAgreement,
                         ::testing::Values(Case{70, 0, 0}, Case{100, 0, 0}, Case{100, 60, 0},
                                           Case{40, -30, 0}, Case{70, 0, 1}, Case{100, 25, 2}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so a
                             // minus sign becomes m: bias -30 at softness 40 gives
                             // softness40_biasm30_mode0.
                             const Case& c = info.param;
                             return "softness" + std::to_string(c.softness) + "_bias" +
                                    (c.bias < 0 ? "m" + std::to_string(-c.bias) : std::to_string(c.bias)) +
                                    "_mode" + std::to_string(c.mode);
                         });

}  // namespace
}  // namespace aa::test
