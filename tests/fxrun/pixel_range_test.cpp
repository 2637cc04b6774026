// File range <-> host range: exact where the host keeps the precision,
// rounding to the nearest value otherwise, channel order RGBA <-> ARGB.
#include "pixel_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace fxrun {
namespace {

// The file has about two steps for each host step, so no two host values share a file value. Host
// 1 becomes 2 (1.99997), and 2 goes back to 1 (1.00002).
TEST(PixelRange, SixteenBitHostValuesSurviveTheFileExactly) {
    for (uint32_t h = 0; h <= 32768; ++h) {
        const uint16_t f = toFileSample<PF_Pixel16>(static_cast<A_u_short>(h), 65535);
        ASSERT_EQ(toHostChannel<PF_Pixel16>(f, 65535), h) << "host " << h << " file " << f;
    }
}

// Here the target is the coarser range, so values merge and half a host step is the largest error
// allowed. Full scale must land on 32768 from either file depth.
TEST(PixelRange, FileToSixteenBitHostRoundsToNearest) {
    for (uint32_t v = 0; v <= 65535; ++v) {
        const double exact = v * 32768.0 / 65535.0;
        const A_u_short h = toHostChannel<PF_Pixel16>(v, 65535);
        ASSERT_LE(std::fabs(h - exact), 0.5) << v;
    }
    EXPECT_EQ(toHostChannel<PF_Pixel16>(65535, 65535), 32768);
    EXPECT_EQ(toHostChannel<PF_Pixel16>(255, 255), 32768);
    EXPECT_EQ(toHostChannel<PF_Pixel16>(128, 255), 16448);  // 16448.25
}

TEST(PixelRange, EightBitFileSurvivesEveryHostDepth) {
    for (uint32_t v = 0; v <= 255; ++v) {
        ASSERT_EQ(toFileSample<PF_Pixel8>(toHostChannel<PF_Pixel8>(v, 255), 255), v);
        // A 16-bit render of an 8-bit file writes 16 bits that read back as v
        // (the host's 0..32768 cannot hold every v * 257); a float render writes v * 257.
        const uint16_t wide = toFileSample<PF_Pixel16>(toHostChannel<PF_Pixel16>(v, 255), 65535);
        ASSERT_EQ(toHostChannel<PF_Pixel8>(wide, 65535), v);
        ASSERT_LE(std::abs(int(wide) - int(v * 257)), 1);
        // Float keeps enough precision for an exact result, since 65535 is 255 * 257.
        ASSERT_EQ(toFileSample<PF_PixelFloat>(toHostChannel<PF_PixelFloat>(v, 255), 65535), v * 257);
    }
}

// One 8-bit step spans 257 file values, so the switch from 0 to 1 lies between 128 and 129, and
// 32896 / 257 is exactly 128.
TEST(PixelRange, SixteenBitFileToEightBitHostRounds) {
    EXPECT_EQ(toHostChannel<PF_Pixel8>(65535, 65535), 255);
    EXPECT_EQ(toHostChannel<PF_Pixel8>(128, 65535), 0);  // 0.498
    EXPECT_EQ(toHostChannel<PF_Pixel8>(129, 65535), 1);  // 0.502
    EXPECT_EQ(toHostChannel<PF_Pixel8>(32896, 65535), 128);
}

TEST(PixelRange, FloatFileRoundTripAndOutOfRangeValues) {
    // A float has 24 significant bits, enough to keep all 65536 file values apart.
    for (uint32_t v = 0; v <= 65535; ++v) {
        ASSERT_EQ(toFileSample<PF_PixelFloat>(toHostChannel<PF_PixelFloat>(v, 65535), 65535), v);
    }
    struct Case {
        float in;
        uint16_t out;
    };
    // Values beyond 0..1 clamp to the nearer end, infinities included, and NaN becomes 0. 0.5
    // scales to 32767.5 and rounds up.
    const Case cases[] = {{-0.25f, 0},
                          {1.5f, 65535},
                          {0.5f, 32768},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 65535},
                          {-std::numeric_limits<float>::infinity(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(toFileSample<PF_PixelFloat>(c.in, 65535), c.out) << c.in;
}

// A_u_short can hold more than the host's top value of 32768. Unclamped, 40000 would scale to
// about 79999, which does not fit into 16 bits.
TEST(PixelRange, SixteenBitHostAboveMaxIsClamped) {
    EXPECT_EQ(toFileSample<PF_Pixel16>(40000, 65535), 65535);
    EXPECT_EQ(toFileSample<PF_Pixel16>(65535, 255), 255);
}

TEST(PixelRange, WorldsKeepChannelOrderAndLeaveRowPaddingAlone) {
    PngImage img;
    img.width = 2;
    img.height = 2;
    img.bits = 8;
    img.rgba = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Two 4-byte pixels and 12 bytes of padding make a row of 20 bytes, so code that assumes
    // packed rows would misplace the second row.
    const std::ptrdiff_t rowbytes = 2 * sizeof(PF_Pixel8) + 12;
    // The fill value marks bytes that the conversion must not write.
    std::vector<unsigned char> world(size_t(rowbytes) * 2, 0xee);

    pngToWorld<PF_Pixel8>(img, world.data(), rowbytes);
    PF_Pixel8 p;
    // Byte 24 is the second pixel of the second row, which matches the image's last four samples,
    // 13 to 16.
    std::memcpy(&p, world.data() + rowbytes + sizeof(PF_Pixel8), sizeof p);  // (1, 1)
    EXPECT_EQ(p.red, 13);
    EXPECT_EQ(p.green, 14);
    EXPECT_EQ(p.blue, 15);
    EXPECT_EQ(p.alpha, 16);
    for (std::ptrdiff_t i = 2 * sizeof(PF_Pixel8); i < rowbytes; ++i)
        ASSERT_EQ(world[i], 0xee);

    const PngImage back = worldToPng<PF_Pixel8>(world.data(), rowbytes, 2, 2);
    EXPECT_EQ(back.bits, 8);
    EXPECT_EQ(back.rgba, img.rgba);

    std::vector<PF_PixelFloat> fworld(4);
    pngToWorld<PF_PixelFloat>(img, fworld.data(), 2 * sizeof(PF_PixelFloat));
    EXPECT_FLOAT_EQ(fworld[1].red, 5.0f / 255);
    EXPECT_FLOAT_EQ(fworld[1].alpha, 8.0f / 255);
    // A float world is written at 16 bits, even though the image it came from had 8.
    EXPECT_EQ(worldToPng<PF_PixelFloat>(fworld.data(), 2 * sizeof(PF_PixelFloat), 2, 2).bits, 16);
}

}  // namespace
}  // namespace fxrun
