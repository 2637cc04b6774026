// PNG encoding and decoding: round trips at both depths, valid chunk framing,
// and bad files that must be refused without a crash.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fxrun_error.h"
#include "png_image.h"

namespace fxrun {
namespace {

// Builds a repeatable image whose neighbouring samples differ, so shifted or swapped channels show
// up in a comparison. The modulo keeps each sample within the depth's range.
PngImage pattern(int w, int h, int bits) {
    PngImage img;
    img.width = w;
    img.height = h;
    img.bits = bits;
    img.rgba.resize(size_t(w) * h * 4);
    const uint32_t top = img.maxValue();
    for (size_t i = 0; i < img.rgba.size(); ++i) {
        img.rgba[i] = static_cast<uint16_t>((i * 7919u + (i >> 2) * 31u) % (top + 1));
    }
    // The extremes of the range and values a byte-swap would change.
    img.rgba[0] = 0;
    img.rgba[1] = static_cast<uint16_t>(top);
    // At 16 bits, 1 and 0x0100 turn into each other when their bytes are swapped.
    img.rgba[2] = 1;
    img.rgba[3] = static_cast<uint16_t>(bits == 16 ? 0x0100 : 128);
    return img;
}

// PNG stores its integers with the highest byte first. The casts keep the large shifts in unsigned
// arithmetic.
uint32_t be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | p[2] << 8 | p[3];
}

// Width and height differ, so exchanging them would be noticed.
TEST(PngIo, RoundTripsBothDepthsExactly) {
    for (int bits : {8, 16}) {
        SCOPED_TRACE(bits);
        const PngImage img = pattern(37, 11, bits);
        const PngImage back = decodePng(encodePng(img), "mem");
        EXPECT_EQ(back.width, 37);
        EXPECT_EQ(back.height, 11);
        EXPECT_EQ(back.bits, bits);
        EXPECT_EQ(back.rgba, img.rgba);
    }
}

TEST(PngIo, SixteenBitFileHasValidChunksAndCrcs) {
    const std::vector<unsigned char> png = encodePng(pattern(5, 3, 16));
    ASSERT_GT(png.size(), 8u);
    std::vector<std::string> types;
    // Skips the 8-byte PNG signature. Each chunk after it is a 4-byte length, a 4-byte type, the
    // data and a 4-byte CRC, which is where the 12 below comes from.
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const uint32_t len = be32(&png[at]);
        // Checked before the CRC is computed, so a wrong length cannot lead to reads past the end
        // of the buffer.
        ASSERT_LE(at + 12 + len, png.size());
        // The CRC covers type and data but not the length field, hence the start at at + 4 and the
        // extra 4 bytes.
        const uLong crc = crc32(0L, &png[at + 4], 4 + len);
        EXPECT_EQ(be32(&png[at + 8 + len]), static_cast<uint32_t>(crc));
        types.emplace_back(reinterpret_cast<const char*>(&png[at + 4]), 4);
        if (types.back() == "IHDR") {
            EXPECT_EQ(be32(&png[at + 8]), 5u);
            EXPECT_EQ(be32(&png[at + 12]), 3u);
            EXPECT_EQ(png[at + 16], 16);  // bit depth
            EXPECT_EQ(png[at + 17], 6);   // RGBA
        }
        at += 12 + len;
    }
    // The chunks must fill the file exactly, with no bytes left over.
    EXPECT_EQ(at, png.size());
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
}

