/*
 * Looks up the loaded module by thisModule's own address, so a DLL gets itself, not the process's
 * executable.
 */
#include "share/this_module.h"

namespace share {

HINSTANCE thisModule() {
    HMODULE module = nullptr;
    const DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    GetModuleHandleExA(flags, reinterpret_cast<LPCSTR>(&thisModule), &module);
    return module;
}

}  // namespace share
