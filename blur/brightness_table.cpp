/*
 * Evaluates the gain and offset curve once per table index, so that applying it to a channel later
 * costs one lookup through brightnessIndex.
 */
#include "blur/brightness_table.h"

#include <type_traits>

namespace blur {

namespace {

template <class T>
T tableEntry(int i, double gain, double offset) {
    // Float entries are clipped only at white; negative ones stay negative.
    if constexpr (std::is_floating_point_v<T>) {
        const double x = (i / 32768.0) * gain + offset;
        return x > 1.0 ? 1.0f : static_cast<float>(x);
    } else {
        constexpr int top = std::is_same_v<T, uint8_t> ? 255 : 32768;
        // For 8 bits, i = 100, gain 1 and offset 0.5 give 100 + 127.5 = 227.5, stored as 228.
        const double x = i * gain + offset * top;
        if (x > top) return top;
        // A negative entry (or NaN) would wrap: black instead.
        if (!(x + 0.5 >= 0.0)) return 0;
        return static_cast<T>(static_cast<int>(x + 0.5));
    }
}

}  // namespace

template <class T>
BrightnessTable<T> makeBrightnessTable(double gain, double offset) {
    // One entry more than 32768, because white itself is an index.
    constexpr int32_t size = std::is_same_v<T, uint8_t> ? 256 : 32769;
    BrightnessTable<T> table{.entries = SharedArray<T>(size), .size = size};
    for (int i = 0; i < size; ++i)
        table.entries[i] = tableEntry<T>(i, gain, offset);
    return table;
}

// The template body is visible only here, so each channel type needs its instantiation.
template BrightnessTable<uint8_t> makeBrightnessTable<uint8_t>(double, double);
template BrightnessTable<uint16_t> makeBrightnessTable<uint16_t>(double, double);
template BrightnessTable<float> makeBrightnessTable<float>(double, double);

}  // namespace blur
