// The dialog procedure shared by every FxOptionDlg dialog and its window map.
#include "framework/fx_option_dialog.h"
#include "framework/window_map.h"

namespace framework::FxOptionDlg {

namespace {

using DialogMap = WindowMap<HWND, DialogBase>;

// Made on first use, destroyed at unload; empty whenever no dialog is open,
// so its destruction frees nothing through the host.
DialogMap& windowMap() {
    static DialogMap map;
    return map;
}

// Removes the window's entry when the message is done, also on an exception.
class EntryRemoval {
  public:
    explicit EntryRemoval(HWND window) : window_(window) {}
    ~EntryRemoval() { windowMap().remove(window_); }
    EntryRemoval(const EntryRemoval&) = delete;
    EntryRemoval& operator=(const EntryRemoval&) = delete;

  private:
    HWND window_;
};

INT_PTR dispatch(DialogBase& object, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return object.onInitDialog(window, reinterpret_cast<HWND>(wParam));
        case WM_COMMAND:
            return object.onCommand(window, HIWORD(wParam), wParam, lParam);
        case WM_NOTIFY:
            return object.onNotify(window, wParam, lParam);
        case WM_CLOSE:
            return object.onClose(window);
        case WM_DESTROY: {
            EntryRemoval removal(window);
            return object.onDestroy(window);
        }
        default:
            return 0;
    }
}

}  // namespace

INT_PTR CALLBACK DialogBase::dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        DialogBase* object = nullptr;
        if (message == WM_INITDIALOG) {
            object = reinterpret_cast<DialogBase*>(lParam);
            if (!object) {
                EndDialog(window, 0);
                return 0;
            }
            windowMap().add(window, object);
        } else {
            object = windowMap().find(window);
        }
        // Before WM_INITDIALOG, and after WM_DESTROY, a window has no object.
        if (!object) return 0;
        return dispatch(*object, window, message, wParam, lParam);
    } catch (...) {
        // A dialog that cannot be set up ends at once with 0: nothing is
        // written.
        if (message == WM_INITDIALOG) EndDialog(window, 0);
        return 0;
    }
}

}  // namespace framework::FxOptionDlg
