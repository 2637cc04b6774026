// The row and column passes of the eight blur drivers: iterate_generic
// callbacks whose refcon is what runPass hands the host for their context.
// Call i of k filters the lines of computeSlice(i, k, T): the rectangle's rows
// for a row pass, its columns for a column pass. A column pass copies each
// column's mask bytes and pixels into one scratch block per call and filters
// the copy; a row pass reads the source row in place. Every call also takes
// one block of line buffers (flat channel values, counts and window sums). A
// call whose scratch cannot be had writes
// nothing and returns PF_Err_OUT_OF_MEMORY; every other outcome is 0.
#pragma once

#include <cstdint>

#include "blur/blur_kernel.h"
#include "blur/masked_passes.h"
#include "host_api.h"

namespace blur {

// The Gaussian passes' context: the head of every pass context (destination,
// source, rect, keyMask), then the current pass's kernels.
struct BlurPassContext : MaskedPassContext {
    BlurKernel kernels[4];  // alpha, red, green, blue
};

// The box passes' context: the head, then the current pass's radii.
struct BoxPassContext : MaskedPassContext {
    int32_t boxRadii[4] = {1, 1, 1, 1};  // R >= 1: the window holds R - 1 samples on each side
    int32_t centreWeight = 0;            // extra weight of the target's own value, >= 0
};

#define BLUR_PASS(name) PF_Err name(void* refcon, A_long thread_index, A_long i, A_long k) noexcept

BLUR_PASS(blurRowsGaussF32);
BLUR_PASS(blurColumnsGaussF32);
BLUR_PASS(blurRowsGaussF32KeepDivision);
BLUR_PASS(blurColumnsGaussF32KeepDivision);
BLUR_PASS(blurRowsGauss16);
BLUR_PASS(blurColumnsGauss16);
BLUR_PASS(blurRowsGauss16KeepDivision);
BLUR_PASS(blurColumnsGauss16KeepDivision);

BLUR_PASS(blurRowsBoxF32);
BLUR_PASS(blurColumnsBoxF32);
BLUR_PASS(blurRowsBoxF32KeepDivision);
BLUR_PASS(blurColumnsBoxF32KeepDivision);
BLUR_PASS(blurRowsBox16);
BLUR_PASS(blurColumnsBox16);
BLUR_PASS(blurRowsBox16KeepDivision);
BLUR_PASS(blurColumnsBox16KeepDivision);

#undef BLUR_PASS

}  // namespace blur
