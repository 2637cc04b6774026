// The floating-point mode of one kernel call. The float kernels, and the float
// steps of the integer kernels, give the same bits on every platform only in
// the default SSE mode: round to nearest, subnormals kept (no flush-to-zero,
// no denormals-are-zero), every exception masked. A host thread may run in
// another mode, and an unmasked invalid-operation exception would trap on the
// NaN that a float frame may carry; so the kernel runs in the default mode and
// the caller's mode is restored when it returns or throws.
#pragma once

#include <xmmintrin.h>

#include <cstdint>

namespace aa {

inline constexpr uint32_t kDefaultMxcsr = 0x1F80;  // all exceptions masked, nearest, no FTZ / DAZ

class DefaultFloatMode {
  public:
    DefaultFloatMode() : saved_(_mm_getcsr()) { _mm_setcsr(kDefaultMxcsr); }
    ~DefaultFloatMode() { _mm_setcsr(saved_); }
    DefaultFloatMode(const DefaultFloatMode&) = delete;
    DefaultFloatMode& operator=(const DefaultFloatMode&) = delete;

  private:
    uint32_t saved_;
};

}  // namespace aa
