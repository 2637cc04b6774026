// Pass radii: aspect factors, roots and the near-whole ceiling.
#include "blur/pass_radii.h"

#include <cmath>

namespace blur {

namespace {

// A chain of up to ten divisions by a root from pow stays within 6 ulps of a
// whole result for every radius the parameters give; 16 leaves room for
// another maths library.
constexpr double kWholeUlps = 16.0;

double sane(double r) {
    return r >= 1.0 ? r : 1.0;  // NaN compares false
}

}  // namespace

PassRadii::PassRadii(double aspect, const double* radii, int32_t repeat) {
    const double factor[2] = {aspect > 0 ? aspect + 1 : 1.0, aspect < 0 ? 1 - aspect : 1.0};
    for (int d = 0; d < 2; ++d) {
        for (int c = 0; c < 4; ++c) {
            r_[d][c] = sane(factor[d] * sane(radii[c]));
            root_[d][c] = repeat > 1 ? std::pow(r_[d][c], 1.0 / repeat) : r_[d][c];
        }
    }
}

void PassRadii::shrink() {
    for (int d = 0; d < 2; ++d)
        for (int c = 0; c < 4; ++c)
            r_[d][c] = std::fmax(1.0, r_[d][c] / root_[d][c]);
}

int32_t PassRadii::passCount(double r) {
    if (!(r < kMaxPassCount)) return kMaxPassCount;  // NaN included
    if (r <= 1.0) return 1;
    const double whole = std::round(r);
    const double ulp = std::nextafter(whole, INFINITY) - whole;
    if (std::fabs(r - whole) <= kWholeUlps * ulp) return static_cast<int32_t>(whole);
    return static_cast<int32_t>(std::ceil(r));
}

}  // namespace blur
