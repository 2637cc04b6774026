// A world in memory with guard bytes before, after and between its rows, so
// that a test can tell whether anything wrote outside the pixels.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "pixels.h"
#include "shape_frame.h"

namespace aa::test {

template <class P>
struct GuardedWorld {
    static constexpr size_t kGuard = 256;
    static constexpr uint8_t kGuardByte = 0xC3;

    int width;
    int height;
    ptrdiff_t rowbytes;
    std::vector<uint8_t> bytes;

    // padPixels: extra pixels' worth of bytes at the end of every row.
    GuardedWorld(int w, int h, int padPixels = 3)
        : width(w),
          height(h),
          rowbytes(static_cast<ptrdiff_t>(sizeof(P)) * (w + padPixels)),
          bytes(2 * kGuard + static_cast<size_t>(rowbytes) * h, kGuardByte) {}

    uint8_t* base() { return bytes.data() + kGuard; }
    P& at(int x, int y) { return reinterpret_cast<P*>(base() + y * rowbytes)[x]; }
    PixelView<P> view() { return {base(), rowbytes, width, height}; }
    PixelView<const P> cview() { return {base(), rowbytes, width, height}; }

    void fill(const P& p) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                at(x, y) = p;
    }
    void paint(const ShapeFrame& f) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                at(x, y) = paletteColour<P>(f.at(x, y));
    }

    // The pixels alone, packed, as bytes.
    std::vector<uint8_t> pixelBytes() {
        std::vector<uint8_t> out;
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = base() + y * rowbytes;
            out.insert(out.end(), row, row + sizeof(P) * width);
        }
        return out;
    }

    bool guardsIntact() const {
        const size_t rowBytes = sizeof(P) * width;
        for (size_t i = 0; i < bytes.size(); ++i) {
            const bool inPixels = i >= kGuard && i < bytes.size() - kGuard &&
                                  (i - kGuard) % static_cast<size_t>(rowbytes) < rowBytes;
            if (!inPixels && bytes[i] != kGuardByte) return false;
        }
        return true;
    }
};

}  // namespace aa::test
