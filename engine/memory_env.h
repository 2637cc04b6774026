// Host stand-in of the kernel frame for native tests, benchmarks and fuzzing:
// rows copied with memmove, the edge map in a vector. Failures can be injected,
// and the last edge map stays readable after the frame has disposed of it.
// Benchmarks keep one environment and its storage over many calls.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "edge_map.h"
#include "host_types.h"
#include "pixels.h"

namespace aa {

struct MemoryEnv {
    PF_Err copyResult = PF_Err_NONE;      // returned by copy instead of copying, when non-zero
    PF_Err newWorldResult = PF_Err_NONE;  // returned by newEdgeMapStorage, when non-zero
    uint8_t storageFill = 0xA5;           // the frame must not rely on cleared memory
    bool fillStorage = true;              // false: storage of the right size is reused as it is
    int copies = 0;
    int allocations = 0;
    int disposals = 0;
    bool live = false;
    std::vector<uint8_t> storage;

    template <class P>
    PF_Err copy(const PixelView<const P>& in, const PixelView<P>& out) {
        ++copies;
        if (copyResult) return copyResult;
        const size_t bytes = static_cast<size_t>(in.width) * sizeof(P);
        for (int y = 0; y < in.height; ++y)
            std::memmove(out.row(y), in.row(y), bytes);
        return PF_Err_NONE;
    }

    PF_Err newEdgeMapStorage(int width, int height, uint8_t** out) {
        ++allocations;
        if (newWorldResult) return newWorldResult;
        const size_t bytes = edgeMapBytes(width, height);
        if (fillStorage || storage.size() != bytes) storage.assign(bytes, storageFill);
        live = true;
        *out = storage.data();
        return PF_Err_NONE;
    }

    void disposeEdgeMapStorage() {
        if (!live) return;
        live = false;
        ++disposals;
    }
};

}  // namespace aa
