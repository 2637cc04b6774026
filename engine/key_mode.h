// Key-mode traits: KeyOff (mode A), KeyOn (mode B), KeyInverted (mode C).
//
// CONTRACT each key mode K provides:
//   static constexpr bool active;   // false for KeyOff
//   static constexpr bool verdict(bool nearKey);   // keyed, given the key test
//   template <class D> static bool keyed(const typename D::Pixel& p, const KernelSettings<D>& s);
//   template <class D> static void apply(typename D::Pixel& p, const KernelSettings<D>& s);
//       alpha set to 0 when keyed; colour channels are never changed.
//   template <class D> static typename D::Pixel read(const PixelView<const typename D::Pixel>& in,
//                                                    int x, int y, const KernelSettings<D>& s);
//       the keyed read of the second pass: the input pixel with alpha 0 when keyed.
#pragma once

#include "depth_traits.h"
#include "pixels.h"

namespace aa {

struct KeyOff {
    static constexpr bool active = false;
    static constexpr bool verdict(bool) { return false; }

    template <class D>
    static bool keyed(const typename D::Pixel&, const KernelSettings<D>&) {
        return false;
    }
    template <class D>
    static void apply(typename D::Pixel&, const KernelSettings<D>&) {}
    template <class D>
    static typename D::Pixel read(const PixelView<const typename D::Pixel>& in, int x, int y,
                                  const KernelSettings<D>&) {
        return in.at(x, y);
    }
};

// Mode B keys the pixels near the key colour, mode C all the others.
template <bool Inverted>
struct KeyActive {
    static constexpr bool active = true;
    static constexpr bool verdict(bool nearKey) { return nearKey != Inverted; }

    template <class D>
    static bool keyed(const typename D::Pixel& p, const KernelSettings<D>& s) {
        return verdict(D::nearKey(p, s.keyColour, s.keyThreshold));
    }
    template <class D>
    static void apply(typename D::Pixel& p, const KernelSettings<D>& s) {
        if (keyed(p, s)) p.a = 0;
    }
    template <class D>
    static typename D::Pixel read(const PixelView<const typename D::Pixel>& in, int x, int y,
                                  const KernelSettings<D>& s) {
        typename D::Pixel p = in.at(x, y);
        apply(p, s);
        return p;
    }
};

struct KeyOn : KeyActive<false> {};
struct KeyInverted : KeyActive<true> {};

}  // namespace aa
