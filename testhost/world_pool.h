// Memory of disposed host worlds kept for later worlds of the same size, as a
// host keeps a cache of world memory across renders: a render that makes and
// disposes of the same worlds every frame finds its blocks already mapped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace testhost {

class WorldPool {
  public:
    // At most `maxBlocks` blocks are kept; a block given beyond that is freed.
    explicit WorldPool(size_t maxBlocks = 8) : maxBlocks_(maxBlocks) {}

    // Off (the start): take finds nothing and give frees the block. Turning
    // it off frees every kept block.
    void setEnabled(bool on);
    // A kept block of exactly `bytes` bytes (its old contents), or null.
    std::unique_ptr<uint8_t[]> take(size_t bytes);
    // Keeps a block of `bytes` bytes for a later take.
    void give(std::unique_ptr<uint8_t[]> block, size_t bytes) noexcept;

    size_t kept() const;

  private:
    mutable std::mutex mutex_;
    size_t maxBlocks_;
    bool enabled_ = false;
    std::multimap<size_t, std::unique_ptr<uint8_t[]>> free_;
};

}  // namespace testhost
