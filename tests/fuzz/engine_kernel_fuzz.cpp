// Fuzz target of the kernel frame: one input picks depth, key mode, edge rule,
// frame size, row paddings, the ten settings (sane or any int) and the pixels
// (float channels as raw bit patterns too: NaN, infinities, subnormals). Every
// case must return 0, leave the input and every byte outside the output's
// pixels alone, blend only pixels inside the frame, and give every blend a
// weight within 0..full. A broken rule aborts.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "depth16.h"
#include "depth8.h"
#include "depth_f32.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "guarded_world.h"
#include "kernel_frame.h"
#include "key_mode.h"
#include "memory_env.h"
#include "settings_input.h"

namespace aa::test {
namespace {

using fuzz::Input;

// Keeps every blend inside the frame and its weight within range.
template <class W>
struct CheckedTrace {
    int width, height;
    W full;
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void blend(int dx, int dy, int sx, int sy, W weight) {
        FUZZ_CHECK(inside(dx, dy) && inside(sx, sy));
        FUZZ_CHECK(weight >= W(0) && weight <= full);
    }
    void average(int x, int y) { FUZZ_CHECK(inside(x, y)); }
};

uint8_t channel8(Input& in) {
    return in.u8();
}
uint16_t channel16(Input& in) {
    const uint16_t v = in.u16();
    return v & 0x8000 ? v : static_cast<uint16_t>(v % 32769);  // beyond 32768 at times
}
float channelF32(Input& in) {
    static constexpr float special[] = {0.0f, -0.0f, 1.0f, 0.5f, 2.0f, -1.0f, 1e-40f, 1e30f};
    const uint8_t kind = in.u8();
    if (kind < 16) return std::bit_cast<float>(in.u32());  // any pattern
    if (kind < 48) return special[kind % 8];
    return static_cast<float>(in.u8()) / 255.0f;
}

template <class D, class K>
void runCase(Input& in, int w, int h, int inPad, int outPad, const AntiAliasSettings& s, EdgeRule rule) {
    using P = typename D::Pixel;
    GuardedWorld<P> input(w, h, inPad), output(w, h, outPad);
    // Pixels from the input; a short input repeats a few colours.
    std::vector<P> palette;
    for (int i = 0; i < 1 + (in.u8() % 8); ++i) {
        P p;
        if constexpr (sizeof(P) == 4) {
            p = P{channel8(in), channel8(in), channel8(in), channel8(in)};
        } else if constexpr (sizeof(P) == 8) {
            p = P{channel16(in), channel16(in), channel16(in), channel16(in)};
        } else {
            p = P{channelF32(in), channelF32(in), channelF32(in), channelF32(in)};
        }
        palette.push_back(p);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            input.at(x, y) = palette[in.more() ? in.u8() % palette.size() : (x * 7 + y * 3) % palette.size()];
    const std::vector<uint8_t> before = input.bytes;

    MemoryEnv env;
    CheckedTrace<typename D::Weight> trace{
        w, h, sizeof(P) == 16 ? typename D::Weight(1) : typename D::Weight(65535)};
    FUZZ_CHECK(runKernelFrame<D, K>(input.cview(), output.view(), s, rule, env, trace) == PF_Err_NONE);
    FUZZ_CHECK(input.bytes == before && output.guardsIntact());
    FUZZ_CHECK(env.allocations == env.disposals);
}

template <class D>
void runDepth(Input& in, int mode, int w, int h, int inPad, int outPad, AntiAliasSettings s, EdgeRule rule) {
    s.colorkeyEnable = mode != 0;
    s.colorkeyInvert = mode == 2;
    if (mode == 0) runCase<D, KeyOff>(in, w, h, inPad, outPad, s, rule);
    if (mode == 1) runCase<D, KeyOn>(in, w, h, inPad, outPad, s, rule);
    if (mode == 2) runCase<D, KeyInverted>(in, w, h, inPad, outPad, s, rule);
}

}  // namespace
}  // namespace aa::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace aa;
    fuzz::Input in(data, size);
    const uint8_t choice = in.u8();
    const int depth = choice % 3;
    const int mode = (choice / 3) % 3;
    const EdgeRule rule = (choice / 9) % 2 ? opaqueOnly : withTransparent;
    const int w = 1 + in.u8() % 48;
    const int h = 1 + in.u8() % 48;
    const uint8_t pads = in.u8();
    const AntiAliasSettings s = fuzz::readSettings(in);
    if (depth == 0) test::runDepth<Depth8>(in, mode, w, h, pads & 7, pads >> 5, s, rule);
    if (depth == 1) test::runDepth<Depth16>(in, mode, w, h, pads & 7, pads >> 5, s, rule);
    if (depth == 2) test::runDepth<DepthF32>(in, mode, w, h, pads & 7, pads >> 5, s, rule);
    return 0;
}
