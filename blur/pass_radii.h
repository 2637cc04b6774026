// The radii of a driver's passes. Pass 0 filters the rows and then the
// columns with the radii scaled by the aspect; every further pass runs in one
// direction, rows and columns alternating, after all eight radii (two
// directions by four channels) are divided by their roots, so that for a first
// radius r0 pass p uses r0^((repeat - p) / repeat).
#pragma once

#include <cstdint>

namespace blur {

enum class Direction { horizontal, vertical };

// The largest window count a pass uses: a radius beyond it (which no
// parameter gives) is taken as this, so that no kernel or window size can
// overflow.
inline constexpr int32_t kMaxPassCount = 1 << 20;

class PassRadii {
  public:
    // aspect: the raw "Blur Aspect" value (rows scale by aspect + 1 when it
    // is positive, columns by 1 - aspect when it is negative); radii: alpha,
    // red, green, blue; repeat >= 1. A radius that is not a number, or below
    // 1, counts as 1.
    PassRadii(double aspect, const double* radii, int32_t repeat);

    // Before every pass after the first two: r = max(1, r / root) for all eight.
    void shrink();

    double radius(Direction d, int channel) const { return r_[index(d)][channel]; }
    // The window count of the radius: its ceiling, where a radius within a few
    // ulps of a whole number counts as that number (r0^(1/3) for r0 = 64 is
    // 3.9999999999999996, and 16 must not become 17).
    int32_t count(Direction d, int channel) const { return passCount(radius(d, channel)); }

    static int32_t passCount(double r);

  private:
    static int index(Direction d) { return d == Direction::horizontal ? 0 : 1; }

    double r_[2][4];
    double root_[2][4];
};

}  // namespace blur
