// engine_golden: renders a fixed set of synthetic frames through the kernel
// frame at all three depths, all key modes and both edge rules, and prints one
// 64-bit digest of the output per case. The native and the Windows build must
// print the same list: the committed golden_digests.txt.
//   engine_golden              print the list (header included)
//   engine_golden --check F    compare with list file F; exit 1 on any difference
#include <string>
#include <vector>

#include "depth16.h"
#include "depth8.h"
#include "depth_f32.h"
#include "frame_digest.h"
#include "golden_list.h"
#include "golden_pictures.h"
#include "kernel_frame.h"
#include "key_mode.h"
#include "memory_env.h"

namespace aa::test {
namespace {

using Line = GoldenLine;

// colorThreshold, softness, bias, key colour, key threshold; colorkeyEnable and
// colorkeyInvert come from the key mode of the case.
struct SettingsCase {
    const char* name;
    AntiAliasSettings settings;
};

const SettingsCase kSettings[] = {
    {"plain", {10, 70, 0, 0, 255, 0, 0, 0, 0, 1}},
    {"soft", {10, 100, 50, 0, 255, 0, 0, 30, 0, 1}},
    {"fine", {1, 35, -50, 0, 255, 255, 255, 1, 0, 1}},
    {"bent", {60, 100, 100, 0, 0, 0, 0, 0, 0, 1}},
    {"faint", {0, 1, -100, 0, 255, 0, 0, -1, 0, 1}},
    {"coarse", {255, 69, 25, 0, 128, 64, 200, 200, 0, 1}},
    {"copy", {10, 0, 0, 0, 255, 0, 0, 10, 0, 1}},
    {"wild", {-5, 1000, 7777, 0, 511, -1, 256, 1 << 30, 0, 1}},
};

const char* const kModeNames[] = {"off", "on", "inverted"};
const char* const kRuleNames[] = {"with", "opaque"};

template <class D, class K>
PF_Err runOne(const PixelView<const typename D::Pixel>& in, const PixelView<typename D::Pixel>& out,
              const AntiAliasSettings& s, EdgeRule rule) {
    MemoryEnv env;
    NoTrace trace;
    return runKernelFrame<D, K>(in, out, s, rule, env, trace);
}

// Renders one input at depth D under every mode, rule and settings case.
template <class D>
void renderAll(const std::string& depth, const std::string& picture, int w, int h, int padPixels,
               const std::vector<typename D::Pixel>& pixels, std::vector<Line>& lines) {
    using P = typename D::Pixel;
    const ptrdiff_t rowbytes = static_cast<ptrdiff_t>(sizeof(P)) * (w + padPixels);
    std::vector<uint8_t> inBytes(static_cast<size_t>(rowbytes) * h, 0x5A);
    const PixelView<P> inView{inBytes.data(), rowbytes, w, h};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            inView.at(x, y) = pixels[static_cast<size_t>(y) * w + x];
    const PixelView<const P> in{inBytes.data(), rowbytes, w, h};

    for (int mode = 0; mode < 3; ++mode)
        for (int rule = 0; rule < 2; ++rule)
            for (const SettingsCase& sc : kSettings) {
                AntiAliasSettings s = sc.settings;
                s.colorkeyEnable = mode != 0;
                s.colorkeyInvert = mode == 2;
                std::vector<uint8_t> outBytes(inBytes.size(), 0xC3);
                const PixelView<P> out{outBytes.data(), rowbytes, w, h};
                const EdgeRule edgeRule = rule == 0 ? withTransparent : opaqueOnly;
                const PF_Err err = mode == 0   ? runOne<D, KeyOff>(in, out, s, edgeRule)
                                   : mode == 1 ? runOne<D, KeyOn>(in, out, s, edgeRule)
                                               : runOne<D, KeyInverted>(in, out, s, edgeRule);
                FrameDigest digest;
                digest.addU32(static_cast<uint32_t>(err));
                digest.addPixels(out);
                lines.push_back(
                    {depth + "." + picture + "." + kModeNames[mode] + "." + kRuleNames[rule] + "." + sc.name,
                     hexDigest(digest.value())});
            }
}

template <class D>
void renderPictures(const std::string& depth, const std::vector<LevelPicture>& pictures,
                    std::vector<Line>& lines) {
    for (const LevelPicture& p : pictures) {
        std::vector<typename D::Pixel> pixels;
        for (const auto& v : p.levels)
            pixels.push_back(pixelOfLevels<typename D::Pixel>(v));
        renderAll<D>(depth, p.name, p.width, p.height, p.padPixels, pixels, lines);
    }
}

std::vector<Line> renderCases() {
    const std::vector<LevelPicture> pictures = goldenPictures();
    std::vector<Line> lines;
    renderPictures<Depth8>("8", pictures, lines);
    renderPictures<Depth16>("16", pictures, lines);
    renderPictures<DepthF32>("f32", pictures, lines);
    renderAll<DepthF32>("f32", "ieee", 29, 23, 2, ieeePicture(29, 23), lines);
    return lines;
}

const char kHeader[] =
    "# Golden digests of the anti-aliasing engine: one line per case, \"<case> <digest>\",\n"
    "# case = depth.picture.keymode.edgerule.settings, digest = FNV-1a 64 of the result code\n"
    "# and the output pixels. The native and the Windows build must both reproduce this file.\n"
    "# A changed digest means the engine's output changed. When that change is intended,\n"
    "# regenerate with the native build:\n"
    "#   build/<dir>/tests/engine/engine_golden > tests/engine/golden_digests.txt\n";

}  // namespace
}  // namespace aa::test

int main(int argc, char** argv) {
    return aa::test::goldenMain("engine_golden", argc, argv, aa::test::kHeader, aa::test::renderCases());
}
