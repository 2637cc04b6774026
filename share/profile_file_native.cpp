// Native builds have no private-profile files: every read gives its
// fallback, every write does nothing and says so.
#include <cstring>

#include "share/profile_file.h"

namespace share {

int readProfileInt(const char*, const char*, const char*, int fallback) {
    return fallback;
}

bool writeProfileInt(const char*, const char*, const char*, int) {
    return false;
}

void readProfileString(const char*, const char*, const char*, const char* fallback, char* out,
                       std::size_t capacity) {
    if (!out || capacity == 0) return;
    std::strncpy(out, fallback ? fallback : "", capacity - 1);
    out[capacity - 1] = '\0';
}

bool writeProfileString(const char*, const char*, const char*, const char*) {
    return false;
}

bool deleteProfileFile(const char*) {
    return false;
}

}  // namespace share
