// The memory of one host world: guard bytes, rows of pixels with padding,
// guard bytes. Registered in the world registry while it lives. Made with a
// pool, it takes a kept block of its size when there is one and gives its
// block back to the pool when it ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "effect_world.h"
#include "world.h"

namespace testhost {

class WorldPool;

class WorldStorage {
  public:
    // Throws std::invalid_argument for a negative size or an unknown format,
    // std::bad_alloc when the world does not fit in memory. A block from the
    // pool is set up as a fresh one: guards rewritten, pixels filled.
    WorldStorage(A_long width, A_long height, PF_PixelFormat format, const WorldLayout& layout, uint8_t fill,
                 WorldPool* pool = nullptr);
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
    bool fromPool() const { return fromPool_; }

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
    size_t blockBytes_ = 0;
    WorldPool* pool_ = nullptr;
    bool fromPool_ = false;
    std::unique_ptr<uint8_t[]> block_;
    uint8_t* pixels_ = nullptr;
};

}  // namespace testhost
