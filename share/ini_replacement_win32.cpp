// IniReplacement on the Windows file and profile functions.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "share/ini_replacement.h"
#include "share/profile_file.h"

namespace share {

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/' || c == ':';
}

// The folder part of path (up to and with its last separator); empty when
// path has none or is too long for the system's path functions.
std::string folderOf(const char* path) {
    const std::size_t length = strnlen(path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    std::size_t nameStart = length;
    while (nameStart > 0 && !isSeparator(path[nameStart - 1]))
        --nameStart;
    if (nameStart == 0 || nameStart == length) return {};
    return std::string(path, nameStart);
}

// A new, empty file of its own name in folder; empty when none can be made.
std::string newScratchFile(const std::string& folder) {
    char path[MAX_PATH] = {};
    if (!GetTempFileNameA(folder.c_str(), "ini", 0, path)) return {};
    return path;
}

void removeFile(const std::string& path) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);  // a copied attribute must not keep it
    DeleteFileA(path.c_str());
}

// Section and key names compare as the profile functions compare them.
bool sameName(const std::string& a, const char* b) {
    return lstrcmpiA(a.c_str(), b) == 0;
}

}  // namespace

IniReplacement::IniReplacement(const char* iniPath) {
    failed_ = true;
    if (!iniPath) return;
    const std::string folder = folderOf(iniPath);
    if (folder.empty()) return;
    target_ = iniPath;

    // Only a file that is not there yet, or a plain writable file, is
    // replaced; a folder or a read-only file of that name is left alone.
    const DWORD attributes = GetFileAttributesA(iniPath);
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND) return;
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) return;

    std::string scratch = newScratchFile(folder);
    if (scratch.empty()) return;
    if (exists && !CopyFileA(iniPath, scratch.c_str(), FALSE)) {
        removeFile(scratch);
        return;
    }
    scratch_ = std::move(scratch);
    failed_ = false;
}

IniReplacement::~IniReplacement() {
    if (!scratch_.empty()) removeFile(scratch_);
}

bool IniReplacement::writeString(const char* section, const char* key, const char* text) {
    if (scratch_.empty() || attempted_ || !section || !key || !text) {
        failed_ = true;
        return false;
    }
    if (!writeProfileString(scratch_.c_str(), section, key, text)) {
        failed_ = true;
        return false;
    }
    // The last text of a key is the one to find on disk.
    for (Entry& e : written_) {
        if (sameName(e.section, section) && sameName(e.key, key)) {
            e.text = text;
            return true;
        }
    }
    written_.push_back({section, key, text});
    return true;
}

bool IniReplacement::writeInt(const char* section, const char* key, int value) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    return writeString(section, key, text);
}

bool IniReplacement::holdsEveryEntry(const char* path) const {
    std::vector<char> buffer;
    for (const Entry& e : written_) {
        // Room for one character more than the text, so a longer value shows.
        buffer.assign(e.text.size() + 2, '\0');
        const char* absent = e.text.empty() ? "-" : "";
        GetPrivateProfileStringA(e.section.c_str(), e.key.c_str(), absent, buffer.data(),
                                 static_cast<DWORD>(buffer.size()), path);
        if (e.text != buffer.data()) return false;
    }
    return true;
}

bool IniReplacement::commit() {
    if (attempted_) return committed_;
    attempted_ = true;
    if (failed_ || scratch_.empty()) return false;

    // What the disk holds, read back with the profile reader itself.
    if (!holdsEveryEntry(scratch_.c_str())) return false;

    if (!MoveFileExA(scratch_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return false;
    }
    scratch_.clear();
    committed_ = true;
    return true;
}

}  // namespace share
