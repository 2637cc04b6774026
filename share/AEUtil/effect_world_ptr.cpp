// Reference counting of shared worlds. Handles are made, copied and released
// only on the render thread, so the count is a plain integer.
#include "share/AEUtil/effect_world_ptr.h"

#include "share/AEUtil/world_block.h"

namespace AEUtil {

EffectWorldPtr::EffectWorldPtr(const EffectWorldPtr& other) : block_(other.block_), world_(other.world_) {
    if (block_) ++block_->refCount;
}

EffectWorldPtr& EffectWorldPtr::operator=(const EffectWorldPtr& other) {
    // Self-assignment, or a copy of the same block: the reference held stays.
    if (block_ == other.block_) {
        world_ = other.world_;
        return *this;
    }
    if (other.block_) ++other.block_->refCount;
    release();
    block_ = other.block_;
    world_ = other.world_;
    return *this;
}

EffectWorldPtr::~EffectWorldPtr() {
    release();
}

int EffectWorldPtr::release() noexcept {
    Block* block = block_;
    if (!block) return -1;
    block_ = nullptr;
    world_ = nullptr;
    if (--block->refCount > 0) return block->refCount;
    if (block->hostMade) {
        try {
            (void)WorldSuite::disposeWorld(block->effectRef, &block->world);
        } catch (...) {
            // No world suite to give it back through: the host keeps the world.
        }
    }
    delete block;
    return 0;
}

}  // namespace AEUtil
