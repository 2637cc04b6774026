// Version and flags of the effect as the host keeps them: GLOBAL_SETUP reports
// exactly what the module's PiPL declares ('eVER', 'eGLO', 'eGL2').
#pragma once

#include "host_api.h"

namespace framework {

constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;
constexpr int kVersionFix = 2;
constexpr int kVersionStage = PF_Stage_RELEASE;
constexpr int kVersionBuild = 2;

constexpr A_u_long kMyVersion =
    PF_VERSION(kVersionMajor, kVersionMinor, kVersionFix, kVersionStage, kVersionBuild);
static_assert(kMyVersion == 0x00081602);

constexpr PF_OutFlags kOutFlags = PF_OutFlag_SEQUENCE_DATA_NEEDS_FLATTENING | PF_OutFlag_I_DO_DIALOG |
                                  PF_OutFlag_USE_OUTPUT_EXTENT | PF_OutFlag_PIX_INDEPENDENT |
                                  PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_SEND_UPDATE_PARAMS_UI;
// SUPPORTS_QUERY_DYNAMIC_FLAGS is not set: the host never sends
// QUERY_DYNAMIC_FLAGS.
constexpr PF_OutFlags2 kOutFlags2 = PF_OutFlag2_PARAM_GROUP_START_COLLAPSED_FLAG |
                                    PF_OutFlag2_I_AM_THREADSAFE | PF_OutFlag2_REVEALS_ZERO_ALPHA |
                                    PF_OutFlag2_SUPPORTS_SMART_RENDER | PF_OutFlag2_FLOAT_COLOR_AWARE;
static_assert(kOutFlags == 0x06000470);
static_assert(kOutFlags2 == 0x00001498);

}  // namespace framework
