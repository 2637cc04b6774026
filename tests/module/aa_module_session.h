// A private copy of the test's built module (AA_MODULE_PATH, set per test
// executable by aa_module_test) in a temporary folder, loaded through the
// stand-in host with one effect instance (Session). Any INI the module writes
// lands in that folder and goes with it.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "aa_test_files.h"
#include "testhost.h"

namespace aatest {

// The built module, as a Windows path (the build passes its Linux path).
inline std::string builtModulePath() {
    return toWindowsPath(AA_MODULE_PATH);
}

// The built module's file name ("antialiasing.aex", "Kelvabrin.aex").
inline std::string builtModuleName() {
    const std::string path = builtModulePath();
    return path.substr(path.find_last_of('\\') + 1);
}

// The module copied into a fresh folder, so each copy (and its process-wide
// state) is loaded anew.
class ModuleCopy {
  public:
    explicit ModuleCopy(const std::string& fileName = builtModuleName()) : path_(dir_.file(fileName)) {
        if (!CopyFileA(builtModulePath().c_str(), path_.c_str(), FALSE)) {
            ADD_FAILURE() << "cannot copy " << builtModulePath() << " to " << path_;
        }
        module_ = std::make_unique<testhost::Module>(path_);
    }

    const TempDir& dir() const { return dir_; }
    const std::string& path() const { return path_; }
    testhost::Module& module() { return *module_; }

    // The module is unloaded before its folder is removed.
    ~ModuleCopy() { module_.reset(); }

  private:
    TempDir dir_;
    std::string path_;
    std::unique_ptr<testhost::Module> module_;
};

// One host and one effect instance of a module copy.
struct Instance {
    explicit Instance(ModuleCopy& copy, testhost::HostSettings settings = {})
        : host(withModulePath(std::move(settings), copy.path())), session(host, copy.module().entry()) {}

    static testhost::HostSettings withModulePath(testhost::HostSettings s, const std::string& path) {
        s.modulePath = path;
        return s;
    }

    testhost::Host host;
    testhost::Session session;
};

// Fixture: a module copy, loaded once per test.
class ModuleTest : public ::testing::Test {
  protected:
    ModuleCopy copy;
};

// Host error codes the tests name.
constexpr PF_Err kNone = PF_Err_NONE;
constexpr PF_Err kOutOfMemory = PF_Err_OUT_OF_MEMORY;
constexpr PF_Err kDamaged = PF_Err_INTERNAL_STRUCT_DAMAGED;
constexpr PF_Err kBadFormat = PF_Err_UNRECOGNIZED_PARAM_TYPE;
constexpr PF_Err kBadParam = PF_Err_BAD_CALLBACK_PARAM;

}  // namespace aatest
