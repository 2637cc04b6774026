// DialogWindow: a top-level dialog from a template, shown modally, with an
// event that is signalled while none of its dialogs is open.
#pragma once

#include "dialog_base.h"

class DialogWindow : public Dialog {
  public:
    DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // Ends the dialog (destroys a modeless one) and signals closedEvent; 0 on failure.
    virtual int close(HWND window, INT_PTR result);

    // Runs the modal dialog box when no dialog of this object is open.
    void showModal();

    HINSTANCE hInstance = nullptr;
    int templateId = 0;
    HWND parent = nullptr;
    int modeless = 0;
    HANDLE closedEvent = nullptr;
    INT_PTR result = -1;

  protected:
    ~DialogWindow();
};
