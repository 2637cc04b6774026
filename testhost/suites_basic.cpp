// The basic suite and the small suites: "PF Handle Suite" 2, "PF Param Utils
// Suite" 2, "PF AE App Suite" 6 and "PF ANSI Suite" 1.
#include <algorithm>
#include <cstring>
#include <string>

#include "host_impl.h"

namespace testhost {
namespace {

// The callback gets no effect reference, so the host can only come from Host::active().
PF_Err resizeHandle(A_u_longlong size, PF_Handle* h) {
    Host* host = Host::active();
    return host ? host->handles().resize(size, h) : PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err updateParamUi(PF_ProgPtr ref, A_long index, const PF_ParamDef* def) {
    Host* host = Host::fromEffectRef(ref);
    if (!host || !def) return PF_Err_BAD_CALLBACK_PARAM;
    return host->params().updateUi(index, *def);
}

PF_Err appGetBgColor(PF_Pixel* bg) {
    Host* host = Host::active();
    if (!host || !bg) return PF_Err_BAD_CALLBACK_PARAM;
    *bg = host->settings().bgColor;
    return PF_Err_NONE;
}

// size counts the whole buffer including the terminator. A longer text is cut without an error:
// "en_US" with size 3 gives "en", and size 1 gives an empty string. Sizes of 0 or less are
// rejected first, as size - 1 would turn into a huge size_t.
PF_Err appGetLanguage(A_char* language, A_long size) {
    Host* host = Host::active();
    if (!host || !language || size <= 0) return PF_Err_BAD_CALLBACK_PARAM;
    const std::string& text = host->settings().language;
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(language, text.data(), n);
    language[n] = '\0';
    return PF_Err_NONE;
}

PF_Err isRenderEngine(PF_Boolean* renderEngine) {
    Host* host = Host::active();
    if (!host || !renderEngine) return PF_Err_BAD_CALLBACK_PARAM;
    *renderEngine = host->settings().renderEngine ? 1 : 0;
    return PF_Err_NONE;
}

// The table pointer has lost its type, so name and version together tell the caller which struct
// to cast it to.
struct SuiteEntry {
    const char* name;
    A_long version;
    const void* table;
};

// name must not be null, since strcmp reads it. Both name and version have to match exactly; there
// is no fallback to another version.
const void* findSuite(const char* name, A_long version) {
    static const SuiteEntry kSuites[] = {
        {kPFWorldSuite, kPFWorldSuiteVersion1, &gWorldSuite1},
        {kPFWorldSuite, kPFWorldSuiteVersion2, &gWorldSuite2},
        {kPFWorldTransformSuite, kPFWorldTransformSuiteVersion1, &gWorldTransformSuite1},
        {kPFHandleSuite, kPFHandleSuiteVersion2, &gHandleSuite2},
        {kPFParamUtilsSuite, kPFParamUtilsSuiteVersion2, &gParamUtilsSuite2},
        {kPFAppSuite, kPFAppSuiteVersion6, &gAppSuite6},
        {kPFANSISuite, kPFANSISuiteVersion1, &gAnsiSuite1},
    };
    for (const auto& s : kSuites) {
        if (version == s.version && std::strcmp(name, s.name) == 0) return s.table;
    }
    return nullptr;
}

SPErr acquireSuite(const char* name, A_long version, const void** suite) {
    // Cleared before any check, so that each failure path leaves the caller with a null pointer.
    if (suite) *suite = nullptr;
    Host* host = Host::active();
    if (!host || !name || !suite) return kSPSuiteNotFoundError;
    const void* table = findSuite(name, version);
    // A suite listed in missingSuites is refused although the table has it. Unknown suites take
    // the same path, so both count as refusals; calls stopped by the argument check above are not
    // counted.
    if (!table || host->settings().missingSuites.count({name, version})) {
        host->suites().refused(name, version);
        return kSPSuiteNotFoundError;
    }
    *suite = table;
    host->suites().acquired(name, version);
    return kSPNoError;
}

SPErr releaseSuite(const char* name, A_long version) {
    Host* host = Host::active();
    if (!host || !name) return kSPSuiteNotFoundError;
    // Recorded before the lookup, so releasing an unknown suite also shows up in the ledger. The
    // return code depends only on whether the table has the suite; a surplus release of a known
    // one still returns kSPNoError.
    host->suites().released(name, version);
    return findSuite(name, version) ? kSPNoError : kSPSuiteNotFoundError;
}

}  // namespace

// These tables are filled by position, so the functions must stay in the order of the struct's
// members.
SPBasicSuite gBasicSuite = {acquireSuite, releaseSuite};

const PF_HandleSuite2 gHandleSuite2 = {hostNewHandle,     hostLockHandle,    hostUnlockHandle,
                                       hostDisposeHandle, hostGetHandleSize, resizeHandle};
const PF_ParamUtilsSuite2 gParamUtilsSuite2 = {updateParamUi};
const PF_AppSuite6 gAppSuite6 = {appGetBgColor, appGetLanguage, isRenderEngine};
const PF_ANSICallbacksSuite1 gAnsiSuite1 = {ansiSprintf, ansiStrcpy};

}  // namespace testhost
