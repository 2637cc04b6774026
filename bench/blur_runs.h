// What the blur benchmark times on the stand-in host: one row or column pass
// of a driver family, a driver call, and the whole pipeline render, all on
// worlds of the frame's size with every pixel marked (or a key mask).
#pragma once

#include <cmath>
#include <type_traits>

#include "blur/blur_driver_table.h"
#include "blur/blur_kernel.h"
#include "blur/blur_passes.h"
#include "blur/key_mask.h"
#include "blur/pass_runner.h"
#include "blur/render_pipeline.h"
#include "engine/pixels.h"
#include "framework/render_context.h"
#include "render_cases.h"
#include "world.h"

namespace bench {

enum class Kernel { gaussian, box };

inline const char* kernelLabel(Kernel k) {
    return k == Kernel::gaussian ? "gauss" : "box";
}

template <class P>
constexpr int kDepthOf = std::is_same_v<P, aa::Pixel8>    ? 8
                         : std::is_same_v<P, aa::Pixel16> ? 16
                                                          : 32;

inline const char* depthLabel(int depth) {
    return depth == 8 ? "8-bit" : depth == 16 ? "16-bit" : "float";
}

// The iterate_generic callback of one pass of a driver family (16-bit or float).
template <class P>
PF_IteratePtr passFunction(Kernel kernel, bool keepDivision, bool rows) {
    // [box][keepDivision][columns]
    constexpr PF_IteratePtr k16[2][2][2] = {
        {{blur::blurRowsGauss16, blur::blurColumnsGauss16},
         {blur::blurRowsGauss16KeepDivision, blur::blurColumnsGauss16KeepDivision}},
        {{blur::blurRowsBox16, blur::blurColumnsBox16},
         {blur::blurRowsBox16KeepDivision, blur::blurColumnsBox16KeepDivision}}};
    constexpr PF_IteratePtr kF32[2][2][2] = {
        {{blur::blurRowsGaussF32, blur::blurColumnsGaussF32},
         {blur::blurRowsGaussF32KeepDivision, blur::blurColumnsGaussF32KeepDivision}},
        {{blur::blurRowsBoxF32, blur::blurColumnsBoxF32},
         {blur::blurRowsBoxF32KeepDivision, blur::blurColumnsBoxF32KeepDivision}}};
    const int box = kernel == Kernel::box ? 1 : 0, kd = keepDivision ? 1 : 0, columns = rows ? 0 : 1;
    return std::is_same_v<P, aa::PixelF32> ? kF32[box][kd][columns] : k16[box][kd][columns];
}

// One pass of the first repeat at radius r on every channel, as a driver runs
// it: a Gaussian kernel of variance r^2 / 8, or a box of 2r - 1 samples.
template <class P>
class PassRun {
  public:
    PassRun(PF_InData* in, testhost::World& source, testhost::World& destination, const blur::KeyMask& mask,
            Kernel kernel, int radius, bool keepDivision, bool rows)
        : in_(in), kernel_(kernel), function_(passFunction<P>(kernel, keepDivision, rows)) {
        for (blur::MaskedPassContext* head :
             {static_cast<blur::MaskedPassContext*>(&gauss_), static_cast<blur::MaskedPassContext*>(&box_)}) {
            head->destination = destination.get();
            head->source = source.get();
            head->rect = PF_Rect{0, 0, source.width(), source.height()};
            head->keyMask = mask;
        }
        for (int c = 0; c < 4; ++c) {
            if (kernel == Kernel::gaussian)
                gauss_.kernels[c] = blur::makeGaussianKernel(radius, 0.125 * radius * radius);
            box_.boxRadii[c] = radius;
        }
    }

    PF_Err operator()() const {
        return kernel_ == Kernel::gaussian
                   ? blur::runPass(in_, PF_Iterations_ONCE_PER_PROCESSOR, gauss_, function_)
                   : blur::runPass(in_, PF_Iterations_ONCE_PER_PROCESSOR, box_, function_);
    }

  private:
    PF_InData* in_;
    Kernel kernel_;
    PF_IteratePtr function_;
    blur::BlurPassContext gauss_;
    blur::BoxPassContext box_;
};

// A driver call as the pipeline makes it: radius r on every channel, the
// whole frame, no aspect, no centre weight.
template <class P>
PF_Err runDriver(PF_InData* in, testhost::World& destination, testhost::World& source,
                 testhost::World& scratch, const blur::KeyMask& mask, Kernel kernel, int radius,
                 bool keepDivision, int repeat) {
    const double radii[4] = {double(radius), double(radius), double(radius), double(radius)};
    const PF_Rect rect{0, 0, source.width(), source.height()};
    const blur::BlurDriver driver = blur::blurDriverFor<P>(kernel == Kernel::gaussian ? 1 : 2, keepDivision);
    return driver(destination.get(), in, PF_Iterations_ONCE_PER_PROCESSOR, source.get(), scratch.get(), &rect,
                  &mask, 0, radii, repeat, 0, nullptr);
}

// The parameters of a render at radius r on every channel: "Blur Amount"
// r - 1, the colour amounts 0 ("Auto Alpha" takes alpha along).
inline framework::RenderContext radiusValues(Kernel kernel, int radius) {
    framework::RenderContext v = blur::test::defaultValues();
    blur::test::allAmountsZero(v);
    v.blurAmount = radius - 1;
    v.blurType = kernel == Kernel::gaussian ? 1 : 2;
    return v;
}

// The whole render of the input into the output (the pipeline makes its own
// work worlds through the host, as in the module).
template <class P>
PF_Err renderWhole(PF_InData* in, testhost::World& input, testhost::World& output,
                   framework::RenderContext values) {
    values.inData = in;
    values.inputWorld = input.get();
    values.outputWorld = output.get();
    values.pixelFormat = input.format();
    return blur::renderPipeline<P>(&values);
}

}  // namespace bench
