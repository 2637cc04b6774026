// Every parameter class of the framework and the tables that hold them: what
// an effect's defineParams includes.
#pragma once

#include "framework/base_param.h"
#include "framework/host_memory.h"
#include "framework/param_add_checkbox.h"
#include "framework/param_add_color.h"
#include "framework/param_add_float_slider.h"
#include "framework/param_add_popup.h"
#include "framework/param_add_slider.h"
#include "framework/param_tables.h"
#include "framework/param_topics.h"
#include "framework/render_context.h"
