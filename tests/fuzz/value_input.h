// Parameter values from a fuzz input: a number a slider could give or one no
// slider allows (NaN, infinities, negative, huge, any bit pattern).
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

#include "fuzz_input.h"

namespace fuzz {

// Mostly lo .. hi in steps of a tenth; at times a hostile value.
inline double readDouble(Input& in, double lo, double hi) {
    const uint8_t pick = in.u8();
    switch (pick % 16) {
        case 0:
            return std::numeric_limits<double>::quiet_NaN();
        case 1:
            return std::numeric_limits<double>::infinity();
        case 2:
            return -std::numeric_limits<double>::infinity();
        case 3:
            return -static_cast<double>(in.u16()) / 10.0;
        case 4:
            return static_cast<double>(in.u32()) * 1e3;
        case 5:
            return std::bit_cast<double>(static_cast<uint64_t>(in.u32()) << 32 | in.u32());
        default: {
            const double t = static_cast<double>(in.u16()) / 65535.0;
            return lo + (hi - lo) * t;
        }
    }
}

// Mostly lo .. hi; at times any int.
inline int32_t readInt(Input& in, int32_t lo, int32_t hi) {
    const uint8_t pick = in.u8();
    if (pick % 8 == 0) return in.i32();
    const int64_t span = int64_t(hi) - lo + 1;
    return static_cast<int32_t>(lo + int64_t(in.u16()) % span);
}

// A checkbox byte: mostly 0 or 1, at times any byte.
inline uint8_t readFlag(Input& in) {
    const uint8_t b = in.u8();
    return b & 0x80 ? in.u8() : b & 1;
}

}  // namespace fuzz
