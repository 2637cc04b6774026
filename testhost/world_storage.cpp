/*
 * Lays out one heap block as guard bytes, pixel rows and guard bytes, and keeps the pixel address
 * registered from construction to destruction. The constructor checks and computes all sizes
 * before it takes memory, so a rejected size leaves nothing allocated or registered. The guard
 * check later rereads the bytes written here.
 */
#include "world_storage.h"

#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "pixel_format.h"
#include "world_pool.h"
#include "world_registry.h"

namespace testhost {

WorldStorage::WorldStorage(A_long width, A_long height, PF_PixelFormat format, const WorldLayout& layout,
                           uint8_t fill, WorldPool* pool)
    : width_(width), height_(height), format_(format), layout_(layout), pool_(pool) {
    const int px = pixelBytes(format);
    if (px == 0) throw std::invalid_argument("unknown pixel format " + pixelFormatText(format));
    if (width < 0 || height < 0 || layout.paddingBytes < 0 || layout.guardBytes < 0) {
        throw std::invalid_argument("negative world size, padding or guard");
    }
    // Computed in 64 bits so that the range check sees the true value: 5 pixels of 4 bytes with 12
    // bytes of padding give 32.
    const long long rowbytes = static_cast<long long>(width) * px + layout.paddingBytes;
    if (rowbytes > std::numeric_limits<A_long>::max()) throw std::bad_alloc();
    rowbytes_ = static_cast<A_long>(rowbytes);
    // Guards in whole 16-byte units keep the pixels 16-byte aligned.
    guard_ = (static_cast<size_t>(layout.guardBytes) + 15) / 16 * 16;
    const unsigned long long body =
        static_cast<unsigned long long>(rowbytes) * static_cast<unsigned long long>(height);
    if (body > kMaxBytes) throw std::bad_alloc();
    bodyBytes_ = static_cast<size_t>(body);
    // A world without pixels still gets 16 body bytes: a guard request of 20 rounds up to 32, so
    // the block is 32 * 2 + 16 = 80 bytes.
    blockBytes_ = guard_ * 2 + (bodyBytes_ ? bodyBytes_ : 16);
    if (pool_) block_ = pool_->take(blockBytes_);
    fromPool_ = block_ != nullptr;
    if (!block_) block_.reset(new uint8_t[blockBytes_]);
    std::memset(block_.get(), kGuardByte, guard_);
    std::memset(block_.get() + guard_ + bodyBytes_, kGuardByte, guard_);
    pixels_ = block_.get() + guard_;
    std::memset(pixels_, fill, bodyBytes_);
    registerWorld(pixels_, format_);
}

WorldStorage::~WorldStorage() {
    // Must come before the block is given back: another world could take the same address from the
    // pool, and this call would then remove that world's entry.
    unregisterWorld(pixels_);
    if (pool_) pool_->give(std::move(block_), blockBytes_);
}

void WorldStorage::describe(PF_EffectWorld& world) const {
    world = PF_EffectWorld{};
    world.reserved0 = const_cast<WorldStorage*>(this);
    world.world_flags = PF_WorldFlag_WRITEABLE | (format_ == PF_PixelFormat_ARGB64 ? PF_WorldFlag_DEEP : 0);
    world.data = pixels_;
    world.rowbytes = rowbytes_;
    world.width = width_;
    world.height = height_;
    world.extent_hint = PF_Rect{0, 0, width_, height_};
    world.pix_aspect_ratio = PF_RationalScale{1, 1};
}

bool WorldStorage::guardsIntact() const {
    const uint8_t* before = block_.get();
    const uint8_t* after = pixels_ + bodyBytes_;
    for (size_t i = 0; i < guard_; ++i) {
        if (before[i] != kGuardByte || after[i] != kGuardByte) return false;
    }
    return true;
}

}  // namespace testhost
