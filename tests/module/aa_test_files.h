// Temporary folders and INI files for the module tests (Windows, under Wine).
#pragma once

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace aatest {

// A Unix path as Wine's Z: drive shows it.
inline std::string toWindowsPath(std::string path) {
    // Only a leading slash brings in the drive: "/tmp/a.ini" becomes "Z:\tmp\a.ini", while "C:/x"
    // becomes "C:\x" and a relative path stays relative.
    if (!path.empty() && path.front() == '/') path = "Z:" + path;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

// A fresh folder under the system's temporary folder, removed with its files.
class TempDir {
  public:
    TempDir() {
        char base[MAX_PATH];
        GetTempPathA(sizeof base, base);
        // One counter serves every TempDir in the process and is raised atomically, so folders
        // made on two threads get different names. The process id in the name keeps parallel test
        // processes apart.
        static LONG counter = 0;
        for (int attempt = 0; attempt < 1000; ++attempt) {
            std::ostringstream name;
            name << base << "aa_test_" << GetCurrentProcessId() << "_" << InterlockedIncrement(&counter);
            // Creation fails when the name already exists, so success means the folder is new. If
            // all 1000 attempts fail, path_ stays empty and the destructor removes nothing.
            if (CreateDirectoryA(name.str().c_str(), nullptr)) {
                path_ = name.str();
                return;
            }
        }
    }
    ~TempDir() { removeTree(path_); }
    // Each object owns its folder; a copy would delete the files while the first object still uses
    // them.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "\\" + name; }

  private:
    static void removeTree(const std::string& dir) {
        // An empty path would turn the search below into "\*", the root of the current drive, and
        // delete from there.
        if (dir.empty()) return;
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = found.cFileName;
                // Following "." or ".." would recurse without end or climb out of the folder. The
                // continue still passes through FindNextFileA in the loop condition.
                if (name == "." || name == "..") continue;
                const std::string full = dir + "\\" + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    removeTree(full);
                } else {
                    DeleteFileA(full.c_str());
                }
            } while (FindNextFileA(h, &found));
            // The search is closed first, since an open handle can keep the folder from going.
            // RemoveDirectoryA takes only an empty folder, hence the contents go before it.
            FindClose(h);
        }
        RemoveDirectoryA(dir.c_str());
    }

    std::string path_;
};

inline void writeTextFile(const std::string& path, const std::string& text) {
    // Binary mode keeps line ends as given. The temporary stream closes at the end of the
    // statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << text;
}

inline bool fileExists(const std::string& path) {
    // Also true for a folder.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The bytes of a file (empty when it cannot be read).
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names of the entries of a folder, sorted.
inline std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(h, &found));
    FindClose(h);
    // The search order depends on the file system; sorting lets a test compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// section -> key -> value text, as the file holds them.
using IniContents = std::map<std::string, std::map<std::string, std::string>>;

inline IniContents readIniFile(const std::string& path) {
    IniContents contents;
    std::ifstream in(path, std::ios::binary);
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            // Indexing creates the entry, so a section without keys still appears, with an empty
            // map.
            contents[section];
            continue;
        }
        // The first equals sign splits the line: "a=b=c" gives key "a" and value "b=c". Spaces are
        // kept, a line without the sign is skipped, and a repeated key keeps its last value.
        const auto eq = line.find('=');
        if (eq != std::string::npos) contents[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
    return contents;
}

}  // namespace aatest
