// Pixel layouts and plain views over host pixel memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace aa {

// Channels in the host's order: alpha, red, green, blue.
struct Pixel8 {
    uint8_t a, r, g, b;
};
struct Pixel16 {
    uint16_t a, r, g, b;  // 0..32768
};
struct PixelF32 {
    float a, r, g, b;  // nominally 0..1, never clamped
};

// A width x height image whose rows lie rowbytes apart. Row addressing is
// pointer-sized so that large float frames cannot overflow 32 bits.
template <class P>
struct PixelView {
    uint8_t* base = nullptr;
    ptrdiff_t rowbytes = 0;
    int width = 0;
    int height = 0;

    P* row(int y) const { return reinterpret_cast<P*>(base + static_cast<ptrdiff_t>(y) * rowbytes); }
    P& at(int x, int y) const { return row(y)[x]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

}  // namespace aa
