// The edge map: one byte per pixel with zero margins around the image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace aa {

enum EdgeBit : uint8_t {
    edgeRight = 1,         // (x, y) differs from (x + 1, y)
    edgeDown = 2,          // (x, y) differs from (x, y + 1)
    edgeDiagonal = 4,      // (x, y) differs from (x + 1, y + 1)
    edgeAntiDiagonal = 8,  // (x + 1, y) differs from (x, y + 1)
};

// Stride: width + 5 rounded up to a multiple of 4, so that four zero bytes lie
// left of column 0, at least one right of the last column, and every group of
// four pixels is one aligned 32-bit word.
inline int edgeMapStride(int width) {
    return (width + 5 + 3) & ~3;
}

// Bytes of storage for a width x height map: one zero row above and below.
inline size_t edgeMapBytes(int width, int height) {
    return static_cast<size_t>(edgeMapStride(width)) * static_cast<size_t>(height + 2);
}

struct EdgeMap {
    int stride = 0;
    uint8_t* origin = nullptr;  // byte of pixel (0, 0)

    uint8_t at(int x, int y) const { return origin[static_cast<ptrdiff_t>(y) * stride + x]; }
    uint8_t* rowPtr(int y) const { return origin + static_cast<ptrdiff_t>(y) * stride; }
    bool has(int x, int y, uint8_t bit) const { return (at(x, y) & bit) != 0; }
};

// Lays a map over storage of edgeMapBytes(width, height) bytes and zero-fills it
// (the host does not promise cleared memory).
inline EdgeMap makeEdgeMap(uint8_t* storage, int width, int height) {
    EdgeMap map;
    map.stride = edgeMapStride(width);
    std::memset(storage, 0, edgeMapBytes(width, height));
    map.origin = storage + map.stride + 4;
    return map;
}

inline void releaseEdgeMap(EdgeMap& map) {
    map = EdgeMap{};
}

}  // namespace aa
