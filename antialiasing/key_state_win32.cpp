/*
 * Reads Shift from GetKeyState, whose high bit means down.
 */
#include <windows.h>

#include "key_state.h"

bool isShiftHeld() {
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}
