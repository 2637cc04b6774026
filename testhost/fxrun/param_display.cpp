#include "param_display.h"

#include <cstdio>
#include <cstring>

#include "fxrun_error.h"

namespace fxrun {
namespace {

std::string fmt(double v) {
    char buf[64];
    // %g keeps six significant digits and drops trailing zeros: 0.50 prints as 0.5 and 1234567 as
    // 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string nameOf(const PF_ParamDef& def) {
    // strnlen bounds the read, so a name that fills its array without a terminator does not run on
    // into the next field.
    return std::string(def.name, strnlen(def.name, sizeof def.name));
}

std::string rgb(const PF_Pixel& p) {
    return std::to_string(p.red) + "," + std::to_string(p.green) + "," + std::to_string(p.blue);
}

[[noreturn]] void outOfRange(const PF_ParamDef& def, const std::string& typed, const std::string& range) {
    throw UsageError("--set \"" + nameOf(def) + "\": \"" + typed + "\" is outside " + range);
}

}  // namespace

std::vector<std::string> popupItems(const PF_PopupDef& popup) {
    std::vector<std::string> items;
    if (!popup.namesptr) return items;
    const std::string all(popup.namesptr);
    size_t start = 0;
    for (;;) {
        const size_t bar = all.find('|', start);
        // When no further bar is found, substr clamps the oversized count and takes the rest:
        // "Red|Green" gives Red with start 0 and bar 3, then Green from 4. Empty text gives one
        // empty item, and "A||B" keeps its empty middle item.
        items.push_back(all.substr(start, bar - start));
        if (bar == std::string::npos) return items;
        start = bar + 1;
    }
}

std::string paramTypeName(PF_ParamType type) {
    switch (type) {
        case PF_Param_LAYER:
            return "layer";
        case PF_Param_SLIDER:
            return "slider";
        case PF_Param_FIX_SLIDER:
            return "fixed slider";
        case PF_Param_ANGLE:
            return "angle";
        case PF_Param_CHECKBOX:
            return "checkbox";
        case PF_Param_COLOR:
            return "color";
        case PF_Param_POINT:
            return "point";
        case PF_Param_POPUP:
            return "popup";
        case PF_Param_NO_DATA:
            return "no data";
        case PF_Param_FLOAT_SLIDER:
            return "float slider";
        case PF_Param_GROUP_START:
            return "group start";
        case PF_Param_GROUP_END:
            return "group end";
        case PF_Param_BUTTON:
            return "button";
        default:
            return "type " + std::to_string(type);
    }
}

std::string describeParamRange(const PF_ParamDef& def) {
    const PF_ParamDefUnion& u = def.u;
    switch (def.param_type) {
        case PF_Param_SLIDER:
            return "valid " + std::to_string(u.sd.valid_min) + ".." + std::to_string(u.sd.valid_max) +
                   ", slider " + std::to_string(u.sd.slider_min) + ".." + std::to_string(u.sd.slider_max) +
                   ", default " + std::to_string(u.sd.dephault);
        case PF_Param_FLOAT_SLIDER:
            return "valid " + fmt(u.fs_d.valid_min) + ".." + fmt(u.fs_d.valid_max) + ", slider " +
                   fmt(u.fs_d.slider_min) + ".." + fmt(u.fs_d.slider_max) + ", default " +
                   fmt(u.fs_d.dephault) + ", precision " + std::to_string(u.fs_d.precision);
        case PF_Param_ANGLE:
            // The angle is 16.16 fixed point: 2949120 / 65536 prints as 45.
            return "default " + fmt(u.ad.dephault / 65536.0);
        case PF_Param_CHECKBOX:
            return std::string("default ") + (u.bd.dephault ? "on" : "off");
        case PF_Param_COLOR:
            return "default " + rgb(u.cd.dephault);
        case PF_Param_POPUP: {
            std::string items;
            for (const std::string& s : popupItems(u.pd))
                items += (items.empty() ? "" : "|") + s;
            return "items " + items + ", default " + std::to_string(u.pd.dephault);
        }
        default:
            // printParams trims the blanks that this leaves at the end of its row.
            return "";
    }
}

void requireValidValue(const PF_ParamDef& def, const std::string& typed) {
    const PF_ParamDefUnion& u = def.u;
    switch (def.param_type) {
        case PF_Param_SLIDER:
            if (u.sd.value < u.sd.valid_min || u.sd.value > u.sd.valid_max) {
                outOfRange(def, typed,
                           std::to_string(u.sd.valid_min) + ".." + std::to_string(u.sd.valid_max));
            }
            return;
        case PF_Param_FLOAT_SLIDER:
            if (!(u.fs_d.value >= u.fs_d.valid_min && u.fs_d.value <= u.fs_d.valid_max)) {
                outOfRange(def, typed, fmt(u.fs_d.valid_min) + ".." + fmt(u.fs_d.valid_max));
            }
            return;
        case PF_Param_POPUP:
            if (u.pd.value < 1 || u.pd.value > u.pd.num_choices) {
                outOfRange(def, typed, "1.." + std::to_string(u.pd.num_choices));
            }
            return;
        default:
            return;
    }
}

}  // namespace fxrun
