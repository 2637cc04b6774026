// Defaults INI beside the module. The settings themselves are read and
// written by AntiAliasSettings::loadFromIni and AntiAliasSettings::saveToIni;
// the path rule and the old-host rule are shared (share/ini_path.h).
#pragma once

#include "share/ini_path.h"

struct PF_InData;

// The INI path of the running module from the host's module path; false when
// the host reports no usable path (then no INI is read or written).
bool defaultsIniPath(const PF_InData* inData, char (&out)[share::kModulePathMax]);
