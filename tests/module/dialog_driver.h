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

// What the driver waits for and reads of one module's dialog.
struct DialogSpec {
    bool hasPanel = false;      // a child dialog inside it: wait until it is there
    std::vector<int> controls;  // read when shown, found in the dialog or its panel
    int checkBox = 0;           // a check box whose state is recorded; 0 none
};

struct DialogStep {
    enum class Kind {
        Click,     // BM_CLICK on the control
        Escape,    // the Escape key
        CloseBox,  // the close box of the caption
    };
    Kind kind = Kind::Click;
    int control = 0;

    static DialogStep click(int control) { return {Kind::Click, control}; }
    static DialogStep escape() { return {Kind::Escape}; }
    static DialogStep closeBox() { return {Kind::CloseBox}; }
};

struct ControlView {
    std::string text;   // as GetDlgItemTextA gives it (ANSI code page)
    std::wstring wide;  // as GetDlgItemTextW gives it
    bool enabled = false;
    RECT rect{};  // on the screen
};

struct DialogView {
    bool opened = false;
    bool closed = false;  // closed by the steps, not by the driver's rescue
    std::string caption;
    std::map<int, ControlView> controls;  // the described controls by id
    bool checkedAtOpen = false;           // the described check box
    bool checkedBeforeLastStep = false;
    RECT dialogRect{}, panelRect{};
};

class DialogDriver {
  public:
    // whileOpen runs on the helper thread once the dialog is shown, before the steps.
    DialogDriver(DialogSpec spec, std::vector<DialogStep> steps,
                 std::function<void(HWND dialog)> whileOpen = {}, DWORD timeoutMs = 20000);
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // Ends the helper (call when DO_DIALOG has returned) and gives what it saw.
    const DialogView& finish();

  private:
    void run();

    DialogSpec spec_;
    std::vector<DialogStep> steps_;
    std::function<void(HWND)> whileOpen_;
    DWORD timeoutMs_;
    HANDLE stop_;
    DialogView view_;
    std::thread thread_;
};

}  // namespace aatest
