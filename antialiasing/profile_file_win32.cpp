// Private-profile access through the Windows INI functions.
#include <windows.h>

#include <cstdio>

#include "profile_file.h"

int readProfileInt(const char* path, const char* section, const char* key, int fallback) {
    // The API returns an unsigned value; the cast brings a fallback of -1 back as -1.
    return static_cast<int>(GetPrivateProfileIntA(section, key, fallback, path));
}

void writeProfileInt(const char* path, const char* section, const char* key, int value) {
    char text[32];
    // The longest int, -2147483648, needs 12 bytes with its terminator.
    std::snprintf(text, sizeof text, "%d", value);
    WritePrivateProfileStringA(section, key, text, path);
}
