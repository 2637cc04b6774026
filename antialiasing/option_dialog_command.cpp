// DO_DIALOG: shows the option dialog and writes a changed working copy to the INI.
#include <cstring>

#include "defaults_ini.h"
#include "dialog_ids.h"
#include "handlers.h"
#include "option_dialog.h"

namespace {

// The module that holds the dialog templates: the one at the host's module
// path, else the one this code is in.
HINSTANCE moduleInstance(PF_InData* inData) {
    char path[share::kModulePathMax] = {};
    HINSTANCE instance = nullptr;
    const PF_Err err = inData->utils->get_platform_data(inData->effect_ref, PF_PlatData_RES_FILE_PATH, path);
    if (err == PF_Err_NONE && std::memchr(path, '\0', sizeof path)) instance = GetModuleHandleA(path);
    if (!instance) {
        const DWORD flags =
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
        GetModuleHandleExA(flags, reinterpret_cast<LPCSTR>(&moduleInstance), &instance);
    }
    return instance;
}

}  // namespace

void handleDoDialog(PF_InData* in_data, PF_ParamDef** params) {
    if (!in_data) return;
    AEGP_SuiteHandler suites(in_data->pica_basicP);  // no basic suite: the long 516
    if (!in_data->utils || !in_data->utils->get_platform_data) return;

    HWND mainWindow = nullptr;
    if (in_data->utils->get_platform_data(in_data->effect_ref, PF_PlatData_MAIN_WND, &mainWindow) !=
        PF_Err_NONE) {
        mainWindow = nullptr;
    }

    OptionDialog dialog(in_data, params);
    dialog.hInstance = moduleInstance(in_data);
    dialog.templateId = IDD_OPTION;
    dialog.parent = mainWindow;
    dialog.showModal();

    // Written however the dialog was closed, and only when something changed.
    const SettingDialog& panel = dialog.panel;
    if (!(panel.working == panel.stored)) panel.working.saveToIni(in_data);
}
