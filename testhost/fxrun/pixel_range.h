// Conversions between a PNG's channel range (0..255 or 0..65535, RGBA) and a
// host world's (8-bit 0..255, 16-bit 0..32768, float 0..1, ARGB), with rounding.
// One template over the host pixel type serves every depth.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "pixels.h"
#include "png_image.h"

namespace fxrun {

template <class Pixel>
struct HostRange;

template <>
struct HostRange<PF_Pixel8> {
    using Channel = A_u_char;
    static constexpr uint32_t kMax = PF_MAX_CHAN8;
    static constexpr int kFileBits = 8;
};

template <>
struct HostRange<PF_Pixel16> {
    using Channel = A_u_short;
    static constexpr uint32_t kMax = PF_MAX_CHAN16;
    static constexpr int kFileBits = 16;
};

template <>
struct HostRange<PF_PixelFloat> {
    using Channel = PF_FpShort;
    static constexpr int kFileBits = 16;
};

// File sample (0..file_max) to a host channel.
template <class Pixel>
typename HostRange<Pixel>::Channel toHostChannel(uint32_t v, uint32_t file_max) {
    using R = HostRange<Pixel>;
    if constexpr (std::is_floating_point_v<typename R::Channel>) {
        return static_cast<typename R::Channel>(static_cast<double>(v) / file_max);
    } else {
        const uint64_t num = uint64_t(v) * R::kMax * 2 + file_max;
        return static_cast<typename R::Channel>(num / (uint64_t(file_max) * 2));
    }
}

// Host channel to a file sample (0..file_max); out-of-range values are clamped.
template <class Pixel>
uint16_t toFileSample(typename HostRange<Pixel>::Channel c, uint32_t file_max) {
    using R = HostRange<Pixel>;
    if constexpr (std::is_floating_point_v<typename R::Channel>) {
        double v = static_cast<double>(c);
        if (!(v > 0.0)) return 0;  // NaN and negatives
        if (v >= 1.0) return static_cast<uint16_t>(file_max);
        return static_cast<uint16_t>(std::floor(v * file_max + 0.5));
    } else {
        const uint32_t h = c > R::kMax ? R::kMax : uint32_t(c);
        return static_cast<uint16_t>((uint64_t(h) * file_max * 2 + R::kMax) / (uint64_t(R::kMax) * 2));
    }
}

// Fills a host world (base, rowbytes) of the image's size.
template <class Pixel>
void pngToWorld(const PngImage& image, void* base, std::ptrdiff_t rowbytes) {
    const uint32_t file_max = image.maxValue();
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<Pixel*>(static_cast<char*>(base) + rowbytes * y);
        const uint16_t* src = image.rgba.data() + size_t(y) * size_t(image.width) * 4;
        for (int x = 0; x < image.width; ++x, src += 4) {
            row[x].red = toHostChannel<Pixel>(src[0], file_max);
            row[x].green = toHostChannel<Pixel>(src[1], file_max);
            row[x].blue = toHostChannel<Pixel>(src[2], file_max);
            row[x].alpha = toHostChannel<Pixel>(src[3], file_max);
        }
    }
}

// Reads a host world into an image: 8-bit worlds give an 8-bit PNG, 16-bit and
// float worlds a 16-bit one.
template <class Pixel>
PngImage worldToPng(const void* base, std::ptrdiff_t rowbytes, int width, int height) {
    PngImage image;
    image.width = width;
    image.height = height;
    image.bits = HostRange<Pixel>::kFileBits;
    image.rgba.resize(size_t(width) * size_t(height) * 4);
    const uint32_t file_max = image.maxValue();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const Pixel*>(static_cast<const char*>(base) + rowbytes * y);
        uint16_t* dst = image.rgba.data() + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x, dst += 4) {
            dst[0] = toFileSample<Pixel>(row[x].red, file_max);
            dst[1] = toFileSample<Pixel>(row[x].green, file_max);
            dst[2] = toFileSample<Pixel>(row[x].blue, file_max);
            dst[3] = toFileSample<Pixel>(row[x].alpha, file_max);
        }
    }
    return image;
}

}  // namespace fxrun
