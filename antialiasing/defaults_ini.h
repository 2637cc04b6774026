// Defaults INI beside the module: its path and the old-host rule. The
// settings themselves are read and written by AntiAliasSettings::loadFromIni
// and AntiAliasSettings::saveToIni.
#pragma once

#include <cstddef>

struct PF_InData;

// Longest module path the host reports, terminator included.
constexpr std::size_t kModulePathMax = 260;

// After Effects older than effect API 12.12 keeps the built-in parameter
// defaults; only the colour-key group choice is kept in the INI.
bool isOldHost(const PF_InData* inData);

// The INI path of a module file: the extension of the file name replaced by
// "ini", or ".ini" appended when the file name has none. False (and out left
// empty) when modulePath is empty, has no terminator within kModulePathMax
// bytes, names no folder, ends in a separator, names a file whose INI would be
// the module itself, or when the result does not fit in cap bytes.
bool iniPathForModule(const char* modulePath, char* out, std::size_t cap);

// The INI path of the running module from the host's module path; false when
// the host reports no usable path (then no INI is read or written).
bool defaultsIniPath(const PF_InData* inData, char (&out)[kModulePathMax]);
