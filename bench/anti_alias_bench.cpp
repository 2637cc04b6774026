// The anti-aliasing engine against its peers, side by side on one thread: the
// kernel frame (copy, first and second pass, through the native memory
// environment) beside OpenCV's 3x3 box filter (cv::blur) of the same frame and
// pixel type, and beside a memcpy of the frame, the bandwidth floor.
//   anti_alias_bench [--rounds N]          the table of every case
//   anti_alias_bench --case FRAME DEPTH KEY [--rounds N]
//       one case (FRAME shapes|strokes|flat|noise, DEPTH 8|16|32, KEY off|on),
//       printed as engine_ms=, blur_ms=, memcpy_ms= (minimums) for scripts/bench
//   anti_alias_bench --write-frames DIR    the frames as 8-bit PNGs, for fxrun
#include <cstdio>
#include <cstring>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bench_frames.h"
#include "depth16.h"
#include "depth8.h"
#include "depth_f32.h"
#include "golden_pictures.h"
#include "kernel_frame.h"
#include "key_mode.h"
#include "memory_env.h"
#include "png_image.h"
#include "side_by_side.h"

namespace bench {
namespace {

using aa::test::LevelPicture;

struct Result {
    Timing engine, blur, copy;
};

// The memory of every frame of a run, allocated once at the size of a float
// frame and reused at every depth: fresh buffers for each frame would time
// the kernel's page handling along with the pixels (the first calls on new
// memory run on small pages, the later ones on huge pages).
struct FrameMemory {
    static constexpr size_t kBytes = size_t{kFrameWidth} * kFrameHeight * sizeof(aa::PixelF32);
    std::vector<uint8_t> in = std::vector<uint8_t>(kBytes), out = std::vector<uint8_t>(kBytes),
                         blurred = std::vector<uint8_t>(kBytes);
    aa::MemoryEnv env;

    FrameMemory() {
        env.fillStorage = false;
    }  // the map storage is kept from call to call, as in a host's pool
};

// One frame at depth D in the run's memory: the input, the engine's output,
// OpenCV's output.
template <class D>
struct DepthFrame {
    using P = typename D::Pixel;
    static constexpr int cvType = sizeof(P) == 4 ? CV_8UC4 : sizeof(P) == 8 ? CV_16UC4 : CV_32FC4;

    int width, height;
    P* in;
    P* out;
    P* blurred;
    aa::MemoryEnv& env;

    DepthFrame(const LevelPicture& picture, FrameMemory& memory)
        : width(picture.width),
          height(picture.height),
          in(reinterpret_cast<P*>(memory.in.data())),
          out(reinterpret_cast<P*>(memory.out.data())),
          blurred(reinterpret_cast<P*>(memory.blurred.data())),
          env(memory.env) {
        for (size_t i = 0; i < picture.levels.size(); ++i)
            in[i] = aa::test::pixelOfLevels<P>(picture.levels[i]);
    }

    size_t pixels() const { return static_cast<size_t>(width) * height; }
    ptrdiff_t rowbytes() const { return static_cast<ptrdiff_t>(sizeof(P)) * width; }

    void render(bool keyed) {
        const aa::PixelView<const P> inView{reinterpret_cast<uint8_t*>(in), rowbytes(), width, height};
        const aa::PixelView<P> outView{reinterpret_cast<uint8_t*>(out), rowbytes(), width, height};
        AntiAliasSettings settings = AntiAliasSettings::builtIn();  // keys white at threshold 0
        settings.colorkeyEnable = keyed;
        aa::NoTrace trace;
        const PF_Err err =
            keyed ? aa::runKernelFrame<D, aa::KeyOn>(inView, outView, settings, withTransparent, env, trace)
                  : aa::runKernelFrame<D, aa::KeyOff>(inView, outView, settings, withTransparent, env, trace);
        if (err) std::fprintf(stderr, "anti_alias_bench: the kernel returned %d\n", err);
    }

    void blur() {
        const cv::Mat src(height, width, cvType, in);
        cv::Mat dst(height, width, cvType, blurred);
        cv::blur(src, dst, cv::Size(3, 3));
    }

    void copy() { std::memcpy(out, in, pixels() * sizeof(P)); }

