// 16-bit RGBA PNG: the PNG chunk framing around zlib's deflate and crc32.
#pragma once

#include <cstdint>
#include <vector>

namespace fxrun {

// `rgba` holds width * height * 4 samples in host byte order. Throws
// std::runtime_error when zlib fails.
std::vector<unsigned char> encodePng16(int width, int height, const uint16_t* rgba);

}  // namespace fxrun
