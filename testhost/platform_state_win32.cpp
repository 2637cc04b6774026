// The Shift key through the thread's keyboard state (what GetKeyState reads,
// also without a display) and the run-time library's multibyte code page.
#include <atomic>

#include "platform_state.h"

// After the C++ headers: mbctype.h defines macros (_M1, _M2) that clash with them.
#include <mbctype.h>
#include <windows.h>

namespace testhost {
namespace {
std::atomic<bool> gShift{false};
}  // namespace

void setShiftKeyHeld(bool held) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const BYTE state = held ? 0x80 : 0x00;
    keys[VK_SHIFT] = state;
    keys[VK_LSHIFT] = state;
    SetKeyboardState(keys);
    gShift = held;
}

bool shiftKeyHeld() {
    return gShift;
}

int setMultibyteCodePage(int codePage) {
    const int previous = _getmbcp();
    _setmbcp(codePage);
    return previous;
}

int multibyteCodePage() {
    return _getmbcp();
}

}  // namespace testhost
