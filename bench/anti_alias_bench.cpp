// Throughput of the anti-aliasing kernels on a UHD frame of hard-edged shapes:
// the kernel frame with its copy, first and second pass, through the native
// memory environment. Reports megapixels per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "depth16.h"
#include "depth8.h"
#include "depth_f32.h"
#include "kernel_frame.h"
#include "key_mode.h"
#include "memory_env.h"
#include "shape_frame.h"

namespace {

using namespace aa;

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

const test::ShapeFrame& shapes() {
    static const test::ShapeFrame frame = test::makeShapeFrame(kWidth, kHeight, 2024);
    return frame;
}

template <class D, class K>
void BM_Kernel(benchmark::State& state) {
    using P = typename D::Pixel;
    const test::ShapeFrame& frame = shapes();
    std::vector<P> in(static_cast<size_t>(kWidth) * kHeight), out(in.size());
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = test::paletteColour<P>(frame.index[i]);
    const ptrdiff_t rowbytes = static_cast<ptrdiff_t>(sizeof(P)) * kWidth;
    const PixelView<const P> inView{reinterpret_cast<uint8_t*>(in.data()), rowbytes, kWidth, kHeight};
    const PixelView<P> outView{reinterpret_cast<uint8_t*>(out.data()), rowbytes, kWidth, kHeight};

    AntiAliasSettings settings = AntiAliasSettings::builtIn();
    settings.colorkeyEnable = K::active;  // key white: the shapes' white turns into soft alpha edges
    MemoryEnv env;
    NoTrace trace;
    for (auto _ : state) {
        const PF_Err err = runKernelFrame<D, K>(inView, outView, settings, withTransparent, env, trace);
        benchmark::DoNotOptimize(err);
        benchmark::ClobberMemory();
    }
    state.counters["MP/s"] = benchmark::Counter(
        static_cast<double>(kWidth) * kHeight * 1e-6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

BENCHMARK_TEMPLATE(BM_Kernel, Depth16, KeyOff)->Name("antiAlias16/3840x2160")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Kernel, Depth16, KeyOn)
    ->Name("antiAlias16Key/3840x2160")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Kernel, Depth8, KeyOff)->Name("antiAlias8/3840x2160")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Kernel, DepthF32, KeyOff)
    ->Name("antiAliasF32/3840x2160")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
