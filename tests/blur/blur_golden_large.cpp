// blur_golden_large: digests of the eight blur drivers on UHD frames (noise
// with transparent holes on 3840x2160, hard-edged shapes on an odd width),
// with a key mask of regions or every pixel marked, and of whole 8-bit
// renders through the pipeline. Each row of the case table runs at 16 bits
// and float, Gaussian and box, "Keep Division" off and on. The native and the
// Windows build must print the same list: large_digests.txt.
//   blur_golden_large              print the list (header included)
//   blur_golden_large --check F    compare with list file F; exit 1 on any difference
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "blur/blur_driver_table.h"
#include "blur/key_mask.h"
#include "engine/pixels.h"
// After the engine's pixel views, which the digests read.
#include "frame_digest.h"
#include "golden_list.h"
#include "pipeline_run.h"
#include "shape_frame.h"
#include "share/AEUtil/ae_exception.h"

namespace blur::test {
namespace {

using aa::test::GoldenLine;
using aa::test::hexDigest;

constexpr int kHeight = 2160;

enum class Picture { noise, shapes };
enum class Marks { regions, all };

struct Setting {
    const char* name;
    double aspect;
    double radii[4];  // alpha, red, green, blue
    int repeat;
    int centreWeight;
};

struct LargeCase {
    Picture picture;
    Marks marks;
    Setting setting;
    // With every pixel marked "Keep Division" gives the same bytes: one row
    // runs both drivers to show it, the others only the whole-line ones.
    bool bothRules = true;
};

// Radii 1 to 150 (a radius of 1 leaves its channel as it is) (past 100 the Gaussian's flat part), repeats 1
// to 3, one asymmetric set with a centre weight and aspects both ways.
const LargeCase kCases[] = {
    {Picture::noise, Marks::all, {"defaults", 0, {1, 1, 6, 16}, 3, 0}},
    {Picture::noise, Marks::regions, {"r50.repeat2", 0, {50, 50, 50, 50}, 2, 0}},
    {Picture::noise, Marks::regions, {"small", 0, {1, 2, 1, 4}, 1, 0}},
    {Picture::shapes, Marks::regions, {"mixed.aspect0.4.centre2", 0.4, {3, 50, 20, 1}, 3, 2}},
    {Picture::shapes, Marks::all, {"r20", 0, {20, 20, 20, 20}, 1, 0}, false},
    {Picture::shapes, Marks::regions, {"r6.repeat2.aspect-1.5", -1.5, {6, 6, 6, 6}, 2, 0}},
    {Picture::shapes, Marks::all, {"r150.mixed", 0, {150, 10, 120, 6}, 1, 0}, false},
};

template <class P>
ChannelOf<P> fullScale() {
    if constexpr (sizeof(P) == 8) {
        return 32768;
    } else {
        return 1.0f;
    }
}

// Every channel random over the depth's range (float also a little beyond
// it, and negative); about one pixel in five has alpha 0.
template <class P>
void fillNoise(testhost::World& world, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x) {
            ChannelOf<P> c[4];
            for (auto& v : c) {
                if constexpr (sizeof(P) == 8) {
                    v = static_cast<uint16_t>(rng() % 32769);
                } else {
                    v = static_cast<float>(int(rng() % 1201) - 100) / 1000.0f;
                }
            }
            if (rng() % 5 == 0) c[0] = 0;
            world.at<P>(x, y) = P{c[0], c[1], c[2], c[3]};
        }
}

template <class P>
void fillShapes(testhost::World& world, uint32_t seed) {
    const aa::test::ShapeFrame frame = aa::test::makeShapeFrame(world.width(), world.height(), seed);
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x) {
            const aa::test::PaletteEntry e = aa::test::kPalette[frame.at(x, y)];
            const ChannelOf<P> one = fullScale<P>(), zero{};
            world.at<P>(x, y) = P{e.a ? one : zero, e.r ? one : zero, e.g ? one : zero, e.b ? one : zero};
        }
}

// Regions: the odd palette entries of a shape frame, less a band of rows and
// one of columns, so that runs of every length, empty lines and both hit
// arrays matter.
KeyMask makeMask(Marks marks, int width, int height) {
    KeyMask mask;
    allocateKeyMask(mask, width, height);
    if (marks == Marks::all) {
        fillKeyMask(mask, 255);
        return mask;
    }
    fillKeyMask(mask, 0);
    const aa::test::ShapeFrame frame = aa::test::makeShapeFrame(width, height, 91);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool band = (y >= 700 && y < 760) || (x >= 1900 && x < 1933);
            if (band || frame.at(x, y) % 2 == 0) continue;
            mask.row(y)[x] = static_cast<unsigned char>(1 + (x + y) % 255);
            mask.rowHit[y] = mask.colHit[x] = 1;
        }
    return mask;
}

