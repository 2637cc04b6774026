// Key-mode traits: KeyOff (mode A), KeyOn (mode B), KeyInverted (mode C).
//
// CONTRACT each key mode K provides:
//   static constexpr bool active;   // false for KeyOff
//   template <class D> static bool keyed(const typename D::Pixel& p, const KernelSettings<D>& s);
//   template <class D> static typename D::Pixel read(const PixelView<const typename D::Pixel>& in,
//                                                    int x, int y, const KernelSettings<D>& s);
//       the keyed read of the second pass: the input pixel with alpha 0 when keyed.
#pragma once

#include "depth_traits.h"

namespace aa {

struct KeyOff;
struct KeyOn;
struct KeyInverted;

}  // namespace aa
