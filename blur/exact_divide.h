// Integer quotients of the 16-bit filters without a 64-bit integer division
// per target: the quotient is estimated through the divisor's double
// reciprocal, which is within one of floor(a / n) for 0 <= a < 2^52, and then
// corrected exactly in integers. The divisor of neighbouring targets is mostly
// the same (the window's count, or its weight total), so the reciprocal is
// kept until it changes.
#pragma once

#include <cstdint>

namespace blur {

class ExactDivider {
  public:
    // floor(a / n) for 0 <= a < 2^52 and n > 0.
    int64_t quotient(int64_t a, int64_t n) {
        if (n != divisor_) {
            divisor_ = n;
            reciprocal_ = 1.0 / static_cast<double>(n);
        }
        const int64_t q = static_cast<int64_t>(static_cast<double>(a) * reciprocal_);
        const int64_t rest = a - q * n;  // in [-n, 2n): one step either way, without a branch
        return q + (rest >= n) - (rest < 0);
    }

  private:
    int64_t divisor_ = 0;
    double reciprocal_ = 0;
};

}  // namespace blur
