// The blur module's dialog classes: DialogBase, a modal dialog from a
// template whose messages reach the object through one shared dialog
// procedure, and AEFxOptionDialog, the option dialog of resource 201.
#pragma once

#include <windows.h>

#include "framework/dialog_texts.h"

namespace framework::FxOptionDlg {

class DialogBase {
  public:
    // title is copied, cut at kTitleMax characters.
    DialogBase(HINSTANCE instance, HWND parent, WORD templateId, const char* title, bool enableDefaults,
               TextMode languageMode);
    virtual ~DialogBase();
    DialogBase(const DialogBase&) = delete;
    DialogBase& operator=(const DialogBase&) = delete;

    // The modal dialog from the template over the parent; the dialog's result
    // (-1 when it could not be made).
    virtual INT_PTR show();
    virtual INT_PTR onInitDialog(HWND window, HWND focus);
    virtual INT_PTR onCommand(HWND window, WORD notifyCode, WPARAM command, LPARAM control);
    virtual INT_PTR onNotify(HWND window, WPARAM controlId, LPARAM notification);
    // Ends the dialog with 0.
    virtual INT_PTR onClose(HWND window);
    virtual INT_PTR onDestroy(HWND window);
    // Centres the window over the parent, over the desktop without one.
    virtual void centerWindow(HWND window);
    virtual void setText(HWND window, const char* text);

    // The procedure of every dialog of these classes; the creation parameter
    // is the object. No exception leaves it.
    static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    static constexpr int kTitleMax = 255;

  protected:
    HINSTANCE instance_;
    HWND parent_;
    WORD templateId_;
    char title_[kTitleMax + 1];
    bool enableDefaults_;  // the two default buttons are usable
    TextMode languageMode_;
};

// Results of the option dialog beside 0 (nothing to do).
constexpr INT_PTR kResultStoreCurrent = 1;
constexpr INT_PTR kResultRestoreDefaults = 2;

class AEFxOptionDialog : public DialogBase {
  public:
    using DialogBase::DialogBase;

    // As the base, but a dialog that could not be made gives 0.
    INT_PTR show() override;
    // Title, centring, the three texts, the default buttons disabled unless
    // enableDefaults; answers 0 (no focus set by the dialog manager).
    INT_PTR onInitDialog(HWND window, HWND focus) override;
    // OK and Cancel (Escape) end with 0, the default buttons with their result.
    INT_PTR onCommand(HWND window, WORD notifyCode, WPARAM command, LPARAM control) override;
};

}  // namespace framework::FxOptionDlg
