// DO_DIALOG: the option dialog over the host's main window, then the user's
// choice carried out on the INI beside the module.
#include <cstdio>

#include "framework/fx_option_dialog.h"
#include "framework/option_dialog.h"
#include "framework/option_dialog_ids.h"
#include "framework/stored_defaults.h"
#include "share/error_message.h"
#include "share/ini_path.h"
#include "share/this_module.h"

namespace framework {

namespace {

HWND hostMainWindow(PF_InData* in_data) {
    HWND window = nullptr;
    if (in_data->utils->get_platform_data(in_data->effect_ref, PF_PlatData_MAIN_WND, &window) !=
        PF_Err_NONE) {
        return nullptr;
    }
    return window;
}

// The user learns that the defaults did not change (the INI is as it was):
// the host shows the message with this code. As in the anti-aliasing
// module: nothing of the module is damaged, the service it needs (a file it
// can write) is missing.
constexpr PF_Err kDefaultsNotChanged = PF_Err_BAD_CALLBACK_PARAM;

// What the user is told: withPath (a format taking the INI path) when there
// is an INI path, else alone.
PF_Err defaultsNotChanged(PF_InData* in_data, PF_OutData* out_data, const char* withPath, const char* alone) {
    char path[share::kModulePathMax];
    char text[PF_MAX_RETURN_MSG];
    if (defaultsIniPath(in_data, path)) {
        std::snprintf(text, sizeof text, withPath, path);
    } else {
        std::snprintf(text, sizeof text, "%s", alone);
    }
    share::setErrorMessage(in_data, out_data, text);
    return kDefaultsNotChanged;
}

}  // namespace

PF_Err showOptionDialog(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]) {
    if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    AEGP_SuiteHandler suites(in_data->pica_basicP);  // no basic suite: the long 516
    if (!in_data->utils || !in_data->utils->get_platform_data) return PF_Err_BAD_CALLBACK_PARAM;

    // The template is always this module's own: the host's module path may
    // name no loaded module, or another one (the host's executable), whose
    // resource 201 is not this dialog.
    const TextMode mode = uiTextMode();
    FxOptionDlg::AEFxOptionDialog dialog(share::thisModule(), hostMainWindow(in_data), IDD_FX_OPTION,
                                         getAboutText(kAboutDialogTitle, mode), !share::isOldHost(in_data),
                                         mode);
    switch (dialog.show()) {
        case FxOptionDlg::kResultStoreCurrent:
            if (storeCurrentAsDefaults(in_data, params)) return PF_Err_NONE;
            return defaultsNotChanged(in_data, out_data, "Couldn't save the default settings to %s.",
                                      "Couldn't save the default settings.");
        case FxOptionDlg::kResultRestoreDefaults:
            if (removeStoredDefaults(in_data)) return PF_Err_NONE;
            return defaultsNotChanged(in_data, out_data, "Couldn't remove the default settings file %s.",
                                      "Couldn't remove the default settings.");
        default:
            return PF_Err_NONE;
    }
}

}  // namespace framework
