// Process-wide map from a world's pixel pointer to its pixel format, so the
// host's world callbacks know every world it (or a test) made.
#pragma once

#include "pixels.h"

namespace testhost {

void registerWorld(const void* data, PF_PixelFormat format);
void unregisterWorld(const void* data);
// PF_PixelFormat_INVALID when the pointer is not a registered world's.
PF_PixelFormat registeredWorldFormat(const void* data);

}  // namespace testhost
