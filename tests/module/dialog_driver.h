// Drives the option dialog of a module from inside the test process: a helper
// thread waits for the dialog that DO_DIALOG opens on the test thread, records
// what it shows, presses its controls and waits for it to close.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace aatest {

enum class DialogStep {
    SetCurrent,   // "Set current parameter values to default"
    Restore,      // "Restore initial default parameter values"
    ToggleGroup,  // "Group color key parameters"
    Ok,           // the OK button
    Escape,       // the Escape key
    CloseBox,     // the close box of the caption
};

struct ControlView {
    std::string text;   // as GetDlgItemTextA gives it (ANSI code page)
    std::wstring wide;  // as GetDlgItemTextW gives it
    bool enabled = false;
};

struct DialogView {
    bool opened = false;
    bool closed = false;  // closed by the steps, not by the driver's rescue
    std::string caption;
    std::map<int, ControlView> controls;  // panel controls and the OK button by id
    bool groupCheckedAtOpen = false;
    bool groupCheckedBeforeClose = false;
    RECT dialogRect{}, panelRect{}, okRect{};
};

class DialogDriver {
  public:
    // whileOpen runs on the helper thread once the dialog is shown, before the steps.
    explicit DialogDriver(std::vector<DialogStep> steps, std::function<void(HWND dialog)> whileOpen = {},
                          DWORD timeoutMs = 20000);
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // Ends the helper (call when DO_DIALOG has returned) and gives what it saw.
    const DialogView& finish();

  private:
    void run();

    std::vector<DialogStep> steps_;
    std::function<void(HWND)> whileOpen_;
    DWORD timeoutMs_;
    HANDLE stop_;
    DialogView view_;
    std::thread thread_;
};

}  // namespace aatest
