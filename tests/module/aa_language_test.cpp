// The UI language of one process: its command line (this test's own, read
// once) and its multibyte code page. Each CTest entry runs this with other
// arguments and says what it expects:
//   --expect=japanese|english  --codepage=N  [-L CODE]
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "messages.h"
#include "platform_state.h"
#include "share/host_queries.h"

namespace {

bool gExpectJapanese = false;
int gCodePage = 0;

const char* const kJapaneseGroupText =
    "\x83\x4a\x83\x89\x81\x5b\x83\x4c\x81\x5b\x8a\xd6\x98\x41\x82\xcc\x83\x70\x83\x89\x83\x81\x81\x5b\x83\x5e"
    "\x82\xf0\x8a\x4b\x91\x77\x89\xbb\x82\xb7\x82\xe9";

TEST(Language, FollowsTheCommandLineAndTheCodePage) {
    testhost::setMultibyteCodePage(gCodePage);
    EXPECT_EQ(getUiLanguage(), gExpectJapanese ? UiLanguage::japanese : UiLanguage::english);
    EXPECT_STREQ(getText(13), gExpectJapanese ? kJapaneseGroupText : "Group color key parameters");
    EXPECT_STREQ(getText(12), gExpectJapanese
                                  ? "\x90\xdd\x92\xe8\x20\x81\x69\x8e\x9f\x89\xf1\x8b\x4e\x93\xae\x82"
                                    "\xa9\x82\xe7\x97\x4c\x8c\xf8\x82\xc9\x82\xc8\x82\xe8\x82\xdc\x82"
                                    "\xb7\x81\x6a"
                                  : "Settings (Valid from next start-up)");
    // Texts with one version, and unknown rows, are the same in both.
    EXPECT_STREQ(getText(2), "color threshold");
    EXPECT_STREQ(getText(0), "anti-aliasing");
    EXPECT_STREQ(getText(5), "");
    EXPECT_STREQ(getText(99), "-");
    EXPECT_STREQ(getText(-1), "-");
}

// Puts another line into the buffer GetCommandLineA returns for as long as
// it lives, so that a second scan of the command line would find it.
class SwappedCommandLine {
  public:
    explicit SwappedCommandLine(const std::string& line) : buffer_(GetCommandLineA()), saved_(buffer_) {
        const std::size_t n = std::min(line.size(), saved_.size());
        std::memcpy(buffer_, line.data(), n);
        buffer_[n] = '\0';
    }
    ~SwappedCommandLine() { std::memcpy(buffer_, saved_.c_str(), saved_.size() + 1); }
    SwappedCommandLine(const SwappedCommandLine&) = delete;
    SwappedCommandLine& operator=(const SwappedCommandLine&) = delete;

  private:
    char* buffer_;
    std::string saved_;
};

TEST(Language, TheCommandLineIsReadOnce) {
    parseHostCommandLine();
    const uint32_t code = hostLanguageCode();
    const UiLanguage language = getUiLanguage();
    SwappedCommandLine swapped("x -L ZZ");
    ASSERT_EQ(scanLanguageCode(GetCommandLineA()), 0x5A5Au);  // a scan now would find "ZZ"
    parseHostCommandLine();
    EXPECT_EQ(hostLanguageCode(), code);
    EXPECT_EQ(getUiLanguage(), language);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--expect=japanese") gExpectJapanese = true;
        if (arg.rfind("--codepage=", 0) == 0) gCodePage = std::stoi(arg.substr(11));
    }
    return RUN_ALL_TESTS();
}
