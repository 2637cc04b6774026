// The blur beside OpenCV, side by side on 3840x2160 frames: each pass of a
// driver family, the driver calls and whole renders through the stand-in host
// on all cores and on one thread, against cv::blur and cv::GaussianBlur of the
// same window, pixel type and thread count; then the goals, met or not.
//   blur_bench [--rounds N] [--quick]     the tables (--quick: 3 rounds, all cores only)
//   blur_bench --render CASE DEPTH [--rounds N]
//       one whole render on all cores (CASE default, gauss10|20|50, box10|20|50;
//       DEPTH 8|16|32), printed as native_ms= (minimum) for scripts/bench
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <opencv2/core/utility.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bench_frames.h"
#include "blur/world_copy.h"
#include "blur_peers.h"
#include "blur_runs.h"
#include "framework/suite_cache.h"
#include "golden_pictures.h"
#include "host.h"
#include "share/AEUtil/effect_world_ptr.h"
#include "side_by_side.h"

namespace bench {
namespace {

using aa::test::LevelPicture;

struct Options {
    int rounds = 5;
    bool oneThread = true;
};

// The frame in a world of the pixel type P.
template <class P>
void fillWorld(testhost::World& world, const LevelPicture& picture) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            world.at<P>(x, y) = aa::test::pixelOfLevels<P>(picture.levels[size_t(y) * picture.width + x]);
}

void check(PF_Err err, const char* what) {
    if (err != PF_Err_NONE) {
        std::fprintf(stderr, "blur_bench: %s returned %d\n", what, int(err));
        std::exit(1);
    }
}

// The host and its worlds for one depth: the frame, an output and a scratch
// world, every pixel marked; OpenCV writes a matrix of its own.
template <class P>
struct Bench {
    testhost::Host& host;
    PF_InData in;
    testhost::World source, destination, scratch;
    blur::KeyMask mask;
    cv::Mat peerOut;

    Bench(testhost::Host& h, const LevelPicture& picture)
        : host(h),
          in(h.makeInData()),
          source(picture.width, picture.height, kDepthOf<P>),
          destination(picture.width, picture.height, kDepthOf<P>),
          scratch(picture.width, picture.height, kDepthOf<P>),
          peerOut(picture.height, picture.width, cvTypeOf(kDepthOf<P>)) {
        fillWorld<P>(source, picture);
        blur::allocateKeyMask(mask, picture.width, picture.height);
        blur::fillKeyMask(mask, 255);
    }

