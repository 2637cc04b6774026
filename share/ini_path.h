// The INI file beside a module: its path rule and the old-host rule, shared
// by both modules.
#pragma once

#include <cstddef>

#include "host_api.h"

namespace share {

// Longest module path the host reports, terminator included.
constexpr std::size_t kModulePathMax = 260;

// After Effects older than effect API 12.12 keeps the built-in parameter
// defaults: its appl id is 'FXTC' and its version (major.minor, both signed
// 16-bit) is below 12.12.
bool isOldHost(const PF_InData* inData);

// The INI path of a module file: the extension of the file name replaced by
// "ini", or ".ini" appended when the file name has none. False (and out left
// empty) when modulePath is empty, has no terminator within kModulePathMax
// bytes, names no folder, ends in a separator, names a file whose INI would be
// the module itself, or when the result does not fit in cap bytes.
bool iniPathForModule(const char* modulePath, char* out, std::size_t cap);

// The INI path of the running module from the module path the host reports
// as platform data of the given kind; false when the host reports no usable
// path (then no INI is read, written or deleted).
bool iniPathFromHost(const PF_InData* inData, PF_PlatDataID kind, char (&out)[kModulePathMax]);

}  // namespace share
