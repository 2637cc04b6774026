// A reference-counted handle to a host effect world: copies share the world,
// and the last release gives it back to the host (only a world the host
// actually made).
#pragma once

#include "host_api.h"

namespace AEUtil {

class EffectWorldPtr {
  public:
    EffectWorldPtr() = default;
    EffectWorldPtr(const EffectWorldPtr& other);
    EffectWorldPtr& operator=(const EffectWorldPtr& other);
    ~EffectWorldPtr();

    // Drops this handle's reference and empties it: the count left, 0 when the
    // last reference went (the world, when the host made one, disposed of),
    // -1 for an empty handle. A failing disposal is dropped.
    int release() noexcept;
    // The world, or null when the handle holds none.
    PF_EffectWorld* world() const { return world_; }

  private:
    friend class WorldSuite;
    struct Block;
    Block* block_ = nullptr;
    PF_EffectWorld* world_ = nullptr;
};

class WorldSuite {
  public:
    // Makes a world of the pixel format; clear zeroes its pixels. Returns a
    // handle holding the world, or throws: AEException with the host's error
    // code, std::bad_alloc without memory for the handle.
    static EffectWorldPtr newWorld(PF_ProgPtr effect_ref, A_long width, A_long height, char clear,
                                   A_long pixelFormat);
    static PF_Err disposeWorld(PF_ProgPtr effect_ref, PF_EffectWorld* world);
};

}  // namespace AEUtil
