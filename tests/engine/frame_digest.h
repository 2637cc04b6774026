// A 64-bit FNV-1a digest of a frame's pixels, the same on every platform:
// channels are hashed little-endian whatever the host order, row padding is
// left out, and every float NaN counts as one canonical NaN (which NaN an
// operation yields may depend on how the compiler ordered its operands).
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "pixels.h"

namespace aa::test {

class FrameDigest {
  public:
    void addU32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            addByte(static_cast<uint8_t>(v >> (8 * i)));
    }
    void addChannel(uint8_t v) { addByte(v); }
    void addChannel(uint16_t v) {
        addByte(static_cast<uint8_t>(v));
        addByte(static_cast<uint8_t>(v >> 8));
    }
    void addChannel(float v) { addU32(v != v ? 0x7FC00000u : std::bit_cast<uint32_t>(v)); }

    template <class P>
    void addPixels(const PixelView<P>& view) {
        for (int y = 0; y < view.height; ++y) {
            const P* row = view.row(y);
            for (int x = 0; x < view.width; ++x) {
                addChannel(row[x].a);
                addChannel(row[x].r);
                addChannel(row[x].g);
                addChannel(row[x].b);
            }
        }
    }

    uint64_t value() const { return hash_; }

  private:
    void addByte(uint8_t b) {
        hash_ ^= b;
        hash_ *= 0x100000001B3ull;
    }
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace aa::test
