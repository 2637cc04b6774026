// Process state the modules read from the system: the Shift key and the
// multibyte code page. On Windows these set the real state
// (SetKeyboardState, _setmbcp); elsewhere they are recorded only, for the
// native test doubles to read.
#pragma once

namespace testhost {

void setShiftKeyHeld(bool held);
bool shiftKeyHeld();  // what was last set

// Returns the previous code page (Windows: _getmbcp()).
int setMultibyteCodePage(int codePage);
int multibyteCodePage();

}  // namespace testhost
