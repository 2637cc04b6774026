// DialogBase: the modal dialog and the bodies its subclasses fall back on.
#include <cstring>

#include "framework/fx_option_dialog.h"

namespace framework::FxOptionDlg {

DialogBase::DialogBase(HINSTANCE instance, HWND parent, WORD templateId, const char* title,
                       bool enableDefaults, TextMode languageMode)
    : instance_(instance),
      parent_(parent),
      templateId_(templateId),
      title_{},
      enableDefaults_(enableDefaults),
      languageMode_(languageMode) {
    if (title) std::strncpy(title_, title, kTitleMax);
}

DialogBase::~DialogBase() = default;

INT_PTR DialogBase::show() {
    return DialogBoxParamA(instance_, MAKEINTRESOURCEA(templateId_), parent_, dialogProc,
                           reinterpret_cast<LPARAM>(this));
}

INT_PTR DialogBase::onInitDialog(HWND, HWND) {
    return 1;
}

INT_PTR DialogBase::onCommand(HWND, WORD, WPARAM, LPARAM) {
    return 1;
}

INT_PTR DialogBase::onNotify(HWND, WPARAM, LPARAM) {
    return 0;
}

INT_PTR DialogBase::onClose(HWND window) {
    EndDialog(window, 0);
    return 1;
}

INT_PTR DialogBase::onDestroy(HWND) {
    return 1;
}

void DialogBase::centerWindow(HWND window) {
    RECT self{};
    if (!GetWindowRect(window, &self)) return;
    // The stand-in host and a host without a main window give no parent:
    // centre on the desktop, not on an unset rectangle.
    RECT over{};
    if (!parent_ || !GetWindowRect(parent_, &over)) GetWindowRect(GetDesktopWindow(), &over);
    const LONG width = self.right - self.left;
    const LONG height = self.bottom - self.top;
    MoveWindow(window, (over.left + over.right - width) / 2, (over.top + over.bottom - height) / 2, width,
               height, TRUE);
}

void DialogBase::setText(HWND window, const char* text) {
    SetWindowTextA(window, text);
}

}  // namespace framework::FxOptionDlg
