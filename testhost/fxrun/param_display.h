// Parameters as fxrun shows them (--info) and the range rule of --set.
#pragma once

#include <string>
#include <vector>

#include "params.h"

namespace fxrun {

// "slider", "checkbox", ... for a parameter type.
std::string paramTypeName(PF_ParamType type);

// The ranges and the default of a definition as one line, e.g.
// "valid 1..255, slider 1..255, default 10".
std::string describeParamRange(const PF_ParamDef& def);

// The items of a popup's '|'-separated list.
std::vector<std::string> popupItems(const PF_PopupDef& popup);

// A value set from the command line must lie in the valid range, as the
// host's controls allow (sliders, float sliders, popups). Throws UsageError
// naming the parameter, the value as the user typed it and the range.
void requireValidValue(const PF_ParamDef& def, const std::string& typed);

}  // namespace fxrun
