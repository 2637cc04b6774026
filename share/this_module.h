// The module (DLL) the calling code is linked into.
#pragma once

#include <windows.h>

namespace share {

// The module that holds this code, and so its dialog templates.
HINSTANCE thisModule();

}  // namespace share
