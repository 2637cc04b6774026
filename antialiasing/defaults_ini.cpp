// Defaults INI: the module's INI path and the ten keys.
#include "defaults_ini.h"

#include <array>

#include "anti_alias.h"
#include "host_api.h"
#include "share/ini_replacement.h"
#include "share/profile_file.h"

namespace {

// The pointer to member lets loadFromIni and saveToIni walk the same rows, so a key is read into
// and written from the same field.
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
// Relies on ColorkeyGroup staying the last row: a row appended after it would become the one key
// an old host loads and saves.
constexpr const IniKey& kGroupKey = kIniKeys.back();

}  // namespace

bool defaultsIniPath(const PF_InData* inData, char (&out)[share::kModulePathMax]) {
    return share::iniPathFromHost(inData, PF_PlatData_RES_FILE_PATH, out);
}

// Each field's present value goes in as the last argument, and without a path nothing is assigned,
// so fill the object first, as SettingDialog does with builtIn().
void AntiAliasSettings::loadFromIni(const PF_InData* inData) {
    char path[share::kModulePathMax];
    if (!defaultsIniPath(inData, path)) return;
    // On an old host the other nine fields keep what the caller put there.
    if (share::isOldHost(inData)) {
        colorkeyGroup = share::readProfileInt(path, kGroupKey.section, kGroupKey.key, colorkeyGroup);
        return;
    }
    for (const IniKey& k : kIniKeys)
        this->*k.field = share::readProfileInt(path, k.section, k.key, this->*k.field);
}

bool AntiAliasSettings::saveToIni(const PF_InData* inData) const {
    char path[share::kModulePathMax];
    if (!defaultsIniPath(inData, path)) return false;
    // All keys or none: a failure leaves the earlier INI as it was.
    share::IniReplacement ini(path);
    // Mirrors the old-host branch of loadFromIni: just the group choice is written.
    if (share::isOldHost(inData)) {
        ini.writeInt(kGroupKey.section, kGroupKey.key, colorkeyGroup);
    } else {
        for (const IniKey& k : kIniKeys)
            ini.writeInt(k.section, k.key, this->*k.field);
    }
    // A false here makes handleDoDialog tell the user and return an error code.
    return ini.commit();
}
