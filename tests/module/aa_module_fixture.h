// A copy of the built module in a folder of its own that outlives each load of
// it, so that a test can restart the module (fresh process-wide state) and
// see what the previous run left in the INI beside it.
#pragma once

#include <windows.h>

#include <string>

#include "aa_module_session.h"
#include "aa_test_files.h"
#include "testhost.h"

namespace aatest {

class ModuleFolder {
  public:
    explicit ModuleFolder(const std::string& fileName = builtModuleName()) : path_(dir_.file(fileName)) {
        if (!CopyFileA(builtModulePath().c_str(), path_.c_str(), FALSE)) {
            ADD_FAILURE() << "cannot copy " << builtModulePath() << " to " << path_;
        }
        const std::size_t dot = path_.find_last_of('.');
        iniPath_ = path_.substr(0, dot) + ".ini";
    }

    const TempDir& dir() const { return dir_; }
    const std::string& path() const { return path_; }
    const std::string& iniPath() const { return iniPath_; }
    void writeIni(const std::string& text) const { writeTextFile(iniPath_, text); }
    IniContents ini() const { return readIniFile(iniPath_); }
    bool iniExists() const { return fileExists(iniPath_); }

  private:
    TempDir dir_;
    std::string path_;
    std::string iniPath_;
};

// One load of the module with a host and an effect instance; the module is
// unloaded when it ends.
class LoadedEffect {
  public:
    explicit LoadedEffect(const ModuleFolder& folder, testhost::HostSettings settings = {})
        : module_(folder.path()),
          host_(Instance::withModulePath(std::move(settings), folder.path())),
          session_(host_, module_.entry()) {}

    testhost::Module& module() { return module_; }
    testhost::Host& host() { return host_; }
    testhost::Session& session() { return session_; }

  private:
    testhost::Module module_;
    testhost::Host host_;
    testhost::Session session_;
};

}  // namespace aatest
