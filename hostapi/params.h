// Effect parameter definitions.
#pragma once

#include "effect_world.h"
#include "host_types.h"
#include "pixels.h"

// Describes one effect parameter as a tagged record: param_type in PF_ParamDef says which member
// of the union u is live, and the flags say how the parameter behaves and shows. The same record
// defines a parameter and carries its current value, so limits and defaults sit beside the value.
typedef A_long PF_ParamType;
// The numbers are the host's own, gaps included, so they cannot be renumbered.
enum : PF_ParamType {
    PF_Param_LAYER = 0,
    PF_Param_SLIDER = 1,
    PF_Param_FIX_SLIDER = 2,
    PF_Param_ANGLE = 3,
    PF_Param_CHECKBOX = 4,
    PF_Param_COLOR = 5,
    PF_Param_POINT = 6,
    PF_Param_POPUP = 7,
    PF_Param_NO_DATA = 9,
    PF_Param_FLOAT_SLIDER = 10,
    PF_Param_GROUP_START = 13,
    PF_Param_GROUP_END = 14,
    PF_Param_BUTTON = 15,
};

typedef A_long PF_ParamFlags;
// Single bits, combined with OR: SUPERVISE with CANNOT_TIME_VARY is 0x42.
enum : PF_ParamFlags {
    PF_ParamFlag_CANNOT_TIME_VARY = 0x2,
    PF_ParamFlag_CANNOT_INTERP = 0x4,
    PF_ParamFlag_COLLAPSE_TWIRLY = 0x10,
    PF_ParamFlag_START_COLLAPSED = 0x20,
    PF_ParamFlag_SUPERVISE = 0x40,
};

typedef A_long PF_ParamUIFlags;
enum : PF_ParamUIFlags {
    PF_PUI_NONE = 0,
    PF_PUI_TOPIC = 0x1,
    PF_PUI_CONTROL = 0x2,
    PF_PUI_STD_CONTROL_ONLY = 0x4,
    PF_PUI_NO_ECW_UI = 0x8,
    PF_PUI_ECW_SEPARATOR = 0x10,
    PF_PUI_DISABLED = 0x20,
    PF_PUI_INVISIBLE = 0x200,
};

typedef A_short PF_ValueDisplayFlags;
enum : PF_ValueDisplayFlags {
    PF_ValueDisplayFlag_NONE = 0,
    PF_ValueDisplayFlag_PERCENT = 1,
    PF_ValueDisplayFlag_PIXEL = 2
};

typedef A_long PF_FSliderFlags;
enum : PF_FSliderFlags { PF_FSliderFlag_NONE = 0, PF_FSliderFlag_WANT_PHASE = 1 };

// One less than the 32 bytes of PF_ParamDef::name, which leaves room for the terminating null.
constexpr int PF_MAX_EFFECT_PARAM_NAME_LEN = 31;

// In every value part the value is the first field.
struct PF_SliderDef {
    A_long value;
    A_char value_str[32];
    A_char value_desc[32];
    A_long valid_min, valid_max;
    A_long slider_min, slider_max;
    A_long dephault;
};

struct PF_FloatSliderDef {
    PF_FpLong value;
    PF_FpLong phase;
    A_char value_desc[32];
    // The limits and the default are float while value is double, so a limit such as 0.1 does not
    // equal the double 0.1 exactly.
    PF_FpShort valid_min, valid_max;
    PF_FpShort slider_min, slider_max;
    PF_FpShort dephault;
    A_short precision;
    PF_ValueDisplayFlags display_flags;
    PF_FSliderFlags fs_flags;
    PF_FpShort curve_tolerance;
};

struct PF_CheckBoxDef {
    A_long value;  // 0 or 1
    A_char dephault;
    A_char reserved[3];
    const A_char* nameptr;  // label beside the box
};

struct PF_ColorDef {
    PF_Pixel value;
    PF_Pixel dephault;
};

struct PF_PopupDef {
    // With the names "A|B|C" num_choices is 3 and value runs from 1 to 3, so subtract 1 before
    // indexing an array.
    A_long value;  // 1-based
    A_short num_choices;
    A_short dephault;
    const A_char* namesptr;  // items separated by '|'
};

struct PF_AngleDef {
    // In 16.16 fixed point 90 degrees is 90 * 65536 = 5898240.
    PF_Fixed value;
    PF_Fixed dephault;
    PF_Fixed valid_min, valid_max;
};

union PF_ParamDefUnion {
    PF_LayerDef ld;
    PF_SliderDef sd;
    PF_FloatSliderDef fs_d;
    PF_CheckBoxDef bd;
    PF_ColorDef cd;
    PF_PopupDef pd;
    PF_AngleDef ad;
};

struct PF_ParamDef {
    union {
        // Shares its storage with change_flags, so setting one overwrites the other.
        A_long id;
        A_long change_flags;
    } uu;
    PF_ParamUIFlags ui_flags;
    A_short ui_width;
    A_short ui_height;
    PF_ParamType param_type;
    A_char name[32];
    PF_ParamFlags flags;
    A_long unused;
    PF_ParamDefUnion u;
};

typedef PF_ParamDef** PF_ParamList;
