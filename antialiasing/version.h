// Name and version of the effect as the host and the about text show them.
#pragma once

#include "host_api.h"

namespace aa_version {

constexpr int kMajor = 1;
constexpr int kMinor = 0;
constexpr int kFix = 8;
constexpr int kStage = PF_Stage_RELEASE;
constexpr int kBuild = 1;
constexpr const char* kStageName = "Release";

// Equal to the 'eVER' property of the PiPL.
constexpr A_u_long kMyVersion = PF_VERSION(kMajor, kMinor, kFix, kStage, kBuild);
static_assert(kMyVersion == 0x00084601);

// Equal to 'eGLO' and 'eGL2' of the PiPL.
constexpr PF_OutFlags kOutFlags = PF_OutFlag_SEND_UPDATE_PARAMS_UI | PF_OutFlag_DEEP_COLOR_AWARE |
                                  PF_OutFlag_I_DO_DIALOG | PF_OutFlag_SEQUENCE_DATA_NEEDS_FLATTENING;
constexpr PF_OutFlags2 kOutFlags2 = PF_OutFlag2_FLOAT_COLOR_AWARE | PF_OutFlag2_SUPPORTS_SMART_RENDER |
                                    PF_OutFlag2_I_AM_THREADSAFE |
                                    PF_OutFlag2_PARAM_GROUP_START_COLLAPSED_FLAG;
static_assert(kOutFlags == 0x06000030);
static_assert(kOutFlags2 == 0x00001418);

}  // namespace aa_version