template <class P>
void addWorld(aa::test::LaneDigest& digest, const testhost::World& world) {
    // The view type has no const base; the digest only reads.
    digest.addPixels(aa::PixelView<const P>{const_cast<uint8_t*>(world.row(0)), world.rowbytes(),
                                            world.width(), world.height()});
}

template <class P>
void runCase(const std::string& depth, const LargeCase& c, const testhost::World& source, const KeyMask& mask,
             std::vector<GoldenLine>& lines) {
    testhost::Host host;
    PF_InData inData = host.makeInData();
    const PF_Rect rect{0, 0, source.width(), source.height()};
    for (const int blurType : {1, 2})
        for (const bool keep : {false, true}) {
            if (keep && !c.bothRules) continue;
            testhost::World destination = source.clone(), scratch = source.clone();
            const PF_Err err = blurDriverFor<P>(blurType, keep)(
                destination.get(), &inData, PF_Iterations_ONCE_PER_PROCESSOR,
                const_cast<PF_EffectWorld*>(source.get()), scratch.get(), &rect, &mask, c.setting.aspect,
                c.setting.radii, c.setting.repeat, c.setting.centreWeight, nullptr);
            aa::test::LaneDigest digest;
            addWorld<P>(digest, destination);
            addWorld<P>(digest, scratch);
            lines.push_back({depth + "." + (c.picture == Picture::noise ? "noise" : "shapes") + "." +
                                 (c.marks == Marks::all ? "all" : "regions") + "." +
                                 (blurType == 1 ? "gauss" : "box") + (keep ? ".keep." : ".whole.") +
                                 c.setting.name,
                             hexDigest(digest.value(static_cast<uint32_t>(err)))});
        }
}

template <class P>
void driverCases(const std::string& depth, std::vector<GoldenLine>& lines) {
    for (const Picture picture : {Picture::noise, Picture::shapes}) {
        const int width = picture == Picture::noise ? 3840 : 3837;
        testhost::World source(width, kHeight, depthOf<P>());
        if (picture == Picture::noise) {
            fillNoise<P>(source, 2026);
        } else {
            fillShapes<P>(source, 2027);
        }
        for (const Marks marks : {Marks::regions, Marks::all}) {
            const KeyMask mask = makeMask(marks, width, kHeight);
            for (const LargeCase& c : kCases)
                if (c.picture == picture && c.marks == marks) runCase<P>(depth, c, source, mask, lines);
        }
    }
}

// Whole 8-bit renders of a few render cases: the drivers at 16 bits behind
// the key mask, brightness and conversions.
void pipelineCases(std::vector<GoldenLine>& lines) {
    for (const RenderCase& rc : kRenderCases) {
        const std::string_view name = rc.name;
        if (name != "defaults" && name != "keys_four_invert_brightness_50" &&
            name != "key_extract_brightness_75")
            continue;
        framework::RenderContext values = defaultValues();
        testhost::HostSettings settings;
        rc.setup(values, settings);
        PipelineRun<aa::Pixel8> run(settings, 3837, kHeight, 5);
        PF_Err err;
        try {
            err = run.render(values);
        } catch (const AEUtil::AEException& e) {
            err = e.code();
        }
        aa::test::LaneDigest digest;
        addWorld<aa::Pixel8>(digest, run.output);
        lines.push_back(
            {"8.pipeline." + std::string(name), hexDigest(digest.value(static_cast<uint32_t>(err)))});
    }
}

std::vector<GoldenLine> renderCases() {
    std::vector<GoldenLine> lines;
    driverCases<aa::Pixel16>("16", lines);
    driverCases<aa::PixelF32>("f32", lines);
    pipelineCases(lines);
    return lines;
}

const char kHeader[] =
    "# Golden digests of the blur on UHD frames: the eight drivers and whole 8-bit renders, one\n"
    "# line per case, \"<case> <digest>\" (destination and scratch, or the render's output, folded\n"
    "# from four word lanes: frame_digest.h). The native and the Windows build must both reproduce\n"
    "# this file. When a change of output is intended, regenerate with the native build:\n"
    "#   build/<dir>/tests/blur/blur_golden_large > tests/blur/large_digests.txt\n";

}  // namespace
}  // namespace blur::test

int main(int argc, char** argv) {
    return aa::test::goldenMain("blur_golden_large", argc, argv, blur::test::kHeader,
                                blur::test::renderCases());
}
