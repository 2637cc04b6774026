// The memory of one host world: guard bytes, rows of pixels with padding,
// guard bytes. Registered in the world registry while it lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "effect_world.h"
#include "world.h"

namespace testhost {

class WorldStorage {
  public:
    // Throws std::invalid_argument for a negative size or an unknown format,
    // std::bad_alloc when the world does not fit in memory.
    WorldStorage(A_long width, A_long height, PF_PixelFormat format, const WorldLayout& layout, uint8_t fill);
    ~WorldStorage();
    WorldStorage(const WorldStorage&) = delete;
    WorldStorage& operator=(const WorldStorage&) = delete;

    // Fills the PF_EffectWorld fields that describe this memory.
    void describe(PF_EffectWorld& world) const;

    PF_PixelFormat format() const { return format_; }
    const WorldLayout& layout() const { return layout_; }
    uint8_t* pixels() const { return pixels_; }
    A_long rowbytes() const { return rowbytes_; }
    bool guardsIntact() const;

    static constexpr uint8_t kGuardByte = 0xA5;
    // Largest pixel block this host hands out.
    static constexpr size_t kMaxBytes = size_t(1) << 32;

  private:
    A_long width_, height_;
    PF_PixelFormat format_;
    WorldLayout layout_;
    A_long rowbytes_ = 0;
    size_t guard_ = 0;
    size_t bodyBytes_ = 0;
    std::unique_ptr<uint8_t[]> block_;
    uint8_t* pixels_ = nullptr;
};

}  // namespace testhost
