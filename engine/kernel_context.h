// What every stage of one kernel call sees: the two worlds as views, the edge
// map and the scaled settings.
#pragma once

#include "depth_traits.h"
#include "edge_map.h"
#include "pixels.h"

namespace aa {

template <class D>
struct KernelContext {
    PixelView<const typename D::Pixel> in;  // never written
    PixelView<typename D::Pixel> out;
    EdgeMap map;
    KernelSettings<D> s;
};

// Observer of every pixel change of the second pass, for tests. The production
// kernels are built with NoTrace, which compiles to nothing.
//   blend(dstX, dstY, srcX, srcY, weight): out(dst) pulled toward in(src)
//   average(x, y): the isolated-pixel average written into out(x, y)
struct NoTrace {
    template <class W>
    void blend(int, int, int, int, W) {}
    void average(int, int) {}
};

}  // namespace aa
