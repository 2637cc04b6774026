// The block an EffectWorldPtr shares: the world, the effect reference it was
// made with, its reference count and whether the host made the world.
#pragma once

#include <cstdint>

#include "host_api.h"
#include "share/AEUtil/effect_world_ptr.h"

namespace AEUtil {

struct EffectWorldPtr::Block {
    PF_ProgPtr effectRef = nullptr;
    PF_EffectWorld world{};
    int32_t refCount = 1;
    // Only a world the host made is given back: a failed creation leaves
    // nothing to dispose of.
    bool hostMade = false;
};

}  // namespace AEUtil
