// The key mask's block: allocation, filling and inversion (render thread).
#include "blur/key_mask.h"

#include <cstring>
#include <new>

namespace blur {

namespace {

int64_t roundUp4(int64_t n) {
    // Adding 3 and clearing the two low bits: 5 gives 8, and 8 stays 8.
    return (n + 3) & ~int64_t(3);
}

}  // namespace

void allocateKeyMask(KeyMask& mask, int width, int height) {
    // An empty rectangle gets a mask without a block, which filling and inverting then leave
    // alone.
    if (width <= 0 || height <= 0) {
        mask = KeyMask{};
        return;
    }
    const int64_t stride = roundUp4(width);
    // A width just below 2^31 rounds up to 2^31, which the int32_t stride cannot hold.
    if (stride > INT32_MAX) throw std::bad_alloc();
    // Rows, then rowHit (height rounded up to 4), then colHit (stride bytes).
    const uint64_t bytes =
        uint64_t(stride) * uint64_t(height) + uint64_t(roundUp4(height)) + uint64_t(stride);
    if (bytes > SIZE_MAX) throw std::bad_alloc();
    // Built aside and assigned last, so a throw above leaves mask unchanged. For 5 x 3 the stride
    // is 8 and the block 24 + 4 + 8 = 36 bytes, with rowHit at 24 and colHit at 28.
    KeyMask fresh;
    fresh.bits = SharedArray<unsigned char>(static_cast<std::size_t>(bytes));
    fresh.width = width;
    fresh.height = height;
    fresh.stride = static_cast<int32_t>(stride);
    fresh.rowHit = fresh.bits.get() + std::size_t(stride) * std::size_t(height);
    fresh.colHit = fresh.rowHit + roundUp4(height);
    mask = fresh;
}

void fillKeyMask(KeyMask& mask, unsigned char value) {
    if (!mask.bits.get()) return;
    // Row by row over width only; the padding up to stride is not written.
    for (int r = 0; r < mask.height; ++r)
        std::memset(mask.row(r), value, std::size_t(mask.width));
    const unsigned char hit = value != 0 ? 1 : 0;
    std::memset(mask.rowHit, hit, std::size_t(mask.height));
    std::memset(mask.colHit, hit, std::size_t(mask.width));
}

void invertKeyMask(KeyMask& mask, unsigned char hitValue) {
    if (!mask.bits.get()) return;
    // Both flag arrays are rebuilt for the inverted mask. colHit has to be cleared beforehand, as
    // the loop only ever sets it.
    std::memset(mask.rowHit, 0, std::size_t(mask.height));
    std::memset(mask.colHit, 0, std::size_t(mask.width));
    for (int r = 0; r < mask.height; ++r) {
        unsigned char* row = mask.row(r);
        bool marked = false;
        for (int c = 0; c < mask.width; ++c) {
            if (row[c] != 0) {
                row[c] = 0;
            } else {
                row[c] = hitValue;
                mask.colHit[c] = 1;
                marked = true;
            }
        }
        mask.rowHit[r] = marked ? 1 : 0;
    }
}

}  // namespace blur
