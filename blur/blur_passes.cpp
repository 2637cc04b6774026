// The sixteen blur passes, each the one pass template for its filter, axis,
// pixel type and window rule.
#include "blur/blur_passes.h"

#include "blur/box_filter.h"
#include "blur/gaussian_filter.h"
#include "blur/pass_bodies.h"
#include "blur/pass_runner.h"

namespace blur {

// The axis is passed once and used twice, for the callback and for the slice function it runs, so
// the two cannot disagree. Filter::Pass ties the refcon to the filter's own context type. The
// function is noexcept because the host calls it: an exception that got this far would end the
// process.
#define DEFINE_BLUR_PASS(name, Filter, axis, P, rule)                                     \
    PF_Err name(void* refcon, A_long thread_index, A_long i, A_long k) noexcept {         \
        return passCallback<Filter::Pass, PassAxis::axis,                                 \
                            &blurSlice<PassAxis::axis, aa::P, WindowRule::rule, Filter>>( \
            refcon, thread_index, i, k);                                                  \
    }

// The last argument decides how far a window sees. With mask 1 1 0 1 1 and a reach of 2, the
// target at position 1 counts positions 0, 1 and 3 under wholeLine. Under keepDivision the line
// splits into the runs 0-1 and 3-4, and the same target counts only 0 and 1.
DEFINE_BLUR_PASS(blurRowsGaussF32, GaussianFilter, rows, PixelF32, wholeLine)
DEFINE_BLUR_PASS(blurColumnsGaussF32, GaussianFilter, columns, PixelF32, wholeLine)
DEFINE_BLUR_PASS(blurRowsGaussF32KeepDivision, GaussianFilter, rows, PixelF32, keepDivision)
DEFINE_BLUR_PASS(blurColumnsGaussF32KeepDivision, GaussianFilter, columns, PixelF32, keepDivision)
DEFINE_BLUR_PASS(blurRowsGauss16, GaussianFilter, rows, Pixel16, wholeLine)
DEFINE_BLUR_PASS(blurColumnsGauss16, GaussianFilter, columns, Pixel16, wholeLine)
DEFINE_BLUR_PASS(blurRowsGauss16KeepDivision, GaussianFilter, rows, Pixel16, keepDivision)
DEFINE_BLUR_PASS(blurColumnsGauss16KeepDivision, GaussianFilter, columns, Pixel16, keepDivision)

DEFINE_BLUR_PASS(blurRowsBoxF32, BoxFilter, rows, PixelF32, wholeLine)
DEFINE_BLUR_PASS(blurColumnsBoxF32, BoxFilter, columns, PixelF32, wholeLine)
DEFINE_BLUR_PASS(blurRowsBoxF32KeepDivision, BoxFilter, rows, PixelF32, keepDivision)
DEFINE_BLUR_PASS(blurColumnsBoxF32KeepDivision, BoxFilter, columns, PixelF32, keepDivision)
DEFINE_BLUR_PASS(blurRowsBox16, BoxFilter, rows, Pixel16, wholeLine)
DEFINE_BLUR_PASS(blurColumnsBox16, BoxFilter, columns, Pixel16, wholeLine)
DEFINE_BLUR_PASS(blurRowsBox16KeepDivision, BoxFilter, rows, Pixel16, keepDivision)
DEFINE_BLUR_PASS(blurColumnsBox16KeepDivision, BoxFilter, columns, Pixel16, keepDivision)

#undef DEFINE_BLUR_PASS

}  // namespace blur
