// OptionDialog: centres itself over the host window and holds the settings panel.
#include "option_dialog.h"

#include "dialog_ids.h"

OptionDialog::OptionDialog(PF_InData* inData, PF_ParamDef** params, const AntiAliasSettings& current)
    : panel(inData, params, current) {}

INT_PTR OptionDialog::proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return onInitDialog(window, message, wParam, lParam);
        case WM_COMMAND:
            return onCommand(window, message, wParam, lParam);
        default:
            return 0;
    }
}

INT_PTR OptionDialog::onInitDialog(HWND window, UINT, WPARAM, LPARAM) {
    // Centre over the owner (over the screen when the host gave none).
    RECT owner = {};
    RECT self = {};
    if (!parent || !GetWindowRect(parent, &owner)) GetWindowRect(GetDesktopWindow(), &owner);
    GetWindowRect(window, &self);
    const LONG left = (owner.left + owner.right + self.left - self.right) / 2;
    const LONG top = (owner.top + owner.bottom + self.top - self.bottom) / 2;
    MoveWindow(window, left, top, self.right - self.left, self.bottom - self.top, TRUE);

    HWND child = CreateDialogParamA(hInstance, MAKEINTRESOURCEA(IDD_OPTION_PANEL), window, dialogProc,
                                    reinterpret_cast<LPARAM>(&panel));
    if (!child) {
        close(window, 0);
        return 1;
    }
    // At the top left, at its own size: the OK button below it stays uncovered.
    RECT client = {};
    GetClientRect(child, &client);
    MoveWindow(child, 0, 0, client.right, client.bottom, TRUE);
    return 1;
}

INT_PTR OptionDialog::onCommand(HWND window, UINT, WPARAM wParam, LPARAM) {
    const WORD id = LOWORD(wParam);
    if (id == IDCANCEL || id == IDC_OPTION_OK) close(window, 0);  // Escape and the close box send IDCANCEL
    return 1;
}