    std::function<void()> peer(const Peer& p) {
        return [this, p] { p.run(matOf(source), peerOut); };
    }
};

// The timings of one row of the table: ours and the peer's, all cores and one thread.
struct Row {
    std::string label;
    Timing ours[2], peer[2];  // all cores, one thread
    bool oneThread = false;   // ours[1] and peer[1] measured
};

struct Results {
    std::vector<Row> rows;
    const Row* find(const std::string& label) const {
        for (const Row& r : rows)
            if (r.label == label) return &r;
        return nullptr;
    }
};

int cores() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// The runs side by side on the given number of threads (the host's
// iterate_generic and OpenCV alike).
std::vector<Timing> timeOn(testhost::Host& host, int threads, const std::vector<std::function<void()>>& runs,
                           const Options& options) {
    host.settings().threads = threads;
    cv::setNumThreads(threads);
    std::vector<Timing> t = timeSideBySide(runs, options.rounds);
    host.settings().threads = 0;
    return t;
}

void printHeader() {
    std::printf("%-48s %9s %9s %6s  %9s %9s %6s  %s\n", "case", "all ms", "peer ms", "x", "one ms", "peer ms",
                "x", "peer");
}

// Rows ours[i] against the peer (the last timing of each phase): all[i] on
// all cores, and one[i] on one thread for the first one.size() - 1 rows.
void addRows(Results& results, const std::vector<std::string>& labels, const std::vector<Timing>& all,
             const std::vector<Timing>& one, const std::string& peerLabel) {
    for (size_t i = 0; i < labels.size(); ++i) {
        Row row{labels[i], {all[i], {}}, {all.back(), {}}, i + 1 < one.size()};
        if (row.oneThread) {
            row.ours[1] = one[i];
            row.peer[1] = one.back();
        }
        std::printf("%-48s %9.2f %9.2f %6.2f", row.label.c_str(), row.ours[0].minMs, row.peer[0].minMs,
                    row.ours[0].minMs / row.peer[0].minMs);
        if (row.oneThread)
            std::printf("  %9.2f %9.2f %6.2f", row.ours[1].minMs, row.peer[1].minMs,
                        row.ours[1].minMs / row.peer[1].minMs);
        else
            std::printf("  %9s %9s %6s", "-", "-", "-");
        std::printf("  %s\n", peerLabel.c_str());
        std::fflush(stdout);
        results.rows.push_back(row);
    }
}

std::string caseLabel(int depth, Kernel kernel, int radius, bool keepDivision) {
    return std::string(depthLabel(depth)) + " " + kernelLabel(kernel) + " r" + std::to_string(radius) +
           (keepDivision ? " keep division" : "");
}

// The row pass, the column pass and the driver with repeat 1 (rows then
// columns) and 3 (the default), beside the peer of the first repeat's pass.
template <class P>
void passRows(Bench<P>& b, Results& results, Kernel kernel, int radius, bool keepDivision,
              const Options& options) {
    const PassRun<P> rows(&b.in, b.source, b.destination, b.mask, kernel, radius, keepDivision, true);
    const PassRun<P> columns(&b.in, b.source, b.destination, b.mask, kernel, radius, keepDivision, false);
    auto driver = [&b, kernel, radius, keepDivision](int repeat) {
        return [&b, kernel, radius, keepDivision, repeat] {
            check(runDriver<P>(&b.in, b.destination, b.source, b.scratch, b.mask, kernel, radius,
                               keepDivision, repeat),
                  "the driver");
        };
    };
    const Peer peer = peerOf(kernel, radius);
    const std::function<void()> rowPass = [&] { check(rows(), "the row pass"); };
    const std::function<void()> columnPass = [&] { check(columns(), "the column pass"); };
    const std::vector<Timing> all =
        timeOn(b.host, cores(), {rowPass, columnPass, driver(1), driver(3), b.peer(peer)}, options);
    // On one thread the passes only: a driver call costs its passes.
    std::vector<Timing> one;
    if (options.oneThread) one = timeOn(b.host, 1, {rowPass, columnPass, b.peer(peer)}, options);
    const std::string label = caseLabel(kDepthOf<P>, kernel, radius, keepDivision);
    addRows(results,
            {label + " row pass", label + " column pass", label + " driver, repeat 1",
             label + " driver, repeat 3"},
            all, one, peer.label());
}

// A whole render of the frame (with its own work worlds) beside a peer, on
// all cores and, with oneThread, on one.
template <class P>
void renderRow(Bench<P>& b, Results& results, const std::string& label,
               const framework::RenderContext& values, const Peer& peer, const Options& options,
               bool oneThread = false) {
    const std::vector<std::function<void()>> runs = {
        [&] { check(renderWhole<P>(&b.in, b.source, b.destination, values), "the render"); }, b.peer(peer)};
    const std::vector<Timing> all = timeOn(b.host, cores(), runs, options);
    std::vector<Timing> one;
    if (oneThread && options.oneThread) one = timeOn(b.host, 1, runs, options);
    addRows(results, {label}, all, one, peer.label());
}

// What a render costs on the calling thread besides its passes: the work
// worlds the host makes and takes back (A and B of the frame's format, for an
// 8-bit frame also X, Y and Z at 16 bits), and two host copies of the frame.
template <class P>
void printRenderOverheads(Bench<P>& b, const Options& options) {
    const A_long w = b.source.width(), h = b.source.height();
    const bool eightBit = kDepthOf<P> == 8;
    const std::vector<Timing> t =
        timeOn(b.host, cores(),
               {[&] {
                    std::vector<AEUtil::EffectWorldPtr> worlds;
                    for (int i = 0; i < (eightBit ? 5 : 2); ++i)
                        worlds.push_back(AEUtil::WorldSuite::newWorld(
                            b.in.effect_ref, w, h, 0, i < 2 ? b.source.format() : PF_PixelFormat_ARGB64));
                },
                [&] {
                    check(blur::copyWorld(&b.in, b.source.get(), b.scratch.get()), "the copy");
                    check(blur::copyWorld(&b.in, b.source.get(), b.destination.get()), "the copy");
                }},
               options);
    std::printf(
        "  %s render, besides its passes: the host's %d work worlds made and disposed %.2f ms, two frame "
        "copies %.2f ms\n",
        depthLabel(kDepthOf<P>), eightBit ? 5 : 2, t[0].minMs, t[1].minMs);
}

// The default settings: box, radii 16 (alpha), 1, 6 and 16, repeat 3; the
// peer takes the largest window.
const Peer kDefaultPeer = peerOf(Kernel::box, 16);

template <class P>
void renderRows(testhost::Host& host, Results& results, const Options& options) {
    constexpr int depth = kDepthOf<P>;
    const std::string d = depthLabel(depth);
    {
        Bench<P> b(host, makeBenchFrame("noise"));
        renderRow(b, results, d + " render default", blur::test::defaultValues(), kDefaultPeer, options,
                  true);
        printRenderOverheads(b, options);
        for (Kernel kernel : {Kernel::gaussian, Kernel::box}) {
            for (int radius : {10, 20, 50}) {
                // 8-bit frames take the pipeline only; the other depths' drivers have their own rows.
                if (depth != 8 && !(kernel == Kernel::gaussian && radius == 20)) continue;
                renderRow(b, results, d + " render " + kernelLabel(kernel) + " r" + std::to_string(radius),
                          radiusValues(kernel, radius), peerOf(kernel, radius), options);
            }
        }
        if (depth != 8) {
            // The goal's peer: one GaussianBlur of kernel 41 at the first pass's sigma.
            renderRow(b, results, d + " render gauss r20 vs kernel 41", radiusValues(Kernel::gaussian, 20),
                      Peer{Kernel::gaussian, 41, 20 / std::sqrt(8.0)}, options);
        }
    }
    // A key mask from one key colour: the shapes frame's background colour.
    const LevelPicture shapes = makeBenchFrame("shapes");
    Bench<P> b(host, shapes);
    framework::RenderContext v = radiusValues(Kernel::gaussian, 20);
    const auto& bg = shapes.levels[0];
    v.keys[0] = {.enable = 1, .color = {bg[0], bg[1], bg[2], bg[3]}, .range = 10};
    v.keepDivision = 0;
    renderRow(b, results, d + " render gauss r20 keyed shapes", v, peerOf(Kernel::gaussian, 20), options);
}

template <class P>
void passTable(testhost::Host& host, Results& results, const Options& options) {
    Bench<P> b(host, makeBenchFrame("noise"));
    for (Kernel kernel : {Kernel::gaussian, Kernel::box}) {
        for (int radius : {10, 20, 50})
            passRows(b, results, kernel, radius, false, options);
        passRows(b, results, kernel, 20, true, options);
    }
}

// A goal on the all-core ratio of a row (the slower of a pass pair).
void goal(const Results& results, const std::string& text, const std::vector<std::string>& labels,
          double limit) {
    double worst = 0;
    std::string worstLabel;
    for (const std::string& label : labels) {
        const Row* row = results.find(label);
        if (!row) return;
        const double x = row->ours[0].minMs / row->peer[0].minMs;
        if (x > worst) {
            worst = x;
            worstLabel = label;
        }
    }
    std::printf("%-58s %6.2f  %-7s (%s)\n", text.c_str(), worst, worst <= limit ? "met" : "NOT met",
                worstLabel.c_str());
}

void printGoals(const Results& results) {
    std::printf("\ngoals, all cores, the worst ratio of the rows each one covers:\n");
    for (int depth : {16, 32}) {
        const std::string d = depthLabel(depth);
        for (bool kd : {false, true}) {
            std::vector<std::string> labels;
            for (int radius : {10, 20, 50}) {
                if (kd && radius != 20) continue;
                const std::string c = caseLabel(depth, Kernel::box, radius, kd);
                labels.push_back(c + " row pass");
                labels.push_back(c + " column pass");
            }
            goal(results,
                 d + " box per pass <= 0.5x blur" + (kd ? " (keep division r20)" : " (r10, r20, r50)"),
                 labels, 0.5);
        }
        const std::string g = caseLabel(depth, Kernel::gaussian, 10, false);
        goal(results, d + " gauss r10 per pass <= 1.0x GaussianBlur", {g + " row pass", g + " column pass"},
             1.0);
        goal(results, d + " whole gauss render r20 <= 2.0x GaussianBlur 41",
             {d + " render gauss r20 vs kernel 41"}, 2.0);
    }
}

int printTables(const Options& options) {
    testhost::Host host;
    host.settings().reuseWorldMemory = true;  // a host's world cache, as fxrun's
    framework::createSuiteCache(host.basicSuite());
    Results results;
    std::printf(
        "blur, %dx%d frames, minimum of %d rounds side by side; all = %d threads (the host's "
        "iterate_generic\n"
        "and cv::setNumThreads), one = 1. Peers: OpenCV %s cv::blur over the box's window (2r - 1), "
        "cv::GaussianBlur\n"
        "over the Gaussian's window (2r - 1) with sigma r / sqrt(8), the first repeat's kernel (variance r^2 "
        "/ 8).\n"
        "A pass is one direction; the peers filter both. Noise frames, every pixel marked, unless keyed.\n",
        kFrameWidth, kFrameHeight, options.rounds, cores(), CV_VERSION);
    printHeader();
    passTable<aa::Pixel16>(host, results, options);
    passTable<aa::PixelF32>(host, results, options);
    std::printf("\nwhole renders through the pipeline (8-bit frames are blurred at 16 bits), noise frames\n");
    printHeader();
    renderRows<aa::Pixel8>(host, results, options);
    renderRows<aa::Pixel16>(host, results, options);
    renderRows<aa::PixelF32>(host, results, options);
    printGoals(results);
    framework::releaseSuiteCache();
    return 0;
}

// The render of one named case on all cores, for scripts/bench.
template <class P>
int printRender(const std::string& name, const Options& options) {
    testhost::Host host;
    host.settings().reuseWorldMemory = true;  // a host's world cache, as fxrun's
    framework::createSuiteCache(host.basicSuite());
    framework::RenderContext values = blur::test::defaultValues();
    if (name != "default") {
        const Kernel kernel = name.rfind("gauss", 0) == 0 ? Kernel::gaussian : Kernel::box;
        values = radiusValues(kernel, std::atoi(name.c_str() + (kernel == Kernel::gaussian ? 5 : 3)));
    }
    {
        Bench<P> b(host, makeBenchFrame("noise"));
        const std::vector<Timing> t = timeOn(
            host, cores(),
            {[&] { check(renderWhole<P>(&b.in, b.source, b.destination, values), "the render"); }}, options);
        std::printf("native_ms=%.3f\n", t[0].minMs);
    }
    framework::releaseSuiteCache();
    return 0;
}

bool knownCase(const std::string& name) {
    for (const char* n : {"default", "gauss10", "gauss20", "gauss50", "box10", "box20", "box50"})
        if (name == n) return true;
    return false;
}

int usage() {
    std::fputs("usage: blur_bench [--rounds N] [--quick] | --render CASE 8|16|32 [--rounds N]\n", stderr);
    return 2;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bench::Options options;
    bool roundsGiven = false;
    for (size_t i = 0; i < args.size();) {
        if (args[i] == "--rounds" && i + 1 < args.size()) {
            options.rounds = std::max(1, std::atoi(args[i + 1].c_str()));
            roundsGiven = true;
            args.erase(args.begin() + static_cast<ptrdiff_t>(i),
                       args.begin() + static_cast<ptrdiff_t>(i) + 2);
        } else if (args[i] == "--quick") {
            if (!roundsGiven) options.rounds = 3;
            options.oneThread = false;
            args.erase(args.begin() + static_cast<ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    try {
        if (args.empty()) return bench::printTables(options);
        if (args.size() == 3 && args[0] == "--render" && bench::knownCase(args[1])) {
            if (args[2] == "8") return bench::printRender<aa::Pixel8>(args[1], options);
            if (args[2] == "16") return bench::printRender<aa::Pixel16>(args[1], options);
            if (args[2] == "32") return bench::printRender<aa::PixelF32>(args[1], options);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "blur_bench: %s\n", e.what());
        return 1;
    }
    return bench::usage();
}
