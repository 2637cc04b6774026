#include "host_env.h"

#include "edge_map.h"

namespace aa {

namespace {

// The bytes a world really spans: every row but the last at its pitch, and
// the last row's own pixels.
bool spansAtLeast(const PF_EffectWorld& world, uint64_t needed) {
    if (!world.data || world.rowbytes <= 0 || world.width <= 0 || world.height <= 0) return false;
    const uint64_t rowSpan = static_cast<uint64_t>(world.width) * 4;
    if (static_cast<uint64_t>(world.rowbytes) < rowSpan) return false;
    const uint64_t span =
        static_cast<uint64_t>(world.rowbytes) * static_cast<uint64_t>(world.height - 1) + rowSpan;
    return span >= needed;
}

}  // namespace

HostEnv::~HostEnv() {
    try {
        disposeEdgeMapStorage();
    } catch (...) {
        // The suite was acquired when the world was made; nothing is left to do.
    }
}

PF_Err HostEnv::copyWorlds() {
    const PF_WorldTransformSuite1* suite = suites_.WorldTransformSuite1();
    if (!suite->copy) throw A_long(PF_Err_BAD_CALLBACK_PARAM);
    return suite->copy(effectRef_, input_, output_, nullptr, nullptr);
}

PF_Err HostEnv::newEdgeMapStorage(int width, int height, uint8_t** storage) {
    *storage = nullptr;
    const PF_WorldSuite1* suite = suites_.WorldSuite1();
    if (!suite->new_world || !suite->dispose_world) throw A_long(PF_Err_BAD_CALLBACK_PARAM);
    PF_EffectWorld world{};
    const PF_Err err = suite->new_world(effectRef_, edgeMapStride(width) / 4, height + 2, 0, &world);
    if (err) return err;
    if (world.data) {
        mapWorld_ = world;
        haveMapWorld_ = true;
    }
    if (!spansAtLeast(world, edgeMapBytes(width, height))) {
        disposeEdgeMapStorage();
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    *storage = static_cast<uint8_t*>(world.data);
    return PF_Err_NONE;
}

void HostEnv::disposeEdgeMapStorage() {
    if (!haveMapWorld_) return;
    haveMapWorld_ = false;
    // The result of the disposal does not change the kernel's result.
    (void)suites_.WorldSuite1()->dispose_world(effectRef_, &mapWorld_);
    mapWorld_ = PF_EffectWorld{};
}

}  // namespace aa
