#include "png_chunks.h"

#include <algorithm>

#include "fxrun_error.h"

namespace fxrun {
namespace {

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kChunkHead = 8;  // length and type
constexpr size_t kChunkCrc = 4;
constexpr uint32_t kHeaderLength = 13;

uint32_t be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool isLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string typeAt(const unsigned char* p) {
    return std::string(reinterpret_cast<const char*>(p), 4);
}

[[noreturn]] void unreadable(const std::string& what, const std::string& reason) {
    throw UsageError(what + ": unreadable PNG (" + reason + ")");
}

}  // namespace

PngSize readPngSize(const std::vector<unsigned char>& bytes, const std::string& what) {
    if (bytes.size() < sizeof kPngSignature ||
        !std::equal(kPngSignature, kPngSignature + sizeof kPngSignature, bytes.begin())) {
        throw UsageError(what + ": not a PNG file");
    }
    const unsigned char* head = bytes.data() + sizeof kPngSignature;
    if (bytes.size() < sizeof kPngSignature + kChunkHead + kHeaderLength || be32(head) != kHeaderLength ||
        typeAt(head + 4) != "IHDR") {
        unreadable(what, "no header chunk");
    }
    return PngSize{be32(head + kChunkHead), be32(head + kChunkHead + 4)};
}

void checkPngChunks(const std::vector<unsigned char>& bytes, const std::string& what) {
    size_t at = sizeof kPngSignature;
    for (;;) {
        const size_t left = bytes.size() - at;
        if (left == 0) unreadable(what, "no end chunk");
        if (left < kChunkHead + kChunkCrc) unreadable(what, "chunk header cut short");
        const unsigned char* chunk = bytes.data() + at;
        if (!std::all_of(chunk + 4, chunk + 8, isLetter)) unreadable(what, "damaged chunk header");
        const std::string type = typeAt(chunk + 4);
        const uint64_t length = be32(chunk);
        if (length > left - kChunkHead - kChunkCrc) unreadable(what, type + " chunk cut short");
        if (type == "IEND") return;
        at += kChunkHead + static_cast<size_t>(length) + kChunkCrc;
    }
}

}  // namespace fxrun
