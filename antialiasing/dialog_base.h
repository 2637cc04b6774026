// Dialog: the root of the option dialog classes. Every dialog object shares
// one window procedure, which finds the object in the window's user data.
#pragma once

#include <windows.h>

class Dialog {
  public:
    // Handles one message of the object's window.
    virtual INT_PTR proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

    // The procedure of every dialog window; the creation parameter is the object.
    static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  protected:
    // Objects live on the stack of the command; none is deleted through a base.
    ~Dialog() = default;
};

// The base of child panels inside a dialog window.
class DialogComponent : public Dialog {
  protected:
    ~DialogComponent() = default;
};
