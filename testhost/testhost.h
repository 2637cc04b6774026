// The stand-in host library in one include.
#pragma once

#include "color_hls.h"
#include "host.h"
#include "module.h"
#include "pipl.h"
#include "pixel_format.h"
#include "platform_state.h"
#include "session.h"
#include "world.h"
