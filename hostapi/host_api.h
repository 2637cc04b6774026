// Everything of the host API in one include.
#pragma once

#include "basic_suite.h"
#include "callbacks.h"
#include "commands.h"
#include "effect_world.h"
#include "entry.h"
#include "host_types.h"
#include "in_out_data.h"
#include "params.h"
#include "pixels.h"
#include "smart_render.h"
#include "suite_handler.h"
#include "suites.h"
