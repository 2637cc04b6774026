// engine_golden: renders a fixed set of synthetic frames through the kernel
// frame at all three depths, all key modes and both edge rules, and prints one
// 64-bit digest of the output per case. The native and the Windows build must
// print the same list: the committed golden_digests.txt (small frames) and
// large_digests.txt (UHD frames, --large).
//   engine_golden [--large]              print the list (header included)
//   engine_golden [--large] --check F    compare with list file F; exit 1 on any difference
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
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
    // Last part of the case name, so a renamed entry shows up as one case missing from the list
    // and one no longer rendered.
    const char* name;
    AntiAliasSettings settings;
};

// Besides ordinary values the table holds softness 0, negative thresholds and numbers far outside
// the usual ranges, so the digests also pin down how such settings are treated. Each picture and
// depth gives 3 modes * 2 rules * 8 entries = 48 lines.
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

// The UHD cases: the sparse frame under the built-in settings (key white at
// threshold 0, the 8-bit exact key path), the dense one under a soft, bent set
// keyed on red with a tolerance.
const SettingsCase kLargeSparseSettings[] = {{"default", AntiAliasSettings::builtIn()}};
const SettingsCase kLargeDenseSettings[] = {{"soft", {30, 100, 40, 0, 255, 0, 0, 60, 0, 1}}};

// Indexed by the loop counters of renderAll, so the order must match its choice of key mode and
// edge rule.
const char* const kModeNames[] = {"off", "on", "inverted"};
const char* const kRuleNames[] = {"with", "opaque"};

// Each call gets its own memory environment and an idle trace, so no state passes from one case to
// the next through them.
template <class D, class K>
PF_Err runOne(const PixelView<const typename D::Pixel>& in, const PixelView<typename D::Pixel>& out,
              const AntiAliasSettings& s, EdgeRule rule) {
    MemoryEnv env;
    NoTrace trace;
    return runKernelFrame<D, K>(in, out, s, rule, env, trace);
}

// The small cases hash byte by byte, the large ones by lanes.
struct SmallDigest {
    template <class P>
    static uint64_t of(PF_Err err, const PixelView<P>& out) {
        FrameDigest digest;
        digest.addU32(static_cast<uint32_t>(err));
        digest.addPixels(out);
        return digest.value();
    }
};
struct LargeDigest {
    template <class P>
    static uint64_t of(PF_Err err, const PixelView<P>& out) {
        LaneDigest digest;
        digest.addPixels(out);
        return digest.value(static_cast<uint32_t>(err));
    }
};

// Renders one input at depth D under every mode, rule and settings case.
template <class D, class Digest, size_t N>
void renderAll(const std::string& depth, const std::string& picture, int w, int h, int padPixels,
               const std::vector<typename D::Pixel>& pixels, const SettingsCase (&settings)[N],
               std::vector<Line>& lines) {
    using P = typename D::Pixel;
    const ptrdiff_t rowbytes = static_cast<ptrdiff_t>(sizeof(P)) * (w + padPixels);
    std::vector<uint8_t> inBytes(static_cast<size_t>(rowbytes) * h, 0x5A);
    const PixelView<P> inView{inBytes.data(), rowbytes, w, h};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            inView.at(x, y) = pixels[static_cast<size_t>(y) * w + x];
    const PixelView<const P> in{inBytes.data(), rowbytes, w, h};

    std::vector<uint8_t> outBytes(inBytes.size());
    const PixelView<P> out{outBytes.data(), rowbytes, w, h};
    for (int mode = 0; mode < 3; ++mode)
        for (int rule = 0; rule < 2; ++rule)
            for (const SettingsCase& sc : settings) {
                AntiAliasSettings s = sc.settings;
                s.colorkeyEnable = mode != 0;
                s.colorkeyInvert = mode == 2;
                std::fill(outBytes.begin(), outBytes.end(), uint8_t{0xC3});
                const EdgeRule edgeRule = rule == 0 ? withTransparent : opaqueOnly;
                const PF_Err err = mode == 0   ? runOne<D, KeyOff>(in, out, s, edgeRule)
                                   : mode == 1 ? runOne<D, KeyOn>(in, out, s, edgeRule)
                                               : runOne<D, KeyInverted>(in, out, s, edgeRule);
                lines.push_back(
                    {depth + "." + picture + "." + kModeNames[mode] + "." + kRuleNames[rule] + "." + sc.name,
                     hexDigest(Digest::of(err, PixelView<const P>{out.base, out.rowbytes, w, h}))});
            }
}

