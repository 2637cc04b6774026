// DO_DIALOG: shows the option dialog and writes a changed working copy to the
// INI; the user is told when it cannot be written.
#include <cstdio>
#include <cstring>

#include "defaults_ini.h"
#include "dialog_ids.h"
#include "handlers.h"
#include "option_dialog.h"
#include "param_indices.h"
#include "share/error_message.h"
#include "share/this_module.h"

namespace {

// The module that holds the dialog templates: the one at the host's module
// path, else the one this code is in.
HINSTANCE moduleInstance(PF_InData* inData) {
    char path[share::kModulePathMax] = {};
    HINSTANCE instance = nullptr;
    const PF_Err err = inData->utils->get_platform_data(inData->effect_ref, PF_PlatData_RES_FILE_PATH, path);
    if (err == PF_Err_NONE && std::memchr(path, '\0', sizeof path)) instance = GetModuleHandleA(path);
    return instance ? instance : share::thisModule();
}

// The user's choice could not be stored (the INI is left as it was): the
// host shows the message with this code. Not PF_Err_INTERNAL_STRUCT_DAMAGED,
// nothing of the module is damaged; the service the module needs (a file it
// can write) is missing, as for a suite that cannot be had.
constexpr PF_Err kDefaultsNotSaved = PF_Err_BAD_CALLBACK_PARAM;

void reportNotSaved(PF_InData* inData, PF_OutData* outData) {
    char path[share::kModulePathMax];
    char text[PF_MAX_RETURN_MSG];
    if (defaultsIniPath(inData, path)) {
        std::snprintf(text, sizeof text, "Couldn't save the default settings to %s.", path);
    } else {
        std::snprintf(text, sizeof text, "Couldn't save the default settings.");
    }
    share::setErrorMessage(inData, outData, text);
}

}  // namespace

PF_Err handleDoDialog(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef** params) {
    if (!in_data) return PF_Err_BAD_CALLBACK_PARAM;
    AEGP_SuiteHandler suites(in_data->pica_basicP);  // no basic suite: the long 516
    if (!in_data->utils || !in_data->utils->get_platform_data) return PF_Err_BAD_CALLBACK_PARAM;

    // The values "Set current parameter values to default" stores; an array
    // shorter than its layout (a failed set-up) opens no dialog.
    AntiAliasSettings current = AntiAliasSettings::builtIn();
    if (PF_Err err = readSettingsFromParams(current, params, in_data->num_params)) return err;

    HWND mainWindow = nullptr;
    if (in_data->utils->get_platform_data(in_data->effect_ref, PF_PlatData_MAIN_WND, &mainWindow) !=
        PF_Err_NONE) {
        mainWindow = nullptr;
    }

    OptionDialog dialog(in_data, params, current);
    dialog.hInstance = moduleInstance(in_data);
    dialog.templateId = IDD_OPTION;
    dialog.parent = mainWindow;
    dialog.showModal();

    // Written however the dialog was closed, and only when something changed.
    const SettingDialog& panel = dialog.panel;
    if (panel.working == panel.stored || panel.working.saveToIni(in_data)) return PF_Err_NONE;
    reportNotSaved(in_data, out_data);
    return kDefaultsNotSaved;
}
