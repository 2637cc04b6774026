// Fuzz target of fxrun's PNG reading: any bytes either decode or are a
// UsageError (no other exception, no read past the input). A decoded frame
// has the header's size, 8 or 16 bits, four samples a pixel within the
// depth's range, and comes back unchanged through fxrun's own encoder and
// decoder. A broken rule aborts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "fxrun_error.h"
#include "png_chunks.h"
#include "png_image.h"

namespace {

// Frames inside fxrun's limits but over this many pixels are passed over:
// their memory, not their bytes, would bound the run. Larger ones are still
// fed in whole, since fxrun refuses them before it decodes.
constexpr uint64_t kLargestDecoded = uint64_t(1) << 18;

bool decodesLarge(const fxrun::PngSize& size) {
    const uint64_t pixels = uint64_t(size.width) * size.height;
    return pixels > kLargestDecoded && pixels <= uint64_t(fxrun::kMaxPngPixels) &&
           size.width <= uint32_t(fxrun::kMaxPngSide) && size.height <= uint32_t(fxrun::kMaxPngSide);
}

void checkFrame(const fxrun::PngImage& image, const fxrun::PngSize& size) {
    FUZZ_CHECK(image.width >= 1 && uint32_t(image.width) == size.width);
    FUZZ_CHECK(image.height >= 1 && uint32_t(image.height) == size.height);
    FUZZ_CHECK(image.bits == 8 || image.bits == 16);
    FUZZ_CHECK(image.rgba.size() == size_t(image.width) * size_t(image.height) * 4);
    for (uint16_t sample : image.rgba)
        FUZZ_CHECK(sample <= image.maxValue());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    fxrun::PngSize header;
    try {
        header = fxrun::readPngSize(bytes, "input");
    } catch (const fxrun::UsageError&) {
    }
    if (decodesLarge(header)) return 0;

    fxrun::PngImage image;
    try {
        image = fxrun::decodePng(bytes, "input");
    } catch (const fxrun::UsageError&) {
        return 0;
    }
    checkFrame(image, header);

    const fxrun::PngImage again = fxrun::decodePng(fxrun::encodePng(image), "encoded");
    FUZZ_CHECK(again.width == image.width && again.height == image.height);
    FUZZ_CHECK(again.bits == image.bits && again.rgba == image.rgba);
    return 0;
}
