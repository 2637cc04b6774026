// What fxrun reads of a PNG's chunks before it decodes: the frame size of
// the header chunk, and whether the chunk framing holds up to the end chunk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fxrun {

struct PngSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// The size the IHDR chunk after the signature states. Throws UsageError
// naming `what` when the bytes are no PNG or its first chunk is no IHDR.
PngSize readPngSize(const std::vector<unsigned char>& bytes, const std::string& what);

// Walks the chunks from the signature to IEND: each chunk's type must be four
// letters and its data and CRC must lie inside the file. Throws UsageError
// naming `what` and the fault ("no end chunk", a chunk cut short, a damaged
// chunk header).
void checkPngChunks(const std::vector<unsigned char>& bytes, const std::string& what);

}  // namespace fxrun
