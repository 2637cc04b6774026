// Private-profile access through the Windows INI functions.
#include <windows.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "share/profile_file.h"

namespace share {

int readProfileInt(const char* path, const char* section, const char* key, int fallback) {
    if (!path) return fallback;
    // The system returns an unsigned number; the cast brings negatives back, so a stored -5,
    // returned as 4294967291, becomes -5 again.
    return static_cast<int>(GetPrivateProfileIntA(section, key, fallback, path));
}

bool writeProfileInt(const char* path, const char* section, const char* key, int value) {
    // The longest text is -2147483648, 11 characters and a terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    return writeProfileString(path, section, key, text);
}

void readProfileString(const char* path, const char* section, const char* key, const char* fallback,
                       char* out, std::size_t capacity) {
    if (!out || capacity == 0) return;
    out[0] = '\0';
    if (!fallback) fallback = "";
    if (!path) {
        std::strncpy(out, fallback, capacity - 1);
        // strncpy writes no terminator when fallback fills capacity - 1 bytes: with capacity 4,
        // "abcdef" becomes a proper "abc" only through this line.
        out[capacity - 1] = '\0';
        return;
    }
    // Clamped because a bare cast would wrap: 4294967296 bytes would become 0.
    const DWORD size = capacity > UINT_MAX ? UINT_MAX : static_cast<DWORD>(capacity);
    GetPrivateProfileStringA(section, key, fallback, out, size, path);
    out[capacity - 1] = '\0';
}

bool writeProfileString(const char* path, const char* section, const char* key, const char* text) {
    if (!path) return false;
    return WritePrivateProfileStringA(section, key, text, path) != FALSE;
}

bool deleteProfileFile(const char* path) {
    if (!path) return false;
    if (DeleteFileA(path)) return true;
    // Read at once, before another system call can change it; a missing folder counts as gone too.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace share
