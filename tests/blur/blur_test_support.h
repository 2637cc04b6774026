// What the blur's native tests share: the pixel helpers and the depth list
// the typed tests run over.
#pragma once

#include <gtest/gtest.h>

#include "host.h"
#include "test_pixels.h"

namespace blur::test {

using Depths = ::testing::Types<aa::Pixel8, aa::Pixel16, aa::PixelF32>;

}  // namespace blur::test
