// Windows: the Shift key's state as the calling thread's input sees it.
#include <windows.h>

#include "share/key_state.h"

namespace share {

bool isShiftHeld() {
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

}  // namespace share
