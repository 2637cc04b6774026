// Native builds have no keyboard: Shift is never held.
#include "share/key_state.h"

namespace share {

bool isShiftHeld() {
    return false;
}

}  // namespace share
