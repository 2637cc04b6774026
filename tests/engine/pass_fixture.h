// A small frame with a hand-made edge map, for testing the second pass's
// members one at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "anti_alias.h"
#include "blend_trace.h"
#include "kernel_context.h"

namespace aa::test {

template <class D>
struct PassFixture {
    using Pixel = typename D::Pixel;

    int width;
    int height;
    std::vector<Pixel> inPixels;
    std::vector<Pixel> outPixels;
    std::vector<uint8_t> mapStorage;
    KernelContext<D> ctx;
    BlendTrace trace;

    PassFixture(int w, int h, Pixel fill, AntiAliasSettings settings = AntiAliasSettings::builtIn())
        : width(w),
          height(h),
          inPixels(static_cast<size_t>(w) * h, fill),
          outPixels(static_cast<size_t>(w) * h, fill),
          mapStorage(edgeMapBytes(w, h)) {
        // The views hold raw pointers into vectors already at full size. Resizing inPixels,
        // outPixels or mapStorage later would leave ctx dangling.
        ctx.in = view<const Pixel>(inPixels);
        ctx.out = view<Pixel>(outPixels);
        ctx.map = makeEdgeMap(mapStorage.data(), w, h);
        ctx.s = D::scale(settings, withTransparent);
    }
    // A copied ctx would still point into the first fixture's vectors, so copying is ruled out.
    PassFixture(const PassFixture&) = delete;

    template <class P, class V>
    PixelView<P> view(V& pixels) {
        PixelView<P> v;
        // The const_cast lets one template serve the read-only input vector and the writable
        // output; P restores const for the input view.
        v.base = reinterpret_cast<uint8_t*>(const_cast<Pixel*>(pixels.data()));
        // Rows are packed without padding, which matches the y * width + x indexing of in() and
        // out().
        v.rowbytes = static_cast<ptrdiff_t>(sizeof(Pixel)) * width;
        v.width = width;
        v.height = height;
        return v;
    }

    // Bits are ORed in, so flags set earlier on the same pixel stay.
    void set(int x, int y, uint8_t bits) { ctx.map.rowPtr(y)[x] |= bits; }
    void clear(int x, int y, uint8_t bits) { ctx.map.rowPtr(y)[x] &= static_cast<uint8_t>(~bits); }
    void clearMap() { ctx.map = makeEdgeMap(mapStorage.data(), width, height); }

    Pixel& in(int x, int y) { return inPixels[static_cast<size_t>(y) * width + x]; }
    Pixel& out(int x, int y) { return outPixels[static_cast<size_t>(y) * width + x]; }
    void resetOutput() {
        // Both vectors have the same size, so the assignment reuses the output's storage and
        // ctx.out stays valid.
        outPixels = inPixels;
        trace.clear();
    }
};

inline BlendEvent blendEvent(int dx, int dy, int sx, int sy, double w) {
    return {BlendEvent::blend, dx, dy, sx, sy, w};
}

}  // namespace aa::test
