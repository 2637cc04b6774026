// AEFxOptionDialog: the option dialog of template 201.
#include "framework/fx_option_dialog.h"
#include "framework/option_dialog_ids.h"

namespace framework::FxOptionDlg {

namespace {

// Fills the dialog with its title and captions when it opens, then turns the button pressed into
// the value show() returns. enableDefaults_ governs the two settings buttons twice: onInitDialog
// greys them out and onCommand ignores their commands.
constexpr struct {
    int control;
    int textId;
} kControlTexts[] = {
    {IDC_FX_SETTINGS_BOX, kTextSettingsBox},
    {IDC_FX_SET_CURRENT, kTextSetCurrent},
    {IDC_FX_RESTORE_DEFAULTS, kTextRestoreDefaults},
};

}  // namespace

INT_PTR AEFxOptionDialog::show() {
    // A -1 from the base becomes 0, the value OK and Cancel end with, so the caller has one
    // "nothing chosen" result to handle.
    const INT_PTR result = DialogBase::show();
    return result == -1 ? 0 : result;
}

INT_PTR AEFxOptionDialog::onInitDialog(HWND window, HWND) {
    setText(window, title_);
    centerWindow(window);
    for (const auto& t : kControlTexts)
        SetDlgItemTextA(window, t.control, getDialogText(t.textId, languageMode_));
    if (!enableDefaults_) {
        EnableWindow(GetDlgItem(window, IDC_FX_SET_CURRENT), FALSE);
        EnableWindow(GetDlgItem(window, IDC_FX_RESTORE_DEFAULTS), FALSE);
    }
    return 0;
}

INT_PTR AEFxOptionDialog::onCommand(HWND window, WORD, WPARAM command, LPARAM) {
    switch (LOWORD(command)) {
        case IDOK:
        case IDCANCEL:  // also the Escape key
            EndDialog(window, 0);
            return 0;
        case IDC_FX_SET_CURRENT:
            if (!enableDefaults_) return 1;  // disabled: not pressable on an old host
            EndDialog(window, kResultStoreCurrent);
            return 0;
        case IDC_FX_RESTORE_DEFAULTS:
            if (!enableDefaults_) return 1;
            EndDialog(window, kResultRestoreDefaults);
            return 0;
        default:
            // 1 means nothing was done and the dialog stays open; the branches that end it return
            // 0.
            return 1;
    }
}

}  // namespace framework::FxOptionDlg
