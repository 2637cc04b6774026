// Defaults INI access of the parameter definitions.
#include "framework/param_ini.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "framework/locale_number.h"
#include "share/ini_path.h"
#include "share/ini_replacement.h"
#include "share/profile_file.h"

namespace framework {

namespace {

// Value texts are built in buffers of this size; a float text is read in at
// most kFloatTextChars characters.
constexpr std::size_t kValueBuffer = 256;
// Excludes the terminator; the buffer that receives the text has one more byte.
constexpr std::size_t kFloatTextChars = 127;

}  // namespace

// Used as the section name by the readers and the writers alike; changing it would leave defaults
// already stored unread.
const char kIniSection[] = "Version=1.0";

// The null result is what makes readIniInt and readIniFloat return the built-in default without
// opening a file.
const char* iniToRead(const PF_InData* in_data, const char* iniPath) {
    if (!iniPath || share::isOldHost(in_data)) return nullptr;
    return iniPath;
}

int32_t readIniInt(const char* iniPath, const char* key, int32_t fallback) {
    if (!iniPath) return fallback;
    return share::readProfileInt(iniPath, kIniSection, key, fallback);
}

bool writeIniInt(share::IniReplacement& ini, const char* key, int32_t value) {
    return ini.writeInt(kIniSection, key, value);
}

float readIniFloat(const char* iniPath, const char* key, float builtIn, float validMin, float validMax) {
    if (!iniPath) return builtIn;
    char fallback[kValueBuffer];
    // The built-in value travels as text, so a missing key gives it back rounded to six decimals:
    // 0.1234567 returns as 0.123457. If printing fails, the fallback text is empty.
    if (!formatUserDouble(builtIn, fallback, sizeof fallback)) fallback[0] = '\0';
    char text[kFloatTextChars + 1];
    share::readProfileString(iniPath, kIniSection, key, fallback, text, sizeof text);
    return toFloatDefault(parseUserDouble(text), builtIn, validMin, validMax);
}

float toFloatDefault(double value, float builtIn, float validMin, float validMax) {
    // NaN must be caught first: both comparisons below are false for it, so it would reach the
    // cast.
    if (std::isnan(value)) return builtIn;
    // Converting a double beyond the float range is undefined, so it is replaced here. max and min
    // find the right end even if the limits are given in reverse.
    if (value > FLT_MAX) return std::max(validMin, validMax);
    if (value < -FLT_MAX) return std::min(validMin, validMax);
    return static_cast<float>(value);
}

bool writeIniFloat(share::IniReplacement& ini, const char* key, double value) {
    char text[kValueBuffer];
    // Nothing is written unless the whole number fits: 1e300 needs over 300 characters and gives
    // false.
    return formatUserDouble(value, text, sizeof text) && ini.writeString(kIniSection, key, text);
}

bool colorKey(const char* name, char component, char (&key)[1024]) {
    const int n = std::snprintf(key, sizeof key, "%s.%c", name, component);
    // snprintf returns the full length even when it cuts the text. A name of 1021 characters makes
    // 1023 and fits with its terminator; 1022 does not.
    return n >= 0 && static_cast<std::size_t>(n) < sizeof key;
}

}  // namespace framework
