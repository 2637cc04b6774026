// The dialog driver's helper thread.
#include "dialog_driver.h"

namespace aatest {

namespace {

// These sit on the inner panel, while the OK button belongs to the outer dialog. The steps click
// 1010, 1011 and 1012; 1015 is only read.
constexpr int kPanelControls[] = {1015, 1011, 1010, 1012};
constexpr int kOkButton = 1040;
constexpr int kGroupBox = 1011;

struct Search {
    HWND found = nullptr;
};

// "#32770" is the window class of standard Windows dialogs. The process check keeps out dialogs of
// other programs, and returning FALSE ends the enumeration at the first match.
BOOL CALLBACK findDialog(HWND window, LPARAM lParam) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char cls[32] = {};
    GetClassNameA(window, cls, sizeof cls);
    if (process == GetCurrentProcessId() && std::string(cls) == "#32770" && IsWindowVisible(window)) {
        reinterpret_cast<Search*>(lParam)->found = window;
        return FALSE;
    }
    return TRUE;
}

// Reads the text in both ANSI and wide form, so characters outside the code page can still be
// checked. Texts longer than 511 characters are cut.
ControlView readControl(HWND parent, int id) {
    ControlView view;
    char text[512] = {};
    wchar_t wide[512] = {};
    GetDlgItemTextA(parent, id, text, sizeof text);
    GetDlgItemTextW(parent, id, wide, 512);
    view.text = text;
    view.wide = wide;
    view.enabled = IsWindowEnabled(GetDlgItem(parent, id)) != FALSE;
    return view;
}

}  // namespace

// thread_ starts run() while the object is still being built, and members are initialised in
// declaration order. It must therefore be declared after the members that run() uses. The event is
// manual-reset, so once set it stays set for every later wait.
DialogDriver::DialogDriver(std::vector<DialogStep> steps, std::function<void(HWND)> whileOpen,
                           DWORD timeoutMs)
    : steps_(std::move(steps)),
      whileOpen_(std::move(whileOpen)),
      timeoutMs_(timeoutMs),
      stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      thread_([this] { run(); }) {}

DialogDriver::~DialogDriver() {
    // Joins the thread before the event is closed, because run() waits on that handle.
    finish();
    CloseHandle(stop_);
}

// The helper thread fills view_ without a lock, so it may be read only after this join. The
// joinable check allows repeated calls, including the one from the destructor.
const DialogView& DialogDriver::finish() {
    SetEvent(stop_);
    if (thread_.joinable()) thread_.join();
    return view_;
}

void DialogDriver::run() {
    const DWORD start = GetTickCount();
    // Unsigned subtraction stays correct when the tick count wraps round to zero.
    auto timedOut = [&] { return GetTickCount() - start > timeoutMs_; };
    // Also serves as the pause between polls: each call waits up to 10 ms for the stop event.
    auto stopped = [&] { return WaitForSingleObject(stop_, 10) == WAIT_OBJECT_0; };

    // Wait for the dialog and its initialised panel.
    HWND dialog = nullptr;
    HWND panel = nullptr;
    while (!timedOut() && !stopped()) {
        Search search;
        EnumWindows(findDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            dialog = search.found;
            // The panel is a child dialog of the same class and may appear after the outer window,
            // so the search repeats until both exist.
            panel = FindWindowExA(dialog, nullptr, "#32770", nullptr);
            if (panel) break;
        }
    }
    if (!dialog || !panel) return;

    view_.opened = true;
    char caption[256] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    view_.caption = caption;
    for (int id : kPanelControls)
        view_.controls[id] = readControl(panel, id);
    view_.controls[kOkButton] = readControl(dialog, kOkButton);
    // Taken before the callback and the steps, either of which may change it.
    view_.groupCheckedAtOpen = IsDlgButtonChecked(panel, kGroupBox) == BST_CHECKED;
    GetWindowRect(dialog, &view_.dialogRect);
    GetWindowRect(panel, &view_.panelRect);
    GetWindowRect(GetDlgItem(dialog, kOkButton), &view_.okRect);
    // Runs on the helper thread, with the dialog open and no step taken yet.
    if (whileOpen_) whileOpen_(dialog);

    DWORD thread = GetWindowThreadProcessId(dialog, nullptr);
    for (DialogStep step : steps_) {
        switch (step) {
            case DialogStep::SetCurrent:
                // SendMessageA returns once the click has been handled, so the next step sees its
                // effect.
                SendMessageA(GetDlgItem(panel, 1010), BM_CLICK, 0, 0);
                break;
            case DialogStep::Restore:
                SendMessageA(GetDlgItem(panel, 1012), BM_CLICK, 0, 0);
                break;
            case DialogStep::ToggleGroup:
                SendMessageA(GetDlgItem(panel, kGroupBox), BM_CLICK, 0, 0);
                break;
            case DialogStep::Ok:
                // Read before the click, because closing the dialog destroys the checkbox.
                view_.groupCheckedBeforeClose = IsDlgButtonChecked(panel, kGroupBox) == BST_CHECKED;
                SendMessageA(GetDlgItem(dialog, kOkButton), BM_CLICK, 0, 0);
                break;
            case DialogStep::Escape: {
                view_.groupCheckedBeforeClose = IsDlgButtonChecked(panel, kGroupBox) == BST_CHECKED;
                GUITHREADINFO info{};
                info.cbSize = sizeof info;
                HWND target = dialog;
                // Keys go to the window that has the focus in the dialog's thread, as from a
                // keyboard; the dialog itself is the fallback. They are posted, not sent, so that
                // they pass through the message loop, where dialog handling turns Escape into a
                // cancel.
                if (GetGUIThreadInfo(thread, &info) && info.hwndFocus) target = info.hwndFocus;
                PostMessageA(target, WM_KEYDOWN, VK_ESCAPE, 1);
                PostMessageA(target, WM_KEYUP, VK_ESCAPE, 0xC0000001);
                break;
            }
            case DialogStep::CloseBox:
                view_.groupCheckedBeforeClose = IsDlgButtonChecked(panel, kGroupBox) == BST_CHECKED;
                PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
                break;
        }
    }

    // Wait for the dialog to go; rescue a dialog the steps did not close.
    while (IsWindow(dialog) && !timedOut())
        Sleep(10);
    // Recorded before the rescue below, so a dialog that has to be forced shut is not reported as
    // closed by the steps.
    view_.closed = !IsWindow(dialog);
    // A modal dialog left open would block the thread that showed it, so cancel is posted
    // repeatedly until the window goes or finish() is called.
    while (IsWindow(dialog) && !stopped()) {
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        Sleep(100);
    }
}

}  // namespace aatest
