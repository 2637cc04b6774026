// Host indices of the effect's parameters, which depend on whether the
// colour-key parameters sit in a group, and the readers of their values.
#pragma once

#include "anti_alias.h"
#include "host_api.h"

// -1 marks an index the layout does not have (or a layout not known yet).
struct ParamIndices {
    A_long resolved = -1;  // 0 once the fields below describe a layout
    A_long threshold = -1;
    A_long softness = -1;
    A_long bias = -1;
    A_long groupStart = -1;
    A_long enable = -1;
    A_long keyColor = -1;
    A_long keyThreshold = -1;
    A_long invert = -1;
    A_long groupEnd = -1;

    bool grouped() const { return groupStart >= 0; }
    // Entries of the host's parameter array the layout spans, the input layer
    // included (8 plain, 10 grouped); 0 before a layout is known.
    A_long paramCount() const { return resolved != 0 ? 0 : (grouped() ? groupEnd : invert) + 1; }
    bool operator==(const ParamIndices&) const = default;
};

// The indices of one layout: plain (the key parameters follow "bias") or
// grouped (they sit between a group start at 4 and a group end at 9).
ParamIndices paramIndicesFor(bool grouped);

// The indices of the layout that params holds, learned from the type of the
// parameter at host index 4 on every call; the process-wide cache is updated
// whenever it differs. Only the numParams entries the host reports are read:
// an array too short for index 4, a null entry there, or an array shorter
// than the layout it shows gives PF_Err_INTERNAL_STRUCT_DAMAGED and leaves
// indices unresolved. A parameter 4 of another type gives an unresolved
// record (all -1) and 0, which readers treat as "nothing to read".
PF_Err resolveParamIndices(PF_ParamDef** params, A_long numParams, ParamIndices& indices);

// The same from a checkout of parameter 4 at in_data's current time (for
// commands without a parameter array), bounded by in_data's num_params in
// the same way. A failed checkout returns its error, leaves indices
// unresolved and caches nothing.
PF_Err resolveParamIndices(PF_InData* in_data, ParamIndices& indices);

// The layout last learned in this process (unresolved before the first).
ParamIndices cachedParamIndices();

// Fills the nine engine values from the first numParams entries of the
// host's parameter array. Null entries and entries of an unexpected type
// leave their values unchanged; an array too short for its layout (see
// resolveParamIndices) is PF_Err_INTERNAL_STRUCT_DAMAGED and reads nothing.
PF_Err readSettingsFromParams(AntiAliasSettings& settings, PF_ParamDef** params, A_long numParams);

// Fills the nine engine values by checking each parameter out at in_data's
// current time (and in again). The first failing checkout ends the reading
// and is the result; the values read before it stay. An index at or above
// in_data's num_params is never checked out: PF_Err_INTERNAL_STRUCT_DAMAGED.
PF_Err checkoutSettings(AntiAliasSettings& settings, PF_InData* in_data);
