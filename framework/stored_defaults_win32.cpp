// The option dialog's two default buttons: every parameter's current value
// written as its default, or the INI deleted.
#include <vector>

#include "framework/base_param.h"
#include "framework/param_getter.h"
#include "framework/param_tables.h"
#include "framework/stored_defaults.h"
#include "share/ini_replacement.h"
#include "share/profile_file.h"

namespace framework {

namespace {

struct CurrentValue {
    const BaseParam* param;
    PF_ParamDef record;
};

// Every definition's current record, in host-index order, copied from the
// host's array. A definition whose entry lies at or above the array's
// num_params, or is null, is left out: it writes no key.
std::vector<CurrentValue> currentValues(PF_InData* in_data, PF_ParamDef* params[]) {
    GetParamFromArray getter(in_data, params);
    std::vector<CurrentValue> values;
    for (int index = 1; index < kParamIndexSlots; ++index) {
        const BaseParam* param = paramAtIndex(index);
        if (!param) break;
        CurrentValue value{param, {}};
        if (getter.getParam(index, value.record) == PF_Err_NONE) values.push_back(value);
    }
    for (CurrentValue& value : values)
        getter.releaseParam(value.record);
    return values;
}

}  // namespace

bool defaultsIniPath(const PF_InData* in_data, char (&path)[share::kModulePathMax]) {
    return share::iniPathFromHost(in_data, PF_PlatData_EXE_FILE_PATH, path);
}

bool storeCurrentAsDefaults(PF_InData* in_data, PF_ParamDef* params[]) {
    char iniPath[share::kModulePathMax];
    if (!defaultsIniPath(in_data, iniPath)) return false;
    const std::vector<CurrentValue> values = currentValues(in_data, params);

    // The INI is replaced whole or not at all: a key that cannot be written
    // leaves the earlier INI as it was.
    share::IniReplacement ini(iniPath);
    bool written = true;
    for (const CurrentValue& value : values)
        written = value.param->writeDefault(ini, value.record) && written;
    return written && ini.commit();
}

bool removeStoredDefaults(PF_InData* in_data) {
    char iniPath[share::kModulePathMax];
    // No INI path: no INI is read either, the built-in defaults already hold.
    if (!defaultsIniPath(in_data, iniPath)) return true;
    return share::deleteProfileFile(iniPath);
}

}  // namespace framework
