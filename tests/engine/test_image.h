// Small images and edge maps for the engine tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "edge_map.h"
#include "first_pass.h"
#include "kernel_context.h"
#include "pixels.h"

namespace aa::test {

// A width x height image with padded rows, so that rowbytes is never the
// packed row size.
template <class P>
struct Image {
    int width = 0;
    int height = 0;
    ptrdiff_t rowbytes = 0;
    std::vector<uint8_t> bytes;

    Image() = default;
    Image(int w, int h, P fill = P{})
        : width(w), height(h), rowbytes(ptrdiff_t(w) * sizeof(P) + 3 * sizeof(P)) {
        bytes.assign(size_t(rowbytes) * size_t(h > 0 ? h : 1), 0xEE);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                at(x, y) = fill;
    }
    P& at(int x, int y) { return reinterpret_cast<P*>(bytes.data() + y * rowbytes)[x]; }
    const P& at(int x, int y) const { return reinterpret_cast<const P*>(bytes.data() + y * rowbytes)[x]; }
    PixelView<P> view() { return {bytes.data(), rowbytes, width, height}; }
    PixelView<const P> cview() { return {bytes.data(), rowbytes, width, height}; }
};

// An edge map over its own zeroed storage.
struct TestMap {
    int width, height;
    std::vector<uint8_t> storage;
    EdgeMap map;

    TestMap(int w, int h) : width(w), height(h), storage(edgeMapBytes(w, h)) {
        map = makeEdgeMap(storage.data(), w, h);
    }
    void set(int x, int y, uint8_t bits) { map.rowPtr(y)[x] |= bits; }
    uint8_t at(int x, int y) const { return map.at(x, y); }

    // The map of the transposed image: (x, y) becomes (y, x), edgeRight and
    // edgeDown trade places, the diagonal bits are their own transposes.
    TestMap transposed() const {
        TestMap t(height, width);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t b = at(x, y);
                const uint8_t swapped = uint8_t((b & 0xC) | ((b & edgeRight) << 1) | ((b & edgeDown) >> 1));
                t.set(y, x, swapped);
            }
        return t;
    }
    // True when every margin byte (outside the image) is still 0.
    bool marginsClear() const {
        const int stride = map.stride;
        for (int row = 0; row < height + 2; ++row)
            for (int col = 0; col < stride; ++col) {
                const int x = col - 4;
                const int y = row - 1;
                const bool inside = x >= 0 && x < width && y >= 0 && y < height;
                if (!inside && storage[size_t(row) * stride + col] != 0) return false;
            }
        return true;
    }
};

// A pixel from four channel values of any arithmetic type.
template <class P, class A, class R, class G, class B>
P pixel(A a, R r, G g, B b) {
    using C = decltype(P{}.a);
    return P{static_cast<C>(a), static_cast<C>(r), static_cast<C>(g), static_cast<C>(b)};
}

// Rows of text; '#' and '.' (or any two characters) as two colours.
inline std::vector<std::string> rows(std::initializer_list<const char*> lines) {
    return std::vector<std::string>(lines.begin(), lines.end());
}

// The first pass of depth D over an image, into a fresh map.
template <class D>
TestMap edgeMapOf(Image<typename D::Pixel>& image, typename D::Threshold threshold, EdgeRule rule) {
    TestMap m(image.width, image.height);
    KernelContext<D> ctx{image.cview(), image.view(), m.map, {}};
    ctx.s.edgeThreshold = threshold;
    ctx.s.edgeRule = rule;
    firstPass(ctx);
    return m;
}

// An 8-bit image from text: '#' opaque white, '.' opaque black, ' ' transparent.
inline Image<Pixel8> image8(const std::vector<std::string>& text) {
    Image<Pixel8> img(int(text[0].size()), int(text.size()));
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const char c = text[y][x];
            img.at(x, y) = c == '#'   ? Pixel8{255, 255, 255, 255}
                           : c == '.' ? Pixel8{255, 0, 0, 0}
                                      : Pixel8{0, 0, 0, 0};
        }
    return img;
}

// An edge map from rows of hex digits, one per pixel ('.' is 0): 1 edgeRight,
// 2 edgeDown, 4 edgeDiagonal, 8 edgeAntiDiagonal.
inline TestMap mapOf(const std::vector<std::string>& text) {
    TestMap m(int(text[0].size()), int(text.size()));
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const char c = text[y][x];
            if (c != '.') m.set(x, y, uint8_t(std::stoi(std::string(1, c), nullptr, 16)));
        }
    return m;
}

}  // namespace aa::test
