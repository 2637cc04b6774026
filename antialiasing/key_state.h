// The keyboard state the about text looks at.
#pragma once

// True while the Shift key is held.
bool isShiftHeld();
