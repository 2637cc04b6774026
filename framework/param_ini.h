// The defaults INI of the blur module as the parameter definitions read and
// write it: one section, one key per value, numbers in the user's locale.
#pragma once

#include <cstdint>

#include "host_api.h"

namespace share {
class IniReplacement;
}  // namespace share

namespace framework {

// The one section: "Version=%d.%d" with 1 and 0. Every PARAMS_SETUP reads it
// and every stored default goes there.
extern const char kIniSection[];

// iniPath when in_data's host may take its defaults from the INI, null for an
// old host (After Effects below API 12.12) or without a path.
const char* iniToRead(const PF_InData* in_data, const char* iniPath);

// The integer of key, fallback when the file or key is missing (non-numeric
// text reads 0, as the system's reader gives it).
int32_t readIniInt(const char* iniPath, const char* key, int32_t fallback);
// Writes "%d" of value under key into the INI being replaced; false when it
// was not written.
bool writeIniInt(share::IniReplacement& ini, const char* key, int32_t value);

// A float default: the key's text (at most 127 characters) as a number in the
// user's locale, builtIn when the key is missing; text that is no number
// reads 0. What a 32-bit float cannot hold is mended: NaN gives builtIn,
// infinities and magnitudes beyond the float range the nearer end of
// validMin..validMax.
float readIniFloat(const char* iniPath, const char* key, float builtIn, float validMin, float validMax);
// A number read for a float default as the float it becomes: NaN gives
// builtIn, infinities and magnitudes beyond the float range the nearer end of
// validMin..validMax; every other value is kept (rounded to float).
float toFloatDefault(double value, float builtIn, float validMin, float validMax);

// Writes "%f" of value in the user's locale into the INI being replaced;
// false when it was not written, or when its text does not fit the value
// buffer (no slider reaches such a value).
bool writeIniFloat(share::IniReplacement& ini, const char* key, double value);

// The key of one colour component: name + "." + component ("%s.r"); false
// when it does not fit.
bool colorKey(const char* name, char component, char (&key)[1024]);

}  // namespace framework