// A PNG of any colour type from raw scanlines (filter bytes included).
std::vector<unsigned char> rawPng(uint32_t w, uint32_t h, int depth, int colour_type,
                                  const std::vector<unsigned char>& scanlines) {
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Appends one complete chunk to png: length, type, data, CRC. The chunks land in the order of
    // the calls.
    auto chunk = [&](const char* type, const std::vector<unsigned char>& data) {
        for (int s = 24; s >= 0; s -= 8)
            png.push_back(uint8_t(data.size() >> s));
        // Marks where the type begins, because the CRC starts there and leaves out the length just
        // written.
        const size_t from = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        const uLong crc = crc32(0L, &png[from], uInt(png.size() - from));
        for (int s = 24; s >= 0; s -= 8)
            png.push_back(uint8_t(crc >> s));
    };
    std::vector<unsigned char> ihdr;
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8)
            ihdr.push_back(uint8_t(v >> s));
    // The three zeroes are the standard compression and filter methods and no interlacing.
    ihdr.insert(ihdr.end(), {uint8_t(depth), uint8_t(colour_type), 0, 0, 0});
    chunk("IHDR", ihdr);
    // compressBound gives the largest size the output can need. compress then puts the real size
    // in the same variable, and the buffer is cut to it.
    uLongf size = compressBound(uLong(scanlines.size()));
    std::vector<unsigned char> z(size);
    compress(z.data(), &size, scanlines.data(), uLong(scanlines.size()));
    z.resize(size);
    chunk("IDAT", z);
    chunk("IEND", {});
    return png;
}

// Grey is copied to red, green and blue, and alpha becomes the top value of the file's depth. The
// first 0 of each scanline is its filter byte, not a pixel.
TEST(PngIo, GreyFilesReadAsOpaqueRgbaAtTheirDepth) {
    // 2x1 grey: 8-bit values 10, 200; 16-bit values 0x1234, 0xfedc.
    const PngImage g8 = decodePng(rawPng(2, 1, 8, 0, {0, 10, 200}), "grey8");
    EXPECT_EQ(g8.bits, 8);
    EXPECT_EQ(g8.rgba, (std::vector<uint16_t>{10, 10, 10, 255, 200, 200, 200, 255}));

    const PngImage g16 = decodePng(rawPng(2, 1, 16, 0, {0, 0x12, 0x34, 0xfe, 0xdc}), "grey16");
    EXPECT_EQ(g16.bits, 16);
    EXPECT_EQ(g16.rgba,
              (std::vector<uint16_t>{0x1234, 0x1234, 0x1234, 65535, 0xfedc, 0xfedc, 0xfedc, 65535}));
}

TEST(PngIo, RefusesWhatIsNotAPng) {
    // No bytes at all, a signature cut after four bytes, the start of a JPEG, and a longer run of
    // zeroes.
    const std::vector<std::vector<unsigned char>> bad = {
        {},
        {0x89, 'P', 'N', 'G'},
        {0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 'J', 'F', 'I', 'F', 0},
        std::vector<unsigned char>(100, 0),
    };
    for (const auto& bytes : bad) {
        try {
            decodePng(bytes, "in.png");
            ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
        } catch (const UsageError& e) {
            // The name given to decodePng must appear in the message, so that a user can tell
            // which file was refused.
            EXPECT_NE(std::string(e.what()).find("in.png"), std::string::npos) << e.what();
        }
    }
}

TEST(PngIo, TruncatedOrDamagedFilesThrowAndNeverCrash) {
    for (int bits : {8, 16}) {
        const std::vector<unsigned char> good = encodePng(pattern(16, 16, bits));
        for (size_t len = 0; len < good.size(); ++len) {
            std::vector<unsigned char> cut(good.begin(), good.begin() + len);
            try {
                const PngImage img = decodePng(cut, "cut");
                // A decoder may fill a short tail; it must still be a whole frame.
                EXPECT_EQ(img.rgba.size(), size_t(img.width) * img.height * 4);
            } catch (const UsageError& e) {
                EXPECT_EQ(std::string(e.what()).find("()"), std::string::npos) << e.what();
            }
        }
        std::mt19937 rng(1234 + bits);
        for (int round = 0; round < 400; ++round) {
            std::vector<unsigned char> damaged = good;
            const int flips = 1 + int(rng() % 8);
            for (int f = 0; f < flips; ++f)
                damaged[8 + rng() % (damaged.size() - 8)] = uint8_t(rng());
            try {
                const PngImage img = decodePng(damaged, "damaged");
                EXPECT_EQ(img.rgba.size(), size_t(img.width) * img.height * 4);
            } catch (const UsageError& e) {
                // Every refusal gives its reason.
                EXPECT_EQ(std::string(e.what()).find("()"), std::string::npos) << e.what();
            }
        }
    }
}

