// A decoded PNG frame: straight RGBA, 8 or 16 bits per channel, rows top to bottom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fxrun {

struct PngImage {
    int width = 0;
    int height = 0;
    int bits = 8;                // 8 or 16
    std::vector<uint16_t> rgba;  // width * height * 4 samples, 0..255 or 0..65535

    uint32_t maxValue() const { return bits == 16 ? 65535u : 255u; }
};

// The largest frame fxrun accepts; bigger files are refused as too large, so
// that a float world of it still fits in memory and its rowbytes in 32 bits.
constexpr int kMaxPngSide = 16384;
constexpr int64_t kMaxPngPixels = int64_t(1) << 26;

// Decodes PNG bytes; throws UsageError naming `what` when they are not a PNG it can read.
PngImage decodePng(const std::vector<unsigned char>& bytes, const std::string& what);

// Encodes 8-bit frames with stb_image_write and 16-bit frames with png16_encoder.
std::vector<unsigned char> encodePng(const PngImage& image);

// File helpers: both throw UsageError naming the path.
PngImage readPngFile(const std::string& path);
void writePngFile(const std::string& path, const PngImage& image);

}  // namespace fxrun
