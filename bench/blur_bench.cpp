// Throughput of the blur drivers on a UHD frame of noise with every pixel
// marked, through the stand-in host's iterate_generic on all cores and on one.
// One iteration is one driver call: repeat + 1 passes. Reports megapixels per
// second of the frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "blur/blur_drivers.h"
#include "blur/key_mask.h"
#include "host.h"
#include "world.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

struct Setting {
    double radii[4];
    int repeat;
};

// range(0): radius (0: the default settings' radii 1, 1, 6, 16 with repeat 3);
// range(1): threads (0: all cores).
void BM_Blur(benchmark::State& state, blur::BlurDriver driver, int depth) {
    const int radius = int(state.range(0));
    const Setting s = radius == 0
                          ? Setting{{1, 1, 6, 16}, 3}
                          : Setting{{double(radius), double(radius), double(radius), double(radius)}, 1};
    testhost::HostSettings hs;
    hs.threads = int(state.range(1));
    testhost::Host host(hs);
    PF_InData inData = host.makeInData();
    testhost::World source(kWidth, kHeight, depth), destination(kWidth, kHeight, depth),
        scratch(kWidth, kHeight, depth);
    source.fillNoise(7);
    blur::KeyMask mask;
    blur::allocateKeyMask(mask, kWidth, kHeight);
    blur::fillKeyMask(mask, 255);
    const PF_Rect rect{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        const PF_Err err = driver(destination.get(), &inData, PF_Iterations_ONCE_PER_PROCESSOR, source.get(),
                                  scratch.get(), &rect, &mask, 0, s.radii, s.repeat, 0, nullptr);
        if (err != PF_Err_NONE) state.SkipWithError("driver failed");
        benchmark::ClobberMemory();
    }
    state.counters["MP/s"] = benchmark::Counter(double(kWidth) * kHeight * 1e-6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

void arguments(benchmark::internal::Benchmark* b) {
    const int cores = int(std::thread::hardware_concurrency());
    for (int radius : {0, 10, 50})
        for (int threads : {cores, 1})
            b->Args({radius, threads});
    b->ArgNames({"radius", "threads"})->Unit(benchmark::kMillisecond)->UseRealTime();
    // With --benchmark_repetitions, the fastest run: the least disturbed by other load.
    b->ComputeStatistics("min",
                         [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

BENCHMARK_CAPTURE(BM_Blur, gauss16, &blur::runGaussianBlur16, 16)->Apply(arguments);
BENCHMARK_CAPTURE(BM_Blur, gaussF32, &blur::runGaussianBlurF32, 32)->Apply(arguments);
BENCHMARK_CAPTURE(BM_Blur, box16, &blur::runBoxBlur16, 16)->Apply(arguments);
BENCHMARK_CAPTURE(BM_Blur, boxF32, &blur::runBoxBlurF32, 32)->Apply(arguments);

}  // namespace

BENCHMARK_MAIN();