    Result time(bool keyed, int rounds) {
        const std::vector<Timing> t =
            timeSideBySide({[&] { render(keyed); }, [&] { blur(); }, [&] { copy(); }}, rounds);
        return {t[0], t[1], t[2]};
    }
};

// Calls f with a value of the depth trait of DEPTH (8, 16 or 32).
template <class F>
void withDepth(int depth, F&& f) {
    switch (depth) {
        case 8:
            return f(aa::Depth8{});
        case 16:
            return f(aa::Depth16{});
        default:
            return f(aa::DepthF32{});
    }
}

const char* depthLabel(int depth) {
    return depth == 8 ? "8-bit" : depth == 16 ? "16-bit" : "float";
}

// OpenCV's box filter on one thread and on all: the same time, since it
// takes no threads; measured so that the table can say so.
std::pair<Timing, Timing> blurThreadCheck(const LevelPicture& picture, FrameMemory& memory) {
    DepthFrame<aa::Depth16> frame(picture, memory);
    const int all = static_cast<int>(std::thread::hardware_concurrency());
    const std::vector<Timing> t = timeSideBySide({[&] {
                                                      cv::setNumThreads(1);
                                                      frame.blur();
                                                  },
                                                  [&] {
                                                      cv::setNumThreads(all);
                                                      frame.blur();
                                                  }},
                                                 5);
    cv::setNumThreads(1);
    return {t[0], t[1]};
}

int printTable(int rounds) {
    cv::setNumThreads(1);
    FrameMemory memory;
    const unsigned cores = std::thread::hardware_concurrency();
    std::printf(
        "anti-aliasing engine, one thread, %dx%d frames, minimum of %d rounds side by side (%u cores)\n",
        kFrameWidth, kFrameHeight, rounds, cores);
    bool checked = false;
    for (const char* name : kFrameNames) {
        const LevelPicture picture = makeBenchFrame(name);
        if (!checked) {
            const auto [one, all] = blurThreadCheck(picture, memory);
            std::printf(
                "peers: OpenCV %s cv::blur 3x3 of the same pixel type on one thread (its box filter uses\n"
                "no threads: 16-bit %s %.1f ms on 1 thread, %.1f ms on %u), and memcpy of the frame\n",
                CV_VERSION, name, one.minMs, all.minMs, cores);
            std::printf("%-19s %10s %9s %7s %10s %9s\n", "case", "engine ms", "blur ms", "x blur",
                        "memcpy ms", "x memcpy");
            checked = true;
        }
        for (int depth : {8, 16, 32}) {
            withDepth(depth, [&](auto trait) {
                DepthFrame<decltype(trait)> frame(picture, memory);
                for (bool keyed : {false, true}) {
                    const Result r = frame.time(keyed, rounds);
                    const std::string label =
                        std::string(depthLabel(depth)) + (keyed ? " keyed " : " ") + name;
                    std::printf("%-19s %10.2f %9.2f %7.2f %10.2f %9.2f\n", label.c_str(), r.engine.minMs,
                                r.blur.minMs, r.engine.minMs / r.blur.minMs, r.copy.minMs,
                                r.engine.minMs / r.copy.minMs);
                    std::fflush(stdout);
                }
            });
        }
    }
    return 0;
}

int printCase(const std::string& name, int depth, bool keyed, int rounds) {
    cv::setNumThreads(1);
    FrameMemory memory;
    const LevelPicture picture = makeBenchFrame(name);
    withDepth(depth, [&](auto trait) {
        DepthFrame<decltype(trait)> frame(picture, memory);
        const Result r = frame.time(keyed, rounds);
        std::printf("engine_ms=%.3f blur_ms=%.3f memcpy_ms=%.3f\n", r.engine.minMs, r.blur.minMs,
                    r.copy.minMs);
    });
    return 0;
}

int writeFrames(const std::string& dir) {
    for (const char* name : kFrameNames) {
        const LevelPicture picture = makeBenchFrame(name);
        fxrun::PngImage image{picture.width, picture.height, 8, {}};
        image.rgba.reserve(picture.levels.size() * 4);
        for (const auto& v : picture.levels)
            image.rgba.insert(image.rgba.end(), {v[1], v[2], v[3], v[0]});
        fxrun::writePngFile(dir + "/" + name + ".png", image);
    }
    return 0;
}

int usage() {
    std::fputs(
        "usage: anti_alias_bench [--rounds N] | --case FRAME 8|16|32 off|on [--rounds N]"
        " | --write-frames DIR\n",
        stderr);
    return 2;
}

bool knownFrame(const std::string& name) {
    for (const char* n : kFrameNames)
        if (name == n) return true;
    return false;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int rounds = 7;
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--rounds") {
            rounds = std::max(1, std::atoi(args[i + 1].c_str()));
            args.erase(args.begin() + static_cast<ptrdiff_t>(i),
                       args.begin() + static_cast<ptrdiff_t>(i) + 2);
            break;
        }
    }
    try {
        if (args.empty()) return bench::printTable(rounds);
        if (args.size() == 2 && args[0] == "--write-frames") return bench::writeFrames(args[1]);
        if (args.size() == 4 && args[0] == "--case" && bench::knownFrame(args[1]) &&
            (args[2] == "8" || args[2] == "16" || args[2] == "32") && (args[3] == "off" || args[3] == "on"))
            return bench::printCase(args[1], std::atoi(args[2].c_str()), args[3] == "on", rounds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "anti_alias_bench: %s\n", e.what());
        return 1;
    }
    return bench::usage();
}
