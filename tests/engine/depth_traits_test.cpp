/*
 * Checks the per-depth building blocks directly, without running a kernel over a frame: telling
 * pixels apart, matching the key colour, scaling the settings and averaging an isolated pixel. In
 * the code under test, scale() turns settings given in 8-bit units into thresholds, key colour and
 * weights in the units of one depth. The thresholds then feed pixelsDiffer and nearKey, the key
 * modes read pixels through the scaled settings, and the weights feed isolatedAverage. Most
 * expected values sit right at a limit, so a changed comparison, rounding or order of operations
 * shows up here. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "depth16.h"
#include "depth8.h"
#include "depth_f32.h"
#include "key_mode.h"

namespace aa {
namespace {

// Pixels are written alpha, red, green, blue. The two flags are the verdicts expected under the
// edge rules of the same names, so c.withTransparent is an expected result while a bare
// withTransparent is the rule passed in.
struct EdgeCase8 {
    Pixel8 p, q;
    int t;
    bool withTransparent, opaqueOnly;
};

// Pixels differ when the sum of their channel differences is greater than T: 3 + 3 + 3 + 2 = 11
// passes 10. Against a transparent pixel the visible one's own channels are summed, so 4 + 3 + 2 +
// 1 = 10 does not pass. Under opaqueOnly a transparent pixel differs from nothing, and identical
// pixels do not differ even when T is negative.
TEST(PixelsDiffer8, AtAndAroundTheThreshold) {
    const EdgeCase8 cases[] = {
        {{255, 10, 10, 10}, {252, 13, 13, 12}, 10, true, true},    // sum 11
        {{255, 10, 10, 10}, {253, 13, 12, 12}, 10, false, false},  // sum 10 equals T
        {{255, 10, 10, 10}, {255, 10, 10, 10}, -1, false, false},  // identical: never
        {{255, 10, 10, 10}, {255, 10, 10, 11}, 0, true, true},
        {{0, 0, 0, 0}, {4, 3, 2, 2}, 10, true, false},       // one transparent, sum 11
        {{4, 3, 2, 1}, {0, 0, 0, 0}, 10, false, false},      // sum 10
        {{0, 255, 255, 255}, {1, 0, 0, 0}, 0, true, false},  // a clear pixel's colour never counts
        {{0, 255, 255, 255}, {1, 0, 0, 0}, 1, false, false},
        {{0, 255, 0, 0}, {0, 0, 255, 0}, -5, false, false},  // both transparent
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Depth8::pixelsDiffer(c.p, c.q, c.t, withTransparent), c.withTransparent) << c.t;
        // Swapping the pixels must not change the verdict, whichever of them is transparent.
        EXPECT_EQ(Depth8::pixelsDiffer(c.q, c.p, c.t, withTransparent), c.withTransparent) << c.t;
        EXPECT_EQ(Depth8::pixelsDiffer(c.p, c.q, c.t, opaqueOnly), c.opaqueOnly) << c.t;
    }
}

TEST(PixelsDiffer16, AtAndAroundTheThreshold) {
    // Ten 8-bit levels on the 32768 scale: 10 x 32768 / 255 = 1285.02, kept as 1285. The pairs
    // below have sums of 1286 and 1285, one on each side of the limit.
    const int t = Depth16::scaleThreshold(10);
    ASSERT_EQ(t, 1285);
    const Pixel16 base{32768, 1000, 1000, 1000};
    EXPECT_TRUE(Depth16::pixelsDiffer(base, Pixel16{32768, 2286, 1000, 1000}, t, withTransparent));
    EXPECT_FALSE(Depth16::pixelsDiffer(base, Pixel16{32768, 2285, 1000, 1000}, t, withTransparent));
    EXPECT_TRUE(Depth16::pixelsDiffer(base, Pixel16{32000, 1000, 1000, 1518}, t, opaqueOnly));  // 768 + 518
    EXPECT_FALSE(Depth16::pixelsDiffer(base, Pixel16{32000, 1000, 1000, 1517}, t, opaqueOnly));
    // The full-scale colour of this transparent pixel must not count: the next line sums 1 + 1284
    // + 0 + 1 = 1286 from the visible pixel alone.
    const Pixel16 clear{0, 32768, 32768, 32768};
    EXPECT_TRUE(Depth16::pixelsDiffer(clear, Pixel16{1, 1284, 0, 1}, t, withTransparent));
    EXPECT_FALSE(Depth16::pixelsDiffer(clear, Pixel16{1, 1283, 0, 1}, t, withTransparent));
    EXPECT_FALSE(Depth16::pixelsDiffer(clear, Pixel16{32768, 32768, 32768, 32768}, t, opaqueOnly));
}

TEST(PixelsDifferF32, TransparentAgainstVisibleAtTheThreshold) {
    const float t = DepthF32::scaleThreshold(10);
    EXPECT_EQ(t, 10.0f / 255.0f);
    const PixelF32 clear{0.0f, 1.0f, 1.0f, 1.0f};
    const PixelF32 atT{t, 0.0f, 0.0f, 0.0f};
    // The smallest float above T, so the comparison is tested with no gap between equal and
    // greater.
    const PixelF32 aboveT{std::nextafter(t, 1.0f), 0.0f, 0.0f, 0.0f};
    EXPECT_FALSE(DepthF32::pixelsDiffer(clear, atT, t, withTransparent));
    EXPECT_TRUE(DepthF32::pixelsDiffer(clear, aboveT, t, withTransparent));
    EXPECT_FALSE(DepthF32::pixelsDiffer(clear, aboveT, t, opaqueOnly));
    // -0.0 is transparent.
    EXPECT_TRUE(DepthF32::pixelsDiffer(PixelF32{-0.0f, 0, 0, 0}, aboveT, t, withTransparent));
}

TEST(PixelsDifferF32, DifferencesAreSubtractedFromTheThresholdInOrder) {
    // Summed first, these differences exceed T by one unit in the last place;
    // subtracted one by one (red, green, blue, alpha) they leave exactly 0.
    const float t = 10.0f / 255.0f;
    // Hex literals give these floats exactly; a decimal rounded differently could lose the
    // one-unit effect the test depends on.
    const float dr = 0x1.44e982p-8f, dg = 0x1.0dd61ep-10f, db = 0x1.ea7abp-10f, da = 0x1.00e18cp-5f;
    // Guards the premise: if the plain sum did not exceed T, the checks below would pass for
    // either order of arithmetic.
    ASSERT_GT(((dr + dg) + db) + da, t);
    // Doubling is exact in binary, so 2 * da - da gives back da without rounding. Neither alpha is
    // 0, so both edge rules compare all four channels.
    const PixelF32 p{2 * da, dr, dg, db};
    const PixelF32 q{da, 0.0f, 0.0f, 0.0f};
    EXPECT_FALSE(DepthF32::pixelsDiffer(p, q, t, withTransparent));
    EXPECT_FALSE(DepthF32::pixelsDiffer(p, q, t, opaqueOnly));
}

TEST(PixelsDifferF32, SignedZerosAndNaN) {
    const PixelF32 plus{1.0f, 0.0f, 0.5f, 0.5f};
    const PixelF32 minus{1.0f, -0.0f, 0.5f, 0.5f};
    EXPECT_FALSE(DepthF32::pixelsDiffer(plus, minus, 0.0f, withTransparent));  // all differences 0
    // The zeros compare equal as numbers, yet the pixels do not count as identical. The sum 0 is
    // then compared with T and is greater than -1, while the truly identical pair below is
    // rejected before T matters.
    EXPECT_TRUE(DepthF32::pixelsDiffer(plus, minus, -1.0f, withTransparent));  // not identical
    EXPECT_FALSE(DepthF32::pixelsDiffer(plus, plus, -1.0f, withTransparent));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN difference makes the whole result NaN, and comparisons with NaN are false. Even a red
    // difference of 100 therefore gives no edge, in either order of the pixels.
    const PixelF32 nanAlpha{nan, 0.0f, 0.0f, 0.0f};  // not transparent, differs from nothing
    for (const PixelF32& other :
         {plus, PixelF32{0.0f, 1.0f, 1.0f, 1.0f}, PixelF32{1.0f, 100.0f, 0.0f, 0.0f}}) {
        EXPECT_FALSE(DepthF32::pixelsDiffer(nanAlpha, other, 0.0f, withTransparent));
        EXPECT_FALSE(DepthF32::pixelsDiffer(other, nanAlpha, 0.0f, opaqueOnly));
    }
}

// The distance is the sum of the red, green and blue differences, and a pixel is near when it is
// at most the threshold. This limit is inclusive, where the one in pixelsDiffer is strict. The
// pixel's own alpha plays no part either.
TEST(NearKey, EightBitDistances) {
    const Pixel8 key{17, 255, 0, 0};  // the key's alpha is never read
    EXPECT_TRUE(Depth8::nearKey(Pixel8{255, 255, 0, 0}, key, 0));
    EXPECT_FALSE(Depth8::nearKey(Pixel8{255, 0, 0, 255}, key, 0));
    EXPECT_TRUE(Depth8::nearKey(Pixel8{0, 254, 0, 0}, key, 1));   // D = 1
    EXPECT_FALSE(Depth8::nearKey(Pixel8{0, 254, 1, 0}, key, 1));  // D = 2
    // With a negative threshold not even the exact key colour is near.
    EXPECT_FALSE(Depth8::nearKey(Pixel8{255, 255, 0, 0}, key, -1));
    // 765 = 3 x 255 is the largest possible distance, so at this threshold every colour is near.
    EXPECT_TRUE(Depth8::nearKey(Pixel8{0, 0, 255, 255}, key, 765));
}

TEST(NearKey, SixteenBitAndFloat) {
    const Pixel16 key16{0, 32768, 0, 0};
    EXPECT_TRUE(Depth16::nearKey(Pixel16{32768, 32768, 0, 0}, key16, 0));
    // 768 + 100 + 28 = 896 equals the threshold and is still near; one more in blue is not.
    EXPECT_TRUE(Depth16::nearKey(Pixel16{32768, 32000, 100, 28}, key16, 896));
    EXPECT_FALSE(Depth16::nearKey(Pixel16{32768, 32000, 100, 29}, key16, 896));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const PixelF32 keyF{nan, 1.0f, 0.0f, 0.0f};  // alpha unused, even a NaN
    EXPECT_TRUE(DepthF32::nearKey(PixelF32{1.0f, 1.0f, 0.0f, 0.0f}, keyF, 0.0f));
    EXPECT_FALSE(DepthF32::nearKey(PixelF32{1.0f, 1.0f, 0.0f, 0.001f}, keyF, 0.0f));
    EXPECT_TRUE(DepthF32::nearKey(PixelF32{1.0f, nan, 0.0f, 0.0f}, keyF, 0.0f));  // NaN counts as near
}

TEST(KeyModes, VerdictAndKeyedRead) {
    // The key is pure red with threshold 0, so only the first of the two pixels matches it.
    const KernelSettings<Depth8> s = Depth8::scale({10, 70, 0, 1, 255, 0, 0, 0, 0, 0}, withTransparent);
    uint8_t bytes[8] = {200, 255, 0, 0, 200, 0, 0, 255};  // (255,0,0) then (0,0,255), alpha 200
    const PixelView<const Pixel8> in{bytes, 8, 2, 1};
    // A read returns a pixel whose alpha is 0 when it is keyed: KeyOn keys the match, KeyInverted
    // keys what does not match, and KeyOff leaves both alone.
    EXPECT_EQ(KeyOn::read(in, 0, 0, s).a, 0);
    EXPECT_EQ(KeyOn::read(in, 1, 0, s).a, 200);
    EXPECT_EQ(KeyInverted::read(in, 0, 0, s).a, 200);
    EXPECT_EQ(KeyInverted::read(in, 1, 0, s).a, 0);
    EXPECT_EQ(KeyOff::read(in, 0, 0, s).a, 200);
    EXPECT_EQ(KeyOn::read(in, 0, 0, s).r, 255);  // colours kept
    EXPECT_EQ(bytes[0], 200);                    // the input is never written
}

TEST(Scale, SixteenBitSettingsAndDerivedWeights) {
    const auto s = Depth16::scale({10, 35, 50, 1, 255, 256, 511, 20, 0, 0}, opaqueOnly);
    EXPECT_EQ(s.edgeThreshold, 1285);
    EXPECT_EQ(s.keyColour.r, 32768);
    EXPECT_EQ(s.keyColour.g, 0);      // 256: low byte 0
    EXPECT_EQ(s.keyColour.b, 32768);  // 511: low byte 255
    EXPECT_EQ(s.keyThreshold, 2570);
    // Multiplied before dividing, in integers: 35 x 32767 / 200 = 5734.2 becomes 5734. Dividing
    // first would give 0.
    EXPECT_EQ(s.isolatedWeight, 35 * 32767 / 200);
    EXPECT_EQ(s.cornerWeight, 3276);
    // A third of the bias, cut toward zero: 50 gives 16.
    EXPECT_EQ(s.stairBias, 16);
    EXPECT_EQ(s.edgeRule, opaqueOnly);
    const struct {
        int softness, isolated, corner;
    } weights[] = {{100, 16383, 6553}, {70, 11468, 6553}, {69, 11304, 6459}, {35, 5734, 3276}, {1, 163, 93}};
    for (const auto& w : weights) {
        EXPECT_EQ(Depth16::isolatedWeightFor(w.softness), w.isolated) << w.softness;
        EXPECT_EQ(Depth16::cornerWeightFor(w.softness), w.corner) << w.softness;
        EXPECT_EQ(Depth8::cornerWeightFor(w.softness), w.corner) << w.softness;
    }
}

TEST(Scale, EightBitIsUnscaledAndFloatDividesBy255) {
    const AntiAliasSettings in{10, 70, -50, 1, 255, 128, 0, 3, 0, 0};
    const auto s8 = Depth8::scale(in, withTransparent);
    EXPECT_EQ(s8.edgeThreshold, 10);
    EXPECT_EQ(s8.keyColour.g, 128);
    EXPECT_EQ(s8.keyThreshold, 3);
    // Cut toward zero on the negative side too: -16.7 becomes -16, not -17.
    EXPECT_EQ(s8.stairBias, -16);
    const auto sf = DepthF32::scale(in, withTransparent);
    EXPECT_EQ(sf.edgeThreshold, 0.039215688f);
    EXPECT_EQ(sf.keyColour.r, 1.0f);
    EXPECT_EQ(sf.keyColour.g, 128.0f / 255.0f);
    // The float weights are plain fractions, 70 / 400 here and 70 / 700 for the corner. The
    // integer weights are the same fractions of 65535: 11468 / 65535 is about 0.175.
    EXPECT_EQ(sf.isolatedWeight, 0.175f);
    EXPECT_EQ(sf.cornerWeight, 0.1f);
    EXPECT_EQ(DepthF32::isolatedWeightFor(100), 0.25f);
    EXPECT_EQ(DepthF32::cornerWeightFor(35), 0.05f);
}

// Softness is held to 0..100 and bias to -100..100. Integer thresholds are cut to limits that lie
// outside any possible channel sum, so clamping changes no verdict but keeps the int arithmetic
// from overflowing.
TEST(Scale, ClampsWhatTheArithmeticCannotTake) {
    const AntiAliasSettings wild{INT_MAX, 1000, INT_MIN, 1, -1, 0, 0, INT_MIN, 0, 0};
    const auto s16 = Depth16::scale(wild, withTransparent);
    EXPECT_EQ(s16.softness, 100);
    EXPECT_EQ(s16.bias, -100);
    EXPECT_EQ(s16.stairBias, -33);
    EXPECT_EQ(s16.keyColour.r, 32768);        // -1: low byte 255
    // Four 16-bit channels can differ by at most 4 x 65535 = 262140, so with this T no pair
    // differs.
    EXPECT_GT(s16.edgeThreshold, 4 * 65535);  // larger than any sum of differences
    EXPECT_LT(s16.keyThreshold, -3 * 65535);  // negative stays negative
    // The widest channel sums still compare without overflow.
    EXPECT_FALSE(Depth16::pixelsDiffer(Pixel16{65535, 65535, 65535, 65535}, Pixel16{1, 0, 0, 0},
                                       s16.edgeThreshold, withTransparent));
    // The negative key threshold stands in as T: any visible pixel then differs from a transparent
    // one.
    EXPECT_TRUE(Depth16::pixelsDiffer(Pixel16{65535, 65535, 65535, 65535}, Pixel16{0, 0, 0, 0},
                                      s16.keyThreshold, withTransparent));
    EXPECT_FALSE(Depth16::nearKey(Pixel16{1, 65535, 0, 0}, s16.keyColour, s16.keyThreshold));
    EXPECT_EQ(Depth8::scale({0, -7, 101, 0, 0, 0, 0, 0, 0, 0}, withTransparent).softness, 0);
    EXPECT_EQ(Depth8::scale({0, -7, 101, 0, 0, 0, 0, 0, 0, 0}, withTransparent).bias, 100);
    // Inside the clamped range the values are untouched.
    EXPECT_EQ(Depth8::scale({-300, 55, -99, 0, 0, 0, 0, 5000, 0, 0}, withTransparent).edgeThreshold, -300);
    EXPECT_EQ(Depth8::scale({-300, 55, -99, 0, 0, 0, 0, 5000, 0, 0}, withTransparent).keyThreshold, 5000);
}

TEST(Scale, FloatThresholdsAreTheWholeIntUnclamped) {
    // Float channels are unbounded, so no threshold limit keeps them apart:
    // T and TK are the whole int / 255 however large.
    const auto sf = DepthF32::scale({INT_MAX, 70, 0, 1, 0, 0, 0, INT_MIN, 0, 0}, withTransparent);
    EXPECT_EQ(sf.edgeThreshold, static_cast<float>(INT_MAX) / 255.0f);
    EXPECT_EQ(sf.keyThreshold, static_cast<float>(INT_MIN) / 255.0f);
    const PixelF32 dim{1.0f, 0.0f, 0.0f, 0.0f};
    // The differences add up to 3e6, while T is INT_MAX / 255, about 8.4e6.
    const PixelF32 bright{1.0f, 1e6f, 1e6f, 1e6f};  // differences far above 8-bit limits, below T
    EXPECT_FALSE(DepthF32::pixelsDiffer(dim, bright, sf.edgeThreshold, withTransparent));
    EXPECT_FALSE(DepthF32::nearKey(PixelF32{1.0f, -1e6f, 0.0f, 0.0f}, sf.keyColour, sf.keyThreshold));
    const auto large = DepthF32::scale({1 << 25, 70, 0, 1, 0, 0, 0, 1 << 25, 0, 0}, withTransparent);
    EXPECT_EQ(large.edgeThreshold, 33554432.0f / 255.0f);
    // The distance 1e5 is below 2^25 / 255, about 131586, so the pixel is near; a threshold
    // clamped to 8-bit limits would reject it.
    EXPECT_TRUE(DepthF32::nearKey(PixelF32{1.0f, 1e5f, 0.0f, 0.0f}, large.keyColour, large.keyThreshold));
}

// A grey neighbour: alpha a, and c in all three colour channels.
Neighbour<Pixel8> n8(uint8_t a, uint8_t c, bool keyed = false) {
    return {Pixel8{a, c, c, c}, keyed};
}

// The centre has weight 1 and each neighbour weight q, with colours also weighted by alpha. For
// black among four opaque white pixels at softness 70, q is 11468 / 65535 and the unrounded result
// 255 x 4q / (4q + 1) is about 105, where the integer form gives 104. At softness 100 it gives 126
// for about 127.5.
TEST(IsolatedAverage8, IntegerFormWithItsDarkening) {
    const Neighbour<Pixel8> white[4] = {n8(255, 255), n8(255, 255), n8(255, 255), n8(255, 255)};
    const struct {
        Pixel8 centre;
        int softness;
        const Neighbour<Pixel8>* n;
        int count;
        Pixel8 expected;
    } cases[] = {
        {{255, 0, 0, 0}, 70, white, 4, {255, 104, 104, 104}},
        {{255, 0, 0, 0}, 100, white, 4, {255, 126, 126, 126}},
        {{0, 0, 0, 0}, 70, white, 4, {105, 252, 252, 252}},
        {{255, 0, 0, 0}, 70, white, 2, {255, 65, 65, 65}},  // a corner of the frame
        {{255, 0, 0, 0}, 70, white, 0, {255, 0, 0, 0}},     // no neighbour in range
    };
    for (const auto& c : cases) {
        // The average overwrites its pixel, so each case works on a copy.
        Pixel8 p = c.centre;
        Depth8::isolatedAverage(p, c.n, c.count, Depth8::isolatedWeightFor(c.softness));
        EXPECT_EQ(p.a, c.expected.a) << c.softness << " " << c.count;
        EXPECT_EQ(p.r, c.expected.r) << c.softness << " " << c.count;
        EXPECT_EQ(p.b, c.expected.b) << c.softness << " " << c.count;
    }
    // With no visible pixel at all the alpha sum is 0 and cannot divide the colours, so the centre
    // keeps its own.
    const Neighbour<Pixel8> clear[4] = {n8(0, 9), n8(0, 9), n8(0, 9), n8(0, 9)};
    Pixel8 stays{0, 50, 60, 70};
    Depth8::isolatedAverage(stays, clear, 4, 11468);
    EXPECT_EQ(stays.a, 0);
    EXPECT_EQ(stays.r, 50);
    EXPECT_EQ(stays.b, 70);
    const Neighbour<Pixel8> black[4] = {n8(255, 0), n8(255, 0), n8(255, 0), n8(255, 0)};
    // Alpha is (1 + 4 x 0.175 x 255) / 1.7 = 105.6, rounded to 106. The centre's colour carries
    // only its alpha of 1 against 178.5 of black, about 1.1 before the integer losses bring it to
    // 0.
    Pixel8 faint{1, 200, 200, 200};
    Depth8::isolatedAverage(faint, black, 4, 11468);
    EXPECT_EQ(faint.a, 106);
    EXPECT_EQ(faint.r, 0);
    // A keyed neighbour weighs in the weight sum only: like a transparent one.
    const Neighbour<Pixel8> keyed[4] = {n8(255, 255), n8(255, 255, true), n8(255, 255), n8(255, 255)};
    const Neighbour<Pixel8> oneClear[4] = {n8(255, 255), n8(0, 255), n8(255, 255), n8(255, 255)};
    Pixel8 a{255, 0, 0, 0}, b{255, 0, 0, 0};
    Depth8::isolatedAverage(a, keyed, 4, 11468);
    Depth8::isolatedAverage(b, oneClear, 4, 11468);
    EXPECT_EQ(a.a, b.a);
    EXPECT_EQ(a.r, b.r);
}

TEST(IsolatedAverage16, SinglePrecisionRoundedIntoTheChannel) {
    const Neighbour<Pixel16> white{Pixel16{32768, 32768, 32768, 32768}, false};
    const Neighbour<Pixel16> n[4] = {white, white, white, white};
    Pixel16 p{32768, 0, 0, 0};
    Depth16::isolatedAverage(p, n, 4, Depth16::isolatedWeightFor(100));
    EXPECT_EQ(p.a, 32768);
    EXPECT_EQ(p.r, 16384);  // 32768 x 4q / (4q + 1) + 0.5, q = 16383 / 65535
    // Opaque white in its channels but keyed, so it must act as transparent; otherwise the clear
    // pixel below would gain alpha and turn white.
    const Neighbour<Pixel16> keyedWhite{Pixel16{32768, 32768, 32768, 32768}, true};
    const Neighbour<Pixel16> allKeyed[2] = {keyedWhite, keyedWhite};
    Pixel16 clear{0, 5, 6, 7};
    Depth16::isolatedAverage(clear, allKeyed, 2, 16383);
    EXPECT_EQ(clear.a, 0);  // only the weight of the keyed neighbours counts
    EXPECT_EQ(clear.r, 5);
}

TEST(IsolatedAverageF32, QuotientsStoredAsTheyAre) {
    const Neighbour<PixelF32> magenta{PixelF32{1.0f, 1.0f, 0.0f, 1.0f}, false};
    const Neighbour<PixelF32> blue[4] = {{PixelF32{1, 0, 0, 1}, false},
                                         {PixelF32{1, 0, 0, 1}, false},
                                         {PixelF32{1, 0, 0, 1}, false},
                                         {PixelF32{1, 0, 0, 1}, false}};
    PixelF32 red{1.0f, 1.0f, 0.0f, 0.0f};
    // The weight is 0.25, so four neighbours together weigh as much as the centre and red and blue
    // meet at exactly 0.5. The result is not rounded, which allows exact comparison.
    DepthF32::isolatedAverage(red, blue, 4, DepthF32::isolatedWeightFor(100));
    EXPECT_EQ(red.a, 1.0f);
    EXPECT_EQ(red.r, 0.5f);
    EXPECT_EQ(red.g, 0.0f);
    EXPECT_EQ(red.b, 0.5f);
    const Neighbour<PixelF32> clear[4] = {{PixelF32{0, 1, 1, 1}, false},
                                          {PixelF32{0, 1, 1, 1}, false},
                                          {PixelF32{0, 1, 1, 1}, false},
                                          {PixelF32{0, 1, 1, 1}, false}};
    PixelF32 faded{1.0f, 1.0f, 0.0f, 0.0f};
    // Transparent neighbours lower only the alpha, (1 + 0) / 2 = 0.5. The colour is divided by the
    // alpha sum, not the weight sum, and stays full red.
    DepthF32::isolatedAverage(faded, clear, 4, 0.25f);
    EXPECT_EQ(faded.a, 0.5f);
    EXPECT_EQ(faded.r, 1.0f);
    PixelF32 stays{0.0f, 0.3f, 0.2f, 0.1f};
    DepthF32::isolatedAverage(stays, clear, 4, 0.25f);
    EXPECT_EQ(stays.a, 0.0f);
    EXPECT_EQ(stays.r, 0.3f);
    // A keyed neighbour whose colour is NaN adds nothing, NaN included.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN times 0 is still NaN, so giving the keyed neighbour zero alpha would not be enough: its
    // colour has to stay out of the sum.
    const Neighbour<PixelF32> keyedNaN[2] = {magenta, {PixelF32{1.0f, nan, nan, nan}, true}};
    PixelF32 p{1.0f, 0.0f, 0.0f, 0.0f};
    DepthF32::isolatedAverage(p, keyedNaN, 2, 0.25f);
    EXPECT_FALSE(std::isnan(p.r));
    // The keyed neighbour still counts in the weight sum 1 + 2 x 0.25 = 1.5, but not in the alpha
    // sum 1 + 0.25, which also divides the colour below.
    EXPECT_EQ(p.a, 1.25f / 1.5f);
    EXPECT_EQ(p.r, 0.25f / 1.25f);
}

}  // namespace
}  // namespace aa
