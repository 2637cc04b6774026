// The language option of the host's command line (read once per process),
// the UI language rule and the render-engine test.
#include "host_queries.h"

#include <atomic>
#include <mutex>

#include "host_api.h"
#include "host_process.h"

namespace {

std::once_flag gScanOnce;
std::atomic<uint32_t> gLanguageCode{0};

constexpr int kJapaneseCodePage = 932;

}  // namespace

void parseHostCommandLine() {
    std::call_once(gScanOnce, [] { gLanguageCode.store(scanLanguageCode(share::hostCommandLine())); });
}

uint32_t hostLanguageCode() {
    return gLanguageCode.load();
}

UiLanguage uiLanguageFor(uint32_t languageCode, int multibyteCodePage) {
    if (languageCode == kLanguageCodeJapanese) return UiLanguage::japanese;
    if (languageCode == 0 && multibyteCodePage == kJapaneseCodePage) return UiLanguage::japanese;
    return UiLanguage::english;
}

UiLanguage getUiLanguage() {
    parseHostCommandLine();
    return uiLanguageFor(hostLanguageCode(), share::multibyteCodePage());
}

bool isRenderEngine(const PF_InData* in_data) {
    if (!in_data || in_data->appl_id != PF_ApplId_AfterEffects) return false;
    parseHostCommandLine();
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    PF_Boolean renderEngine = 0;
    // Only the flag counts; the call's own result is not looked at.
    suites.AppSuite6()->PF_IsRenderEngine(&renderEngine);
    return renderEngine != 0;
}
