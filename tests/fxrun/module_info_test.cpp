// --info and --about listings of a small in-process effect.
#include "module_info.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fake_effect.h"
#include "fxrun_error.h"
#include "host.h"

namespace fxrun {
namespace {

// Runs the writer on a temporary file and returns what it wrote as a string, so functions that
// print to a FILE can be compared with text.
std::string captured(const std::function<void(std::FILE*)>& write) {
    std::FILE* f = std::tmpfile();
    write(f);
    // A stream needs a flush or a seek between writing and reading, and the rewind puts reading at
    // the first byte.
    std::fflush(f);
    std::rewind(f);
    std::string s;
    // c is an int so that EOF stays distinct from a byte of value 255.
    for (int c; (c = std::fgetc(f)) != EOF;)
        s += char(c);
    std::fclose(f);
    return s;
}

// In 0x00084601 the bits from 19 up give 1, bits 11 to 14 give 8, bits 9 and 10 give 3 for
// release, and the low bits give build 1. A CR LF pair counts as one newline, a lone CR as one
// each.
TEST(ModuleInfo, VersionWordsAndReturnMessages) {
    EXPECT_EQ(versionText(0x00084601), "1.0.8 release build 1");
    EXPECT_EQ(versionText(PF_VERSION(2, 1, 3, PF_Stage_BETA, 7)), "2.1.3 beta build 7");
    EXPECT_EQ(withNewlines("a\r\rb\r\nc"), "a\n\nb\nc");
}

TEST(ModuleInfo, InfoListsTheSetupAndEveryParameter) {
    fxrun_test::resetFakeEffect();
    testhost::Host host;
    testhost::Session session(host, fxrun_test::fakeEffect);
    const std::string text = captured([&](std::FILE* f) { runInfo("fake.aex", {}, session, f); });

    EXPECT_NE(text.find("module:         fake.aex\n"), std::string::npos) << text;
    EXPECT_NE(text.find("PiPL:"), std::string::npos) << text;  // none: said so, and the listing goes on
    EXPECT_NE(text.find("version 2.1.3 beta build 7 (0x00109C07)"), std::string::npos) << text;
    EXPECT_NE(text.find("parameters:     4 (input layer included)"), std::string::npos) << text;
    EXPECT_NE(text.find("slider        \"gain\""), std::string::npos) << text;
    EXPECT_NE(text.find("valid 0..200, slider 0..200, default 100\n"), std::string::npos) << text;
    EXPECT_NE(text.find("popup         \"mode\""), std::string::npos) << text;
    EXPECT_NE(text.find("items copy|keep, default 1"), std::string::npos) << text;
    EXPECT_EQ(text.find(" \n"), std::string::npos) << "trailing blanks:\n" << text;
    // The listing needs no sequence, and global setdown is already sent when runInfo returns,
    // while the session is still alive.
    EXPECT_EQ(fxrun_test::fakeLog().commands,
              (std::vector<PF_Cmd>{PF_Cmd_GLOBAL_SETUP, PF_Cmd_PARAMS_SETUP, PF_Cmd_GLOBAL_SETDOWN}));
}

// The effect's message has no line end of its own, so the final newline comes from runAbout.
TEST(ModuleInfo, AboutShowsCarriageReturnsAsNewlines) {
    testhost::Host host;
    testhost::Session session(host, fxrun_test::fakeEffect);
    EXPECT_EQ(captured([&](std::FILE* f) { runAbout(session, f); }), "fake 2.1.3\n\nnotice\n");
}

}  // namespace
}  // namespace fxrun
