// Plain views of host worlds, and the checks every pass entry makes before it
// hands a rectangle to the host's threads.
#pragma once

#include <cstdint>

#include "blur/key_mask.h"
#include "engine/pixels.h"
#include "host_api.h"

namespace blur {

template <class P>
aa::PixelView<P> viewOf(const PF_EffectWorld& world) {
    return {static_cast<uint8_t*>(world.data), static_cast<ptrdiff_t>(world.rowbytes), world.width,
            world.height};
}

inline int rectWidth(const PF_Rect& r) {
    return r.right > r.left ? r.right - r.left : 0;
}
inline int rectHeight(const PF_Rect& r) {
    return r.bottom > r.top ? r.bottom - r.top : 0;
}

// True when the rectangle lies inside the world of P pixels (an empty
// rectangle fits any world) and the world's rows are long enough.
template <class P>
bool rectFits(const PF_EffectWorld* world, const PF_Rect& r) {
    if (rectWidth(r) == 0 || rectHeight(r) == 0) return true;
    if (!world || !world->data) return false;
    if (r.left < 0 || r.top < 0 || r.right > world->width || r.bottom > world->height) return false;
    return static_cast<int64_t>(world->rowbytes) >= static_cast<int64_t>(world->width) * int64_t(sizeof(P));
}

// True when the mask covers the rectangle row for row.
inline bool maskCovers(const KeyMask& mask, const PF_Rect& r) {
    if (rectWidth(r) == 0 || rectHeight(r) == 0) return true;
    return mask.bits.get() && mask.width >= rectWidth(r) && mask.height >= rectHeight(r);
}

}  // namespace blur
