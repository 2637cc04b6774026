// The keyboard state the about texts look at.
#pragma once

namespace share {

// True while the Shift key is held.
bool isShiftHeld();

}  // namespace share
