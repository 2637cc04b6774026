// Defaults INI: path rule, old-host rule and the ten keys.
#include "defaults_ini.h"

#include <array>
#include <cstring>

#include "anti_alias.h"
#include "host_api.h"
#include "profile_file.h"

namespace {

// Each row ties an INI section and key to a pointer to member, so loading and saving walk the same
// table and can't disagree about which field a key fills.
struct IniKey {
    const char* section;
    const char* key;
    int32_t AntiAliasSettings::*field;
};

// Read and written in this order.
constexpr std::array<IniKey, 10> kIniKeys = {{
    {"defaults", "ColorThreshold", &AntiAliasSettings::colorThreshold},
    {"defaults", "Softness", &AntiAliasSettings::softness},
    {"defaults", "Bias", &AntiAliasSettings::bias},
    {"defaults", "ColorkeyEnable", &AntiAliasSettings::colorkeyEnable},
    {"defaults", "KeycolorR", &AntiAliasSettings::keycolorR},
    {"defaults", "KeycolorG", &AntiAliasSettings::keycolorG},
    {"defaults", "KeycolorB", &AntiAliasSettings::keycolorB},
    {"defaults", "ColorkeyThreshold", &AntiAliasSettings::colorkeyThreshold},
    {"defaults", "ColorkeyInvert", &AntiAliasSettings::colorkeyInvert},
    {"ui", "ColorkeyGroup", &AntiAliasSettings::colorkeyGroup},
}};
// Bound to the last row by position: a row added after "ColorkeyGroup" would become the one key
// used on old hosts.
constexpr const IniKey& kGroupKey = kIniKeys.back();

// The colon counts so that a drive-relative path such as "C:aa.aex" still splits into a place and
// a name.
bool isSeparator(char c) {
    return c == '\\' || c == '/' || c == ':';
}

// Folds ASCII letters only. The loop stops at the shorter string's end, and the final comparison
// is true only when both ended together.
bool equalsIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char ca = (*a >= 'A' && *a <= 'Z') ? char(*a - 'A' + 'a') : *a;
        char cb = (*b >= 'A' && *b <= 'Z') ? char(*b - 'A' + 'a') : *b;
        if (ca != cb) return false;
    }
    return *a == *b;
}

}  // namespace

// Applies to After Effects alone; another host or a null inData gives false. 12.11 is old, while
// 12.12 and 13.0 are not.
bool isOldHost(const PF_InData* inData) {
    if (!inData || inData->appl_id != PF_ApplId_AfterEffects) return false;
    const A_short major = inData->version.major;
    const A_short minor = inData->version.minor;
    return major < 12 || (major == 12 && minor <= 11);
}

bool iniPathForModule(const char* modulePath, char* out, std::size_t cap) {
    if (!out || cap == 0) return false;
    out[0] = '\0';
    if (!modulePath) return false;
    // strnlen returns the limit itself when it finds no terminator, so that value means an
    // unterminated path.
    const std::size_t length = strnlen(modulePath, kModulePathMax);
    if (length == 0 || length == kModulePathMax) return false;

    // The file name starts after the last separator; a bare name would send
    // the private-profile functions to the Windows folder.
    std::size_t nameStart = length;
    while (nameStart > 0 && !isSeparator(modulePath[nameStart - 1]))
        --nameStart;
    if (nameStart == 0 || nameStart == length) return false;

    // Only a '.' inside the file name starts the extension.
    std::size_t stemLength = length;
    // For "C:\fx\aa.aex", length is 12 and nameStart 6; the dot at index 8 gives a stem of 8 and
    // "C:\fx\aa.ini". In "C:\fx.v2\aa" the folder's dot is never reached, so ".ini" is appended.
    for (std::size_t i = length; i > nameStart; --i) {
        if (modulePath[i - 1] == '.') {
            stemLength = i - 1;
            break;
        }
    }
    static constexpr char kExtension[] = ".ini";
    const std::size_t total = stemLength + sizeof kExtension;  // terminator included
    if (total > cap) return false;
    std::memcpy(out, modulePath, stemLength);
    std::memcpy(out + stemLength, kExtension, sizeof kExtension);
    // Windows file names ignore case, so "AA.INI" and "AA.ini" would be one file and saving would
    // write into the module.
    if (equalsIgnoringCase(out, modulePath)) {  // a module named *.ini
        out[0] = '\0';
        return false;
    }
    return true;
}

bool defaultsIniPath(const PF_InData* inData, char (&out)[kModulePathMax]) {
    out[0] = '\0';
    if (!inData || !inData->utils || !inData->utils->get_platform_data) return false;
    char modulePath[kModulePathMax] = {};
    if (inData->utils->get_platform_data(inData->effect_ref, PF_PlatData_RES_FILE_PATH, modulePath) !=
        PF_Err_NONE) {
        return false;
    }
    return iniPathForModule(modulePath, out, sizeof out);
}

void AntiAliasSettings::loadFromIni(const PF_InData* inData) {
    char path[kModulePathMax];
    if (!defaultsIniPath(inData, path)) return;
    // The other nine fields keep what the caller put in them, so the object must hold usable
    // values before loading. The same holds when no path is found.
    if (isOldHost(inData)) {
        colorkeyGroup = readProfileInt(path, kGroupKey.section, kGroupKey.key, colorkeyGroup);
        return;
    }
    for (const IniKey& k : kIniKeys)
        this->*k.field = readProfileInt(path, k.section, k.key, this->*k.field);
}

void AntiAliasSettings::saveToIni(const PF_InData* inData) const {
    char path[kModulePathMax];
    if (!defaultsIniPath(inData, path)) return;
    // Mirrors the rule in loadFromIni, leaving the other nine keys in the file untouched.
    if (isOldHost(inData)) {
        writeProfileInt(path, kGroupKey.section, kGroupKey.key, colorkeyGroup);
        return;
    }
    for (const IniKey& k : kIniKeys)
        writeProfileInt(path, k.section, k.key, this->*k.field);
}
