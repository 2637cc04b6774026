// The language rule: the "-L" code first, the code page only without one.
#include <gtest/gtest.h>

#include "host_api.h"
#include "share/host_queries.h"

namespace {

TEST(UiLanguage, CodeBeforeCodePage) {
    EXPECT_EQ(uiLanguageFor(kLanguageCodeJapanese, 1252), UiLanguage::japanese);
    EXPECT_EQ(uiLanguageFor(kLanguageCodeJapanese, 932), UiLanguage::japanese);
    EXPECT_EQ(uiLanguageFor(0x454E, 932), UiLanguage::english);    // "EN"
    EXPECT_EQ(uiLanguageFor(0x4A504E, 932), UiLanguage::english);  // "JPN" is not "JP"
    EXPECT_EQ(uiLanguageFor(0, 932), UiLanguage::japanese);
    EXPECT_EQ(uiLanguageFor(0, 1252), UiLanguage::english);
    EXPECT_EQ(uiLanguageFor(0, 0), UiLanguage::english);
}

TEST(UiLanguage, RenderEngineOnlyInAfterEffects) {
    // Any other host is answered without a suite: no basic suite is needed.
    PF_InData in{};
    in.appl_id = PF_ApplId_PremierePro;
    EXPECT_FALSE(isRenderEngine(&in));
    EXPECT_FALSE(isRenderEngine(nullptr));
    in.appl_id = PF_ApplId_AfterEffects;
    EXPECT_THROW(isRenderEngine(&in), A_long);
}

}  // namespace
