/*
 * Loads an effect DLL, looks up its entry point and copies out its PIPL resource, so that pipl()
 * can parse the bytes on demand. The library stays loaded as long as the Module lives, which is
 * also how long the entry pointer may be called.
 */
#include <windows.h>

#include "module.h"

namespace testhost {

Module::Module(const std::string& path) : path_(path) {
    HMODULE module = LoadLibraryA(path.c_str());
    if (!module) {
        throw ModuleError("cannot load " + path + " (error " + std::to_string(GetLastError()) + ")");
    }
    module_ = module;
    char loaded[MAX_PATH + 1] = {};
    // The returned length excludes the terminator; on failure it is 0 and loadedPath_ stays empty.
    const DWORD n = GetModuleFileNameA(module, loaded, MAX_PATH);
    loadedPath_.assign(loaded, n);
    entry_ = reinterpret_cast<PF_EntryPointFunc>(
        reinterpret_cast<void*>(GetProcAddress(module, "EntryPointFunc")));
    if (!entry_) {
        // The destructor does not run for a constructor that throws, so the library must be
        // released here.
        FreeLibrary(module);
        module_ = nullptr;
        throw ModuleError(path + " has no EntryPointFunc export");
    }
    // "PIPL" resource 16000; the resource type name is case-insensitive.
    HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(kPiplResourceId), "PIPL");
    if (info) {
        HGLOBAL res = LoadResource(module, info);
        const DWORD size = SizeofResource(module, info);
        const void* bytes = res ? LockResource(res) : nullptr;
        if (bytes && size) {
            const auto* p = static_cast<const uint8_t*>(bytes);
            // LockResource points into the loaded module, hence the copy.
            pipl_.assign(p, p + size);
        }
    }
}

Module::~Module() {
    if (module_) FreeLibrary(static_cast<HMODULE>(module_));
}

Pipl Module::pipl() const {
    if (pipl_.empty()) throw PiplError(path_ + " has no PIPL resource 16000");
    return Pipl::parse(pipl_);
}

}  // namespace testhost
