// What the option dialog's two default buttons do to the INI beside the
// module (the path the shared INI rule gives; without one nothing is touched).
#pragma once

#include "host_api.h"
#include "share/ini_path.h"

namespace framework {

// The INI the shared rule gives for the module path the host reports (kind
// 1); false when there is none.
bool defaultsIniPath(const PF_InData* in_data, char (&path)[share::kModulePathMax]);

// Writes every parameter's current value (from the host's array) as its
// default. Any earlier INI is replaced whole or not at all: false when the
// INI could not be written (or there is no INI path), and then any earlier
// INI is as it was.
bool storeCurrentAsDefaults(PF_InData* in_data, PF_ParamDef* params[]);

// Deletes the INI, so the next PARAMS_SETUP registers the built-in defaults.
// A missing INI (or no INI path, which no PARAMS_SETUP reads either) is
// nothing to do; false when an INI is there and could not be deleted.
bool removeStoredDefaults(PF_InData* in_data);

}  // namespace framework
