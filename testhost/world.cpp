/*
 * Gives tests a world whose pixels they can set, fill, copy and compare. The constructor allocates
 * a WorldStorage and has it describe itself into world_, and pixel access then goes through
 * world_.data and world_.rowbytes. Fills and comparisons walk row by row over the visible width,
 * which leaves the padding out. Depth is not stored separately but derived from the storage's
 * format, and it selects the pixel type for the templates.
 */
#include "world.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "pixel_format.h"
#include "world_storage.h"

namespace testhost {

World::World(int width, int height, int depth, WorldLayout layout) {
    if (!isValidDepth(depth)) throw std::invalid_argument("world depth must be 8, 16 or 32");
    storage_ = std::make_unique<WorldStorage>(width, height, pixelFormatOfDepth(depth), layout, 0);
    storage_->describe(world_);
}

// Defined here because unique_ptr needs the complete WorldStorage to delete it, and the header
// only declares that class. A move passes on the pointer and the storage stays at its address, so
// the copied world_.data remains valid in the new owner.
World::~World() = default;
World::World(World&&) noexcept = default;
World& World::operator=(World&&) noexcept = default;

int World::depth() const {
    return depthOfPixelFormat(storage_->format());
}
PF_PixelFormat World::format() const {
    return storage_->format();
}

// y is not checked. It is widened before the multiplication so that large worlds do not overflow
// 32 bits. An 8-bit world 10 wide with 16 padding bytes has rowbytes 10 * 4 + 16 = 56, so row 3
// starts at byte 168.
uint8_t* World::row(int y) {
    return static_cast<uint8_t*>(world_.data) + static_cast<ptrdiff_t>(y) * world_.rowbytes;
}
const uint8_t* World::row(int y) const {
    return static_cast<const uint8_t*>(world_.data) + static_cast<ptrdiff_t>(y) * world_.rowbytes;
}

PF_Pixel8& World::pixel8(int x, int y) {
    return at<PF_Pixel8>(x, y);
}
PF_Pixel16& World::pixel16(int x, int y) {
    return at<PF_Pixel16>(x, y);
}
PF_PixelFloat& World::pixelF(int x, int y) {
    return at<PF_PixelFloat>(x, y);
}
const PF_Pixel8& World::pixel8(int x, int y) const {
    return at<PF_Pixel8>(x, y);
}
const PF_Pixel16& World::pixel16(int x, int y) const {
    return at<PF_Pixel16>(x, y);
}
const PF_PixelFloat& World::pixelF(int x, int y) const {
    return at<PF_PixelFloat>(x, y);
}

namespace {

// Has no general definition, so only the three pixel types specialised below can be used.
template <class P>
P scaled(float a, float r, float g, float b);

template <>
PF_Pixel8 scaled<PF_Pixel8>(float a, float r, float g, float b) {
    // Clamps first, since a value outside 0..1 would not fit the channel; fmax also turns NaN into
    // 0. Rounding is to nearest with halves away from zero: 0.5 * 255 = 127.5 gives 128.
    auto c = [](float v) {
        return static_cast<A_u_char>(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255));
    };
    return {c(a), c(r), c(g), c(b)};
}
template <>
PF_Pixel16 scaled<PF_Pixel16>(float a, float r, float g, float b) {
    auto c = [](float v) {
        return static_cast<A_u_short>(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * PF_MAX_CHAN16));
    };
    return {c(a), c(r), c(g), c(b)};
}
// Float channels are neither clamped nor rounded, so values outside 0..1 are kept.
template <>
PF_PixelFloat scaled<PF_PixelFloat>(float a, float r, float g, float b) {
    return {a, r, g, b};
}

template <class P>
void fillWith(World& w, float a, float r, float g, float b) {
    const P p = scaled<P>(a, r, g, b);
    for (int y = 0; y < w.height(); ++y) {
        for (int x = 0; x < w.width(); ++x)
            w.at<P>(x, y) = p;
    }
}

template <class P>
void noiseWith(World& w, uint32_t seed) {
    // Seed 0 starts from state 1, because a xorshift state of 0 would stay 0. Its first step gives
    // 0x42021, whose low byte 0x21 makes the first alpha 33 / 255.
    uint32_t s = seed * 2654435761u + 1;
    auto next = [&s] {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s & 0xFF) / 255.f;
    };
    for (int y = 0; y < w.height(); ++y) {
        for (int x = 0; x < w.width(); ++x) {
            // Separate declarators are evaluated left to right, which fixes the order of the
            // draws. As arguments of scaled() their order would be up to the compiler.
            const float a = next(), r = next(), g = next(), b = next();
            w.at<P>(x, y) = scaled<P>(a, r, g, b);
        }
    }
}

}  // namespace

void World::fill(float alpha, float red, float green, float blue) {
    switch (depth()) {
        case 8:
            return fillWith<PF_Pixel8>(*this, alpha, red, green, blue);
        case 16:
            return fillWith<PF_Pixel16>(*this, alpha, red, green, blue);
        // Only 32 is left here, as the constructor accepts no depth besides 8, 16 and 32.
        default:
            return fillWith<PF_PixelFloat>(*this, alpha, red, green, blue);
    }
}

void World::fillNoise(uint32_t seed) {
    switch (depth()) {
        case 8:
            return noiseWith<PF_Pixel8>(*this, seed);
        case 16:
            return noiseWith<PF_Pixel16>(*this, seed);
        default:
            return noiseWith<PF_PixelFloat>(*this, seed);
    }
}

World World::clone() const {
    World copy(width(), height(), depth(), storage_->layout());
    // Visible bytes only: the copy's padding stays zero and its guards are fresh, even if those of
    // the source were overwritten.
    const size_t bytes = static_cast<size_t>(width()) * pixelBytes(format());
    for (int y = 0; y < height(); ++y)
        std::memcpy(copy.row(y), row(y), bytes);
    return copy;
}

long long World::countDifferences(const World& other) const {
    if (width() != other.width() || height() != other.height() || format() != other.format()) return -1;
    const int px = pixelBytes(format());
    long long differ = 0;
    for (int y = 0; y < height(); ++y) {
        const uint8_t* a = row(y);
        const uint8_t* b = other.row(y);
        for (int x = 0; x < width(); ++x) {
            // Compares bytes, not values: 0.0 and -0.0 differ, while NaNs with equal bits match. A
            // pixel counts once however many channels differ.
            if (std::memcmp(a + x * px, b + x * px, px) != 0) ++differ;
        }
    }
    return differ;
}

// The -1 for unequal size or format also ends up as false here.
bool World::samePixels(const World& other) const {
    return countDifferences(other) == 0;
}

bool World::guardsIntact() const {
    return storage_->guardsIntact();
}

}  // namespace testhost
