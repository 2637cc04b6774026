// The pixel format of a world as the host reports it.
#pragma once

#include "host_api.h"

namespace framework {

// Through "PF World Suite" 2, acquired from the suite cache's basic suite for
// this call: its answer, or else the release's. Without that suite: "ae16"
// when the world's flags have the deep bit, else "argb", and 0. A null world
// answers PF_Err_INTERNAL_STRUCT_DAMAGED.
PF_Err queryPixelFormat(const PF_EffectWorld* world, PF_PixelFormat& format);

}  // namespace framework
