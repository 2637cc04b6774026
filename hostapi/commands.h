// Host commands and the flag words an effect reports at GLOBAL_SETUP.
#pragma once

#include "host_types.h"

// Numbers shared with the host as plain A_long values: one command selector, two words of
// combinable flag bits, and two small sets of exclusive choices. The typedefs are aliases of one
// integer type, so the compiler accepts a constant from the wrong set.
typedef A_long PF_Cmd;
enum : PF_Cmd {
    PF_Cmd_ABOUT = 0,
    PF_Cmd_GLOBAL_SETUP = 1,
    // Holds slot 2, so the explicit values around it stay contiguous.
    PF_Cmd_UNUSED_0 = 2,
    PF_Cmd_GLOBAL_SETDOWN = 3,
    PF_Cmd_PARAMS_SETUP = 4,
    PF_Cmd_SEQUENCE_SETUP = 5,
    PF_Cmd_SEQUENCE_RESETUP = 6,
    PF_Cmd_SEQUENCE_FLATTEN = 7,
    PF_Cmd_SEQUENCE_SETDOWN = 8,
    PF_Cmd_DO_DIALOG = 9,
    PF_Cmd_FRAME_SETUP = 10,
    PF_Cmd_RENDER = 11,
    PF_Cmd_FRAME_SETDOWN = 12,
    PF_Cmd_USER_CHANGED_PARAM = 13,
    PF_Cmd_UPDATE_PARAMS_UI = 14,
    PF_Cmd_EVENT = 15,
    PF_Cmd_GET_EXTERNAL_DEPENDENCIES = 16,
    PF_Cmd_COMPLETELY_GENERAL = 17,
    PF_Cmd_QUERY_DYNAMIC_FLAGS = 18,
    PF_Cmd_AUDIO_RENDER = 19,
    PF_Cmd_AUDIO_SETUP = 20,
    PF_Cmd_AUDIO_SETDOWN = 21,
    PF_Cmd_ARBITRARY_CALLBACK = 22,
    PF_Cmd_SMART_PRE_RENDER = 23,
    PF_Cmd_SMART_RENDER = 24,
    // One past the last command, 24, so it serves as a count or table size.
    PF_Cmd_NUM_CMDS = 25,
};

// Single bits, combined with OR: DEEP_COLOR_AWARE with SEND_UPDATE_PARAMS_UI gives 0x06000000.
typedef A_long PF_OutFlags;
enum : PF_OutFlags {
    PF_OutFlag_NONE = 0,
    PF_OutFlag_SEQUENCE_DATA_NEEDS_FLATTENING = 0x10,
    PF_OutFlag_I_DO_DIALOG = 0x20,
    PF_OutFlag_USE_OUTPUT_EXTENT = 0x40,
    PF_OutFlag_DISPLAY_ERROR_MESSAGE = 0x100,
    PF_OutFlag_PIX_INDEPENDENT = 0x400,
    PF_OutFlag_DEEP_COLOR_AWARE = 0x02000000,
    PF_OutFlag_SEND_UPDATE_PARAMS_UI = 0x04000000,
};

// A separate word whose bits overlap the first: 0x400 is SUPPORTS_SMART_RENDER here but
// PIX_INDEPENDENT there.
typedef A_long PF_OutFlags2;
enum : PF_OutFlags2 {
    PF_OutFlag2_NONE = 0,
    PF_OutFlag2_PARAM_GROUP_START_COLLAPSED_FLAG = 0x8,
    PF_OutFlag2_I_AM_THREADSAFE = 0x10,
    PF_OutFlag2_REVEALS_ZERO_ALPHA = 0x80,
    PF_OutFlag2_SUPPORTS_SMART_RENDER = 0x400,
    PF_OutFlag2_FLOAT_COLOR_AWARE = 0x1000,
    PF_OutFlag2_SUPPORTS_QUERY_DYNAMIC_FLAGS = 0x2000,
};

typedef A_long PF_Quality;
enum : PF_Quality { PF_Quality_LO = 0, PF_Quality_HI = 1 };

// Alternatives, not bits: UPPER | LOWER gives 3, which names no field.
typedef A_long PF_Field;
enum : PF_Field { PF_Field_FRAME = 0, PF_Field_UPPER = 1, PF_Field_LOWER = 2 };
