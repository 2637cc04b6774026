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

// The digest of the large frames, several times faster: every pixel is packed
// little-endian into 64-bit words (one at 8 and 16 bits, two in float, NaNs
// canonical as above), each word is xor-multiplied into one of four lanes in
// turn, and the lanes are folded through a FrameDigest. Each step is a
// bijection of its lane, so any single changed word changes the digest.
class LaneDigest {
  public:
    template <class P>
    void addPixels(const PixelView<P>& view) {
        for (int y = 0; y < view.height; ++y) {
            const P* row = view.row(y);
            for (int x = 0; x < view.width; ++x) {
                const P& p = row[x];
                if constexpr (std::is_floating_point_v<decltype(p.a)>) {
                    add(bits(p.a) | uint64_t{bits(p.r)} << 32);
                    add(bits(p.g) | uint64_t{bits(p.b)} << 32);
                } else {
                    constexpr int s = 8 * sizeof(p.a);
                    add(uint64_t{p.a} | uint64_t{p.r} << s | uint64_t{p.g} << 2 * s | uint64_t{p.b} << 3 * s);
                }
            }
        }
    }

    uint64_t value(uint32_t resultCode) const {
        FrameDigest folded;
        folded.addU32(resultCode);
        for (uint64_t lane : lanes_) {
            folded.addU32(static_cast<uint32_t>(lane));
            folded.addU32(static_cast<uint32_t>(lane >> 32));
        }
        return folded.value();
    }

  private:
    static uint32_t bits(float v) { return v != v ? 0x7FC00000u : std::bit_cast<uint32_t>(v); }
    void add(uint64_t word) {
        uint64_t& lane = lanes_[next_++ & 3];
        lane = (lane ^ word) * 0x100000001B3ull;
    }

    uint64_t lanes_[4] = {0xCBF29CE484222325ull, 1, 2, 3};
    unsigned next_ = 0;
};

}  // namespace aa::test
