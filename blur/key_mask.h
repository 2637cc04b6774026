// Which pixels of the processing rectangle take part in the render: one byte
// per pixel (0 unmarked, any other value marked), then one flag per row and
// one per column telling whether the line holds a marked pixel, so that
// passes can skip empty lines. Copies share the block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "blur/shared_array.h"

namespace blur {

struct KeyMask {
    SharedArray<unsigned char> bits;  // rows, then rowHit, then colHit
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;  // width rounded up to a multiple of 4
    unsigned char* rowHit = nullptr;
    unsigned char* colHit = nullptr;

    unsigned char* row(int r) const { return bits.get() + static_cast<std::ptrdiff_t>(r) * stride; }
    bool marked(int r, int c) const { return row(r)[c] != 0; }
};

// Makes a new, uninitialised block for width x height (or an empty mask when
// either is 0), releasing the old one.
void allocateKeyMask(KeyMask& mask, int width, int height);
// Every mask byte := value; the hit flags 1 when value is not 0, else 0.
void fillKeyMask(KeyMask& mask, unsigned char value);
// Swaps marked and unmarked bytes and recomputes both hit arrays.
void invertKeyMask(KeyMask& mask, unsigned char hitValue);

}  // namespace blur
