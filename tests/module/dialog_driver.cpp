// The dialog driver's helper thread.
#include "dialog_driver.h"

namespace aatest {

namespace {

struct Search {
    HWND found = nullptr;
};

// EnumWindows calls this for each top-level window. FALSE ends the enumeration at the first match;
// without a match, found stays null and the caller polls again.
BOOL CALLBACK findDialog(HWND window, LPARAM lParam) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char cls[32] = {};
    GetClassNameA(window, cls, sizeof cls);
    // The process test leaves dialogs of other programs alone, and the visibility test waits until
    // the dialog is really shown.
    if (process == GetCurrentProcessId() && std::string(cls) == "#32770" && IsWindowVisible(window)) {
        reinterpret_cast<Search*>(lParam)->found = window;
        return FALSE;
    }
    return TRUE;
}

// The control of that id in the dialog, else in its panel.
HWND findControl(HWND dialog, HWND panel, int id) {
    HWND control = GetDlgItem(dialog, id);
    if (!control && panel) control = GetDlgItem(panel, id);
    return control;
}

// The text is read in both forms because the ANSI one cannot hold characters outside the code
// page. Text is cut at the buffer size, and a null control gives empty text and enabled false.
ControlView readControl(HWND control) {
    ControlView view;
    char text[512] = {};
    wchar_t wide[512] = {};
    GetWindowTextA(control, text, sizeof text);
    GetWindowTextW(control, wide, 512);
    view.text = text;
    view.wide = wide;
    view.enabled = IsWindowEnabled(control) != FALSE;
    GetWindowRect(control, &view.rect);
    return view;
}

}  // namespace

// The thread starts inside the initialiser list, so thread_ must stay the last member: run() uses
// the members declared before it at once. The event is manual-reset and stays set for every later
// wait.
DialogDriver::DialogDriver(DialogSpec spec, std::vector<DialogStep> steps,
                           std::function<void(HWND)> whileOpen, DWORD timeoutMs)
    : spec_(std::move(spec)),
      steps_(std::move(steps)),
      whileOpen_(std::move(whileOpen)),
      timeoutMs_(timeoutMs),
      stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      thread_([this] { run(); }) {}

DialogDriver::~DialogDriver() {
    finish();
    CloseHandle(stop_);
}

// Safe to repeat, as the destructor does: only a joinable thread is joined. The join comes before
// view_ is handed out, so the caller reads it without a lock.
const DialogView& DialogDriver::finish() {
    SetEvent(stop_);
    if (thread_.joinable()) thread_.join();
    return view_;
}

void DialogDriver::run() {
    const DWORD start = GetTickCount();
    // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32 ms.
    auto timedOut = [&] { return GetTickCount() - start > timeoutMs_; };
    // This wait is also the 10 ms pause of the polling loops.
    auto stopped = [&] { return WaitForSingleObject(stop_, 10) == WAIT_OBJECT_0; };

    // Wait for the dialog (and its initialised panel, when it has one).
    HWND dialog = nullptr;
    HWND panel = nullptr;
    while (!timedOut() && !stopped()) {
        Search search;
        EnumWindows(findDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            dialog = search.found;
            if (!spec_.hasPanel) break;
            panel = FindWindowExA(dialog, nullptr, "#32770", nullptr);
            if (panel) break;
        }
    }
    // Giving up here leaves opened false and runs no step.
    if (!dialog || (spec_.hasPanel && !panel)) return;

    view_.opened = true;
    char caption[256] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    view_.caption = caption;
    for (int id : spec_.controls)
        view_.controls[id] = readControl(findControl(dialog, panel, id));
    HWND checkBox = spec_.checkBox ? findControl(dialog, panel, spec_.checkBox) : nullptr;
    // The message is handled on the dialog's thread, so that thread must be pumping messages.
    // Without a check box the answer is false.
    auto checked = [&] { return checkBox && SendMessageA(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED; };
    view_.checkedAtOpen = checked();
    GetWindowRect(dialog, &view_.dialogRect);
    if (panel) GetWindowRect(panel, &view_.panelRect);
    if (whileOpen_) whileOpen_(dialog);

    DWORD thread = GetWindowThreadProcessId(dialog, nullptr);
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        // Read before the step because the last step may close the dialog and destroy the check
        // box.
        if (i + 1 == steps_.size()) view_.checkedBeforeLastStep = checked();
        const DialogStep& step = steps_[i];
        switch (step.kind) {
            case DialogStep::Kind::Click:
                // A sent click returns after the dialog has handled it; the key and close box
                // messages below are posted and do not wait.
                SendMessageA(findControl(dialog, panel, step.control), BM_CLICK, 0, 0);
                break;
            case DialogStep::Kind::Escape: {
                GUITHREADINFO info{};
                info.cbSize = sizeof info;
                HWND target = dialog;
                // The key goes to the control with the focus, as a real key press would, and to
                // the dialog itself when no focus is reported.
                if (GetGUIThreadInfo(thread, &info) && info.hwndFocus) target = info.hwndFocus;
                PostMessageA(target, WM_KEYDOWN, VK_ESCAPE, 1);
                PostMessageA(target, WM_KEYUP, VK_ESCAPE, 0xC0000001);
                break;
            }
            case DialogStep::Kind::CloseBox:
                PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
                break;
        }
    }

    // Wait for the dialog to go; rescue a dialog the steps did not close.
    while (IsWindow(dialog) && !timedOut())
        Sleep(10);
    // Recorded before the rescue, so a dialog that only the rescue closes counts as not closed.
    view_.closed = !IsWindow(dialog);
    // A modal dialog left open would block the test thread before it could call finish(), so
    // cancel is posted until the window goes or the stop event is set.
    while (IsWindow(dialog) && !stopped()) {
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        Sleep(100);
    }
}

}  // namespace aatest
