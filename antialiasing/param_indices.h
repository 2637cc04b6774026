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
    bool operator==(const ParamIndices&) const = default;
};

// The indices of one layout: plain (the key parameters follow "bias") or
// grouped (they sit between a group start at 4 and a group end at 9).
ParamIndices paramIndicesFor(bool grouped);

// The indices of the layout that params holds, learned from the type of the
// parameter at host index 4 on every call; the process-wide cache is updated
// whenever it differs. Params without a recognisable layout give an
// unresolved record (all -1), which readers treat as "nothing to read".
ParamIndices resolveParamIndices(PF_ParamDef** params);

// The same from a checkout of parameter 4 at in_data's current time (for
// commands without a parameter array). A failed checkout returns its error,
// leaves indices unresolved and caches nothing.
PF_Err resolveParamIndices(PF_InData* in_data, ParamIndices& indices);

// The layout last learned in this process (unresolved before the first).
ParamIndices cachedParamIndices();

// Fills the nine engine values from the host's parameter array. Entries that
// are missing or of an unexpected type leave their values unchanged.
void readSettingsFromParams(AntiAliasSettings& settings, PF_ParamDef** params);

// Fills the nine engine values by checking each parameter out at in_data's
// current time (and in again). The first failing checkout ends the reading
// and is the result; the values read before it stay.
PF_Err checkoutSettings(AntiAliasSettings& settings, PF_InData* in_data);
