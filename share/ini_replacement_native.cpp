// Native builds have no INI files: a replacement is never made, every write
// and the commit fail.
#include "share/ini_replacement.h"

namespace share {

IniReplacement::IniReplacement(const char*) {
    failed_ = true;
}

IniReplacement::~IniReplacement() = default;

bool IniReplacement::writeString(const char*, const char*, const char*) {
    return false;
}

bool IniReplacement::writeInt(const char*, const char*, int) {
    return false;
}

bool IniReplacement::holdsEveryEntry(const char*) const {
    return false;
}

bool IniReplacement::commit() {
    attempted_ = true;
    return false;
}

}  // namespace share
