// A loaded effect module (.aex): LoadLibraryA, its EntryPointFunc and its
// "PIPL" resource 16000. Windows only; unloaded on destruction.
#pragma once

#if defined(_WIN32)

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "entry.h"
#include "pipl.h"

namespace testhost {

class ModuleError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

constexpr int kPiplResourceId = 16000;

class Module {
  public:
    // Throws ModuleError when the file cannot be loaded or has no
    // EntryPointFunc export. A missing PiPL resource is not an error here:
    // piplBytes() is then empty and pipl() throws.
    explicit Module(const std::string& path);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    const std::string& path() const { return path_; }
    // The full path Windows loaded the module from (GetModuleFileNameA).
    const std::string& loadedPath() const { return loadedPath_; }
    void* nativeHandle() const { return module_; }
    PF_EntryPointFunc entry() const { return entry_; }
    const std::vector<uint8_t>& piplBytes() const { return pipl_; }
    Pipl pipl() const;  // parses piplBytes(); throws PiplError

  private:
    std::string path_;
    std::string loadedPath_;
    void* module_ = nullptr;
    PF_EntryPointFunc entry_ = nullptr;
    std::vector<uint8_t> pipl_;
};

}  // namespace testhost

#endif  // _WIN32
