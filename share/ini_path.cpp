// The INI path rule and the old-host rule.
#include "share/ini_path.h"

#include <cstring>

namespace share {

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/' || c == ':';
}

bool equalsIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char ca = (*a >= 'A' && *a <= 'Z') ? char(*a - 'A' + 'a') : *a;
        char cb = (*b >= 'A' && *b <= 'Z') ? char(*b - 'A' + 'a') : *b;
        if (ca != cb) return false;
    }
    return *a == *b;
}

}  // namespace

bool isOldHost(const PF_InData* inData) {
    if (!inData || inData->appl_id != PF_ApplId_AfterEffects) return false;
    const A_short major = inData->version.major;
    const A_short minor = inData->version.minor;
    return major < 12 || (major == 12 && minor <= 11);
}

bool iniPathForModule(const char* modulePath, char* out, std::size_t cap) {
    if (!out || cap == 0) return false;
    out[0] = '\0';
    if (!modulePath) return false;
    const std::size_t length = strnlen(modulePath, kModulePathMax);
    if (length == 0 || length == kModulePathMax) return false;

    // The file name starts after the last separator; a bare name would send
    // the private-profile functions to the Windows folder.
    std::size_t nameStart = length;
    while (nameStart > 0 && !isSeparator(modulePath[nameStart - 1]))
        --nameStart;
    if (nameStart == 0 || nameStart == length) return false;

    // Only a '.' inside the file name starts the extension.
    std::size_t stemLength = length;
    for (std::size_t i = length; i > nameStart; --i) {
        if (modulePath[i - 1] == '.') {
            stemLength = i - 1;
            break;
        }
    }
    static constexpr char kExtension[] = ".ini";
    const std::size_t total = stemLength + sizeof kExtension;  // terminator included
    if (total > cap) return false;
    std::memcpy(out, modulePath, stemLength);
    std::memcpy(out + stemLength, kExtension, sizeof kExtension);
    if (equalsIgnoringCase(out, modulePath)) {  // a module named *.ini
        out[0] = '\0';
        return false;
    }
    return true;
}

bool iniPathFromHost(const PF_InData* inData, PF_PlatDataID kind, char (&out)[kModulePathMax]) {
    out[0] = '\0';
    if (!inData || !inData->utils || !inData->utils->get_platform_data) return false;
    char modulePath[kModulePathMax] = {};
    if (inData->utils->get_platform_data(inData->effect_ref, kind, modulePath) != PF_Err_NONE) return false;
    return iniPathForModule(modulePath, out, sizeof out);
}

}  // namespace share
