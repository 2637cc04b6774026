// The host side of the kernel frame: the plain copy through "PF World
// Transform Suite" 1 and the edge-map storage as a "PF World Suite" 1 world.
#pragma once

#include <cstdint>

#include "effect_world.h"
#include "host_types.h"
#include "pixels.h"
#include "suite_handler.h"

namespace aa {

class HostEnv {
  public:
    HostEnv(AEGP_SuiteHandler& suites, PF_ProgPtr effectRef, PF_EffectWorld* input, PF_EffectWorld* output)
        : suites_(suites), effectRef_(effectRef), input_(input), output_(output) {}
    ~HostEnv();
    HostEnv(const HostEnv&) = delete;
    HostEnv& operator=(const HostEnv&) = delete;

    // The host copies the whole input world into the output world.
    template <class P>
    PF_Err copy(const PixelView<const P>&, const PixelView<P>&) {
        return copyWorlds();
    }
    PF_Err copyWorlds();

    // A world of stride / 4 8-bit pixels by height + 2 rows, flags 0, used as
    // plain bytes. A world too small for the map is given back (512).
    PF_Err newEdgeMapStorage(int width, int height, uint8_t** storage);
    void disposeEdgeMapStorage();

  private:
    AEGP_SuiteHandler& suites_;
    PF_ProgPtr effectRef_;
    PF_EffectWorld* input_;
    PF_EffectWorld* output_;
    PF_EffectWorld mapWorld_{};
    bool haveMapWorld_ = false;
};

}  // namespace aa