// The message decodePng refuses the bytes with ("" when it decodes them).
std::string refusal(const std::vector<unsigned char>& png) {
    try {
        decodePng(png, "in.png");
    } catch (const UsageError& e) {
        return e.what();
    }
    return "";
}

TEST(PngIo, RefusesHugeDimensionsBeforeDecoding) {
    // The header of each is followed by the data of a 2x2 frame: the size
    // alone refuses it. A side over the decoder's own limit of 16384, and
    // frames within it whose pixel count exceeds 2^26.
    const struct {
        uint32_t w, h;
    } huge[] = {{100000, 2}, {2, 100000}, {16385, 1}, {4294967295u, 1}, {8192, 8193}, {16384, 16384}};
    const std::vector<unsigned char> rows = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (const auto& h : huge) {
        const std::string size = std::to_string(h.w) + "x" + std::to_string(h.h);
        EXPECT_EQ(refusal(rawPng(h.w, h.h, 8, 6, rows)), "in.png: image too large (" + size + ")");
    }
    // At the limits the size passes, and the short data is what is refused.
    for (const auto& h : {std::pair<uint32_t, uint32_t>{16384, 1}, {1, 16384}, {4096, 2}}) {
        const std::string message = refusal(rawPng(h.first, h.second, 8, 6, rows));
        EXPECT_EQ(message.find("too large"), std::string::npos) << message;
        EXPECT_NE(message.find("unreadable PNG"), std::string::npos) << message;
    }
    EXPECT_EQ(refusal(rawPng(0, 5, 8, 6, rows)), "in.png: image has no pixels (0x5)");
}

TEST(PngIo, UnreadableFilesSayWhy) {
    const std::vector<unsigned char> good = encodePng(pattern(4, 3, 8));
    const size_t iend = good.size() - 12;  // the end chunk closes the file
    ASSERT_EQ(std::string(good.begin() + iend + 4, good.begin() + iend + 8), "IEND");

    std::vector<unsigned char> noEnd(good.begin(), good.begin() + iend);
    std::vector<unsigned char> cutInData(good.begin(), good.begin() + iend - 6);
    std::vector<unsigned char> zeroType = good;
    std::fill(zeroType.begin() + 8 + 25 + 4, zeroType.begin() + 8 + 25 + 8, 0);  // the chunk after IHDR
    std::vector<unsigned char> noHeader(good.begin(), good.begin() + 8);
    noHeader.insert(noHeader.end(), good.begin() + 8 + 25, good.end());
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* reason;
    } cases[] = {
        {"no end chunk", noEnd, "(no end chunk)"},
        {"cut in the data", cutInData, "(IDAT chunk cut short)"},
        {"a chunk type of zeros", zeroType, "(damaged chunk header)"},
        {"no header chunk", noHeader, "(no header chunk)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal(c.bytes), std::string("in.png: unreadable PNG ") + c.reason) << c.what;
    }
}

TEST(PngIo, FilesRoundTripAndMissingFilesAreUsageErrors) {
    const std::string path = ::testing::TempDir() + "fxrun_png_io_test.png";
    const PngImage img = pattern(9, 7, 16);
    writePngFile(path, img);
    EXPECT_EQ(readPngFile(path).rgba, img.rgba);
    // Removing the file makes the next read of the same path fail, and cleans up the temporary
    // directory as well.
    std::remove(path.c_str());
    EXPECT_THROW(readPngFile(path), UsageError);
    EXPECT_THROW(writePngFile(::testing::TempDir() + "no/such/dir/out.png", img), UsageError);
}

}  // namespace
}  // namespace fxrun
