// An owned PF_EffectWorld of 8-bit, 16-bit or float pixels with padded
// rowbytes and guard bytes before and after the pixel block.
//
// Every World is known to the host's world callbacks (pixel format, pixel
// getters, copy) through the process-wide world registry, also when no Host
// exists yet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "effect_world.h"
#include "pixels.h"

namespace testhost {

struct WorldLayout {
    A_long paddingBytes = 16;  // extra bytes at the end of each row
    A_long guardBytes = 64;    // pattern bytes before and after the pixels (0: none)
};

class WorldStorage;

class World {
  public:
    // depth 8, 16 or 32 (float); width, height >= 0. Throws
    // std::invalid_argument for other values, std::bad_alloc when too big.
    // Pixels start all zero.
    World(int width, int height, int depth, WorldLayout layout = {});
    ~World();
    World(World&&) noexcept;
    World& operator=(World&&) noexcept;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    PF_EffectWorld* get() { return &world_; }
    const PF_EffectWorld* get() const { return &world_; }
    PF_EffectWorld& operator*() { return world_; }

    int width() const { return world_.width; }
    int height() const { return world_.height; }
    int depth() const;
    PF_PixelFormat format() const;
    A_long rowbytes() const { return world_.rowbytes; }

    // Typed access; x, y must lie inside the world.
    PF_Pixel8& pixel8(int x, int y);
    PF_Pixel16& pixel16(int x, int y);
    PF_PixelFloat& pixelF(int x, int y);
    const PF_Pixel8& pixel8(int x, int y) const;
    const PF_Pixel16& pixel16(int x, int y) const;
    const PF_PixelFloat& pixelF(int x, int y) const;
    template <class P>
    P& at(int x, int y) {
        return *reinterpret_cast<P*>(row(y) + x * sizeof(P));
    }
    template <class P>
    const P& at(int x, int y) const {
        return *reinterpret_cast<const P*>(row(y) + x * sizeof(P));
    }
    uint8_t* row(int y);
    const uint8_t* row(int y) const;

    // Sets every pixel from channel values in 0..1 (scaled to the depth).
    void fill(float alpha, float red, float green, float blue);
    // Deterministic pseudo-random pixels (same seed, same pixels at every depth's scale).
    void fillNoise(uint32_t seed);

    // Copy of size, depth, layout and pixels.
    World clone() const;

    // Bit-for-bit equality of the visible pixels (padding ignored).
    bool samePixels(const World& other) const;
    // Number of pixels that differ bit for bit; -1 when size or depth differ.
    long long countDifferences(const World& other) const;

    bool guardsIntact() const;

  private:
    std::unique_ptr<WorldStorage> storage_;
    PF_EffectWorld world_{};
};

}  // namespace testhost
