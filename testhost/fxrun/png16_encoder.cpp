/*
 * Turns 16-bit RGBA samples into a complete PNG in memory. encodePng16 writes the signature and
 * then three chunks in order: the header, one chunk with the whole compressed image, and the end
 * marker. deflateRows finishes that image data before putChunk frames it, since the length field
 * comes ahead of the data. Multi-byte values, samples included, are split by shifting with the
 * high byte first, so the result does not depend on the host's byte order.
 */
#include "png16_encoder.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <stdexcept>

namespace fxrun {
namespace {

void putBE32(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v >> 24));
    out.push_back(static_cast<unsigned char>(v >> 16));
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

// One chunk: length, type, data, CRC of type and data.
void putChunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, size_t size) {
    putBE32(out, static_cast<uint32_t>(size));
    // An index, not a pointer, marks the type: the inserts below may reallocate out.
    const size_t type_at = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + type_at, static_cast<uInt>(4));
    // Chunk data may exceed uInt: feed it in pieces.
    const unsigned char* p = data;
    // An empty chunk such as IEND skips the loop and keeps the CRC of its type. Calling crc32 with
    // its null data would return the initial value instead and lose it.
    size_t left = size;
    while (left > 0) {
        const uInt piece = static_cast<uInt>(left > (1u << 30) ? (1u << 30) : left);
        crc = crc32(crc, p, piece);
        p += piece;
        left -= piece;
    }
    putBE32(out, static_cast<uint32_t>(crc));
}

// Scanlines with filter type 0, samples big-endian, deflated row by row.
std::vector<unsigned char> deflateRows(int width, int height, const uint16_t* rgba) {
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (deflateInit(&zs, Z_DEFAULT_COMPRESSION) != Z_OK) throw std::runtime_error("zlib deflateInit failed");

    const size_t row_samples = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> row(1 + row_samples * 2);
    std::vector<unsigned char> out;
    std::array<unsigned char, 1 << 16> buf;

    // A full buffer means deflate may hold more output, so the loop runs until some space is left.
    // By then it has also taken in the whole row, which lets the caller refill the same row
    // buffer.
    auto pump = [&](int flush) {
        int rc;
        do {
            zs.next_out = buf.data();
            zs.avail_out = static_cast<uInt>(buf.size());
            rc = deflate(&zs, flush);
            if (rc == Z_STREAM_ERROR) {
                deflateEnd(&zs);
                throw std::runtime_error("zlib deflate failed");
            }
            out.insert(out.end(), buf.data(), buf.data() + (buf.size() - zs.avail_out));
        } while (zs.avail_out == 0);
        return rc;
    };

    for (int y = 0; y < height; ++y) {
        const uint16_t* src = rgba + row_samples * static_cast<size_t>(y);
        row[0] = 0;
        for (size_t i = 0; i < row_samples; ++i) {
            // Sample 0x1234 at i = 0 becomes row[1] = 0x12 and row[2] = 0x34; row[0] holds the
            // filter type.
            row[1 + 2 * i] = static_cast<unsigned char>(src[i] >> 8);
            row[2 + 2 * i] = static_cast<unsigned char>(src[i] & 0xff);
        }
        zs.next_in = row.data();
        zs.avail_in = static_cast<uInt>(row.size());
        pump(Z_NO_FLUSH);
    }
    if (pump(Z_FINISH) != Z_STREAM_END) {
        deflateEnd(&zs);
        throw std::runtime_error("zlib deflate did not finish");
    }
    deflateEnd(&zs);
    return out;
}

}  // namespace

std::vector<unsigned char> encodePng16(int width, int height, const uint16_t* rgba) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> png(kSignature, kSignature + 8);

    std::vector<unsigned char> ihdr;
    putBE32(ihdr, static_cast<uint32_t>(width));
    putBE32(ihdr, static_cast<uint32_t>(height));
    ihdr.push_back(16);  // bit depth
    ihdr.push_back(6);   // colour type: RGBA
    ihdr.push_back(0);   // deflate
    ihdr.push_back(0);   // adaptive filtering
    ihdr.push_back(0);   // no interlace
    putChunk(png, "IHDR", ihdr.data(), ihdr.size());

    const std::vector<unsigned char> idat = deflateRows(width, height, rgba);
    putChunk(png, "IDAT", idat.data(), idat.size());
    putChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace fxrun
