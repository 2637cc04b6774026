// SettingDialog: the panel that edits the working copy of the defaults.
#include "defaults_ini.h"
#include "dialog_ids.h"
#include "messages.h"
#include "option_dialog.h"

namespace {

constexpr struct {
    int control;
    int textId;
} kPanelTexts[] = {
    {IDC_SETTINGS_BOX, 12},
    {IDC_GROUP_COLORKEY, 13},
    {IDC_SET_CURRENT, 14},
    {IDC_RESTORE_BUILTIN, 15},
};

}  // namespace

// Copies the whole struct and then puts the group back, so a field added to AntiAliasSettings is
// carried over without a change here.
void assignEngineValues(AntiAliasSettings& target, const AntiAliasSettings& source) {
    const int32_t group = target.colorkeyGroup;
    target = source;
    target.colorkeyGroup = group;
}

SettingDialog::SettingDialog(PF_InData* inDataIn, PF_ParamDef** paramsIn, const AntiAliasSettings& currentIn)
    : inData(inDataIn),
      params(paramsIn),
      stored(AntiAliasSettings::builtIn()),
      current(currentIn),
      oldHost(share::isOldHost(inDataIn)) {
    // Loaded over the built-in values, which remain where the INI gives none. working must start
    // equal to stored, since handleDoDialog saves when the two differ.
    stored.loadFromIni(inData);
    working = stored;
}

INT_PTR SettingDialog::proc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            for (const auto& t : kPanelTexts) {
                SetDlgItemTextA(window, t.control, getText(t.textId));
            }
            // On an old host saveToIni writes just the group key, so values changed by these two
            // buttons would not be stored.
            if (oldHost) {
                EnableWindow(GetDlgItem(window, IDC_SET_CURRENT), FALSE);
                EnableWindow(GetDlgItem(window, IDC_RESTORE_BUILTIN), FALSE);
            }
            if (working.colorkeyGroup != 0) {
                SendMessageA(GetDlgItem(window, IDC_GROUP_COLORKEY), BM_SETCHECK, BST_CHECKED, 0);
            }
            return 1;
        case WM_COMMAND:
            // Neither button touches the group choice or the INI.
            if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_SET_CURRENT) {
                // Takes the values captured when the dialog opened; the parameters are not read
                // again.
                assignEngineValues(working, current);
            }
            if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_RESTORE_BUILTIN) {
                assignEngineValues(working, AntiAliasSettings::builtIn());
            }
            return 1;
        // A window gets WM_DESTROY before its children are destroyed, so the checkbox can still be
        // asked. This runs for Escape as well as OK, so a changed tick is kept either way.
        case WM_DESTROY: {
            // The panel goes with the dialog, before the modal box returns.
            const LRESULT check = SendMessageA(GetDlgItem(window, IDC_GROUP_COLORKEY), BM_GETCHECK, 0, 0);
            // Normalises the choice: a loaded 2 shows as ticked and becomes 1 here.
            working.colorkeyGroup = check == BST_CHECKED ? 1 : 0;
            return 1;
        }
        default:
            return 0;
    }
}
