// PNG decoding (stb_image), 8-bit encoding (stb_image_write) and file access.
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <memory>

#include "fxrun_error.h"
#include "png16_encoder.h"
#include "png_chunks.h"
#include "png_image.h"

namespace fxrun {
namespace {

// Buffers from stb must go back through stbi_image_free. As the deleter of a unique_ptr it also
// frees them when takeSamples throws for lack of memory.
struct StbFree {
    void operator()(void* p) const { stbi_image_free(p); }
};

// Widens the samples without rescaling, so an 8-bit 255 stays 255. The image's width and height
// must be set first and the buffer must hold four channels: a 2x3 frame copies 24 samples.
template <class Sample>
void takeSamples(Sample* pixels, PngImage& image) {
    const size_t n = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    image.rgba.assign(pixels, pixels + n);
}

// The write callback of stb: context is the output vector, and appending keeps the order however
// many pieces arrive.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* p = static_cast<const unsigned char*>(data);
    out->insert(out->end(), p, p + size);
}

// stb's reason for a failure, or a plain one where stb leaves it empty.
std::string failureReason() {
    const char* reason = stbi_failure_reason();
    return reason && *reason ? reason : "damaged image data";
}

}  // namespace

PngImage decodePng(const std::vector<unsigned char>& bytes, const std::string& what) {
    // The header's size first: stb refuses a side over its own limit only as
    // an unknown image type.
    const PngSize size = readPngSize(bytes, what);
    if (size.width == 0 || size.height == 0) {
        throw UsageError(what + ": image has no pixels (" + std::to_string(size.width) + "x" +
                         std::to_string(size.height) + ")");
    }
    // The side limit alone would admit 16384x16384, which is 2^28 pixels. The product must also
    // stay within 2^26, so 16384x4096 just passes. It is taken in 64 bits to rule out a wrap.
    if (size.width > uint32_t(kMaxPngSide) || size.height > uint32_t(kMaxPngSide) ||
        uint64_t(size.width) * size.height > uint64_t(kMaxPngPixels)) {
        throw UsageError(what + ": image too large (" + std::to_string(size.width) + "x" +
                         std::to_string(size.height) + ")");
    }
    checkPngChunks(bytes, what);
    // stb takes the length as an int, so a longer file cannot be passed on.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) throw UsageError(what + ": file too large");
    const int len = static_cast<int>(bytes.size());

    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &channels)) {
        throw UsageError(what + ": unreadable PNG (" + failureReason() + ")");
    }

    PngImage image;
    // The final argument 4 in both loads makes stb expand grey or RGB files to RGBA. Because of
    // it, takeSamples may count four samples per pixel whatever `channels` reports.
    if (stbi_is_16_bit_from_memory(bytes.data(), len)) {
        std::unique_ptr<stbi_us, StbFree> px(
            stbi_load_16_from_memory(bytes.data(), len, &w, &h, &channels, 4));
        if (!px) throw UsageError(what + ": unreadable PNG (" + failureReason() + ")");
        image.width = w;
        image.height = h;
        image.bits = 16;
        takeSamples(px.get(), image);
    } else {
        std::unique_ptr<stbi_uc, StbFree> px(stbi_load_from_memory(bytes.data(), len, &w, &h, &channels, 4));
        if (!px) throw UsageError(what + ": unreadable PNG (" + failureReason() + ")");
        image.width = w;
        image.height = h;
        image.bits = 8;
        takeSamples(px.get(), image);
    }
    return image;
}

std::vector<unsigned char> encodePng(const PngImage& image) {
    if (image.bits == 16) return encodePng16(image.width, image.height, image.rgba.data());

    std::vector<unsigned char> samples(image.rgba.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamps instead of wrapping: a sample of 300 becomes 255, where a bare cast would give
        // 44.
        samples[i] = static_cast<unsigned char>(image.rgba[i] > 255 ? 255 : image.rgba[i]);
    }
    std::vector<unsigned char> out;
    if (!stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, samples.data(),
                                image.width * 4)) {
        throw std::runtime_error("PNG encoding failed");
    }
    return out;
}

PngImage readPngFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw UsageError(path + ": cannot open for reading");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw UsageError(path + ": read error");
    return decodePng(bytes, path);
}

void writePngFile(const std::string& path, const PngImage& image) {
    // Encoding comes before the open, because opening truncates: if encoding throws, an existing
    // file keeps its content.
    const std::vector<unsigned char> bytes = encodePng(image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw UsageError(path + ": cannot open for writing");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the check has to follow it to catch a write that
    // fails only then, such as on a full disk.
    out.close();
    if (!out) throw UsageError(path + ": write error");
}

}  // namespace fxrun
