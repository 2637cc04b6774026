// ABOUT: the effect's name, version and notice, with the build while Shift is held.
#include <cstdio>

#include "handlers.h"
#include "messages.h"
#include "share/key_state.h"
#include "version.h"

PF_Err handleAbout(PF_InData* in_data, PF_OutData* out_data) {
    if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    const char* name = getText(0);
    const char* notice = getText(1);

    // Formatted here within the host's buffer size, then handed over whole.
    char text[PF_MAX_RETURN_MSG];
    using namespace aa_version;
    if (share::isShiftHeld()) {
        std::snprintf(text, sizeof text, "%s %d.%d.%d %s (build:%d) %s\r\r%s", name, kMajor, kMinor, kFix,
                      kStageName, kBuild, "", notice);
    } else {
        std::snprintf(text, sizeof text, "%s %d.%d.%d %s\r\r%s", name, kMajor, kMinor, kFix, "", notice);
    }
    suites.ANSICallbacksSuite1()->sprintf(out_data->return_msg, "%s", text);
    return PF_Err_NONE;
}