template <class D>
void renderPictures(const std::string& depth, const std::vector<LevelPicture>& pictures,
                    std::vector<Line>& lines) {
    for (const LevelPicture& p : pictures) {
        std::vector<typename D::Pixel> pixels;
        for (const auto& v : p.levels)
            pixels.push_back(pixelOfLevels<typename D::Pixel>(v));
        renderAll<D, SmallDigest>(depth, p.name, p.width, p.height, p.padPixels, pixels, kSettings, lines);
    }
}

// A palette frame at depth D, as the UHD cases take it.
template <class D, size_t N>
void renderLarge(const std::string& depth, const std::string& picture, const ShapeFrame& frame, int padPixels,
                 const SettingsCase (&settings)[N], std::vector<Line>& lines) {
    std::vector<typename D::Pixel> pixels(frame.index.size());
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = paletteColour<typename D::Pixel>(frame.index[i]);
    renderAll<D, LargeDigest>(depth, picture, frame.width, frame.height, padPixels, pixels, settings, lines);
}

template <size_t N>
void renderLargeAtEveryDepth(const std::string& picture, const ShapeFrame& frame, int padPixels,
                             const SettingsCase (&settings)[N], std::vector<Line>& lines) {
    renderLarge<Depth8>("8", picture, frame, padPixels, settings, lines);
    renderLarge<Depth16>("16", picture, frame, padPixels, settings, lines);
    renderLarge<DepthF32>("f32", picture, frame, padPixels, settings, lines);
}

std::vector<Line> renderCases() {
    const std::vector<LevelPicture> pictures = goldenPictures();
    std::vector<Line> lines;
    renderPictures<Depth8>("8", pictures, lines);
    renderPictures<Depth16>("16", pictures, lines);
    renderPictures<DepthF32>("f32", pictures, lines);
    renderAll<DepthF32, SmallDigest>("f32", "ieee", 29, 23, 2, ieeePicture(29, 23), kSettings, lines);
    return lines;
}

// Sparse edges (about 1 % of the pixels) on a full UHD frame, dense ones
// (about a fifth) on an odd width with padded rows.
std::vector<Line> renderLargeCases() {
    std::vector<Line> lines;
    renderLargeAtEveryDepth("4k.shapes", makeShapeFrame(3840, 2160, 2024), 0, kLargeSparseSettings, lines);
    renderLargeAtEveryDepth("4k.strokes", makeStrokeFrame(3837, 2160, 7), 5, kLargeDenseSettings, lines);
    return lines;
}

const char kHeader[] =
    "# Golden digests of the anti-aliasing engine: one line per case, \"<case> <digest>\",\n"
    "# case = depth.picture.keymode.edgerule.settings, digest = FNV-1a 64 of the result code\n"
    "# and the output pixels (UHD frames: folded from four word lanes, frame_digest.h).\n"
    "# The native and the Windows build must both reproduce this file.\n"
    "# A changed digest means the engine's output changed. When that change is intended,\n"
    "# regenerate with the native build:\n"
    "#   build/<dir>/tests/engine/engine_golden > tests/engine/golden_digests.txt\n"
    "#   build/<dir>/tests/engine/engine_golden --large > tests/engine/large_digests.txt\n";

}  // namespace
}  // namespace aa::test

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool large = !args.empty() && args[0] == "--large";
    if (large) args.erase(args.begin());
    const bool checking = args.size() == 2 && args[0] == "--check";
    if (!args.empty() && !checking) {
        std::cerr << "usage: engine_golden [--large] [--check digests.txt]\n";
        return 2;
    }
    const std::vector<aa::test::Line> lines = large ? aa::test::renderLargeCases() : aa::test::renderCases();
    if (checking) return aa::test::checkGoldenList("engine_golden", args[1].c_str(), lines);
    std::cout << aa::test::kHeader;
    for (const aa::test::Line& l : lines)
        std::cout << l.name << " " << l.digest << "\n";
    return 0;
}
