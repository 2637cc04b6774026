// ABOUT: the effect's name, version and stage, with the build while Shift is
// held, and the notice under them (empty in English).
#include <cstdio>

#include "framework/base_filter.h"
#include "framework/dialog_texts.h"
#include "framework/effect_version.h"
#include "share/key_state.h"

namespace framework {

namespace {

constexpr const char* kEffectName = "Kelvabrin";
constexpr const char* kStageName = "Release";  // kVersionStage
static_assert(kVersionStage == PF_Stage_RELEASE);

}  // namespace

PF_Err BaseFilter::about(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
    if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    AEGP_SuiteHandler suites(in_data->pica_basicP);  // no basic suite: the long 516
    const char* notice = getAboutText(kAboutNotice, uiTextMode());

    // Formatted here within the host's buffer size, then handed over whole.
    char text[PF_MAX_RETURN_MSG];
    if (share::isShiftHeld()) {
        std::snprintf(text, sizeof text, "%s %d.%d.%d %s build:%d %s\r\r%s", kEffectName, kVersionMajor,
                      kVersionMinor, kVersionFix, kStageName, kVersionBuild, "", notice);
    } else {
        std::snprintf(text, sizeof text, "%s %d.%d.%d %s %s\r\r%s", kEffectName, kVersionMajor, kVersionMinor,
                      kVersionFix, kStageName, "", notice);
    }
    suites.ANSICallbacksSuite1()->sprintf(out_data->return_msg, "%s", text);
    return PF_Err_NONE;
}

}  // namespace framework
