// Dialog::dialogProc and DialogWindow: window procedure, modal showing, closing.
#include "dialog_window.h"

INT_PTR CALLBACK Dialog::dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window) return 0;
    if (message == WM_INITDIALOG) SetWindowLongPtrA(window, GWLP_USERDATA, lParam);
    Dialog* self = reinterpret_cast<Dialog*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return self ? self->proc(window, message, wParam, lParam) : 0;
}

DialogWindow::DialogWindow() : closedEvent(CreateEventA(nullptr, TRUE, TRUE, nullptr)) {}

DialogWindow::~DialogWindow() {
    if (closedEvent) {
        ResetEvent(closedEvent);
        CloseHandle(closedEvent);
    }
}

int DialogWindow::close(HWND window, INT_PTR closeResult) {
    const BOOL ended = modeless ? DestroyWindow(window) : EndDialog(window, closeResult);
    if (!ended) return 0;
    result = closeResult;
    return SetEvent(closedEvent);
}

void DialogWindow::showModal() {
    if (WaitForSingleObject(closedEvent, 0) == WAIT_TIMEOUT) return;  // a dialog is open
    ResetEvent(closedEvent);
    modeless = 0;
    // The box's own answer is not used: close() has recorded the result.
    DialogBoxParamA(hInstance, MAKEINTRESOURCEA(templateId), parent, dialogProc,
                    reinterpret_cast<LPARAM>(this));
    // Also a box that failed to open leaves no dialog open.
    SetEvent(closedEvent);
}
