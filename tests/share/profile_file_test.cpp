// INI file access through the Windows private-profile functions: integers
// and texts, missing files and keys, cut texts, removed keys, null paths,
// refused writes.
#include "share/profile_file.h"

#include <gtest/gtest.h>

#include <string>

#include "aa_test_files.h"

namespace {

using aatest::IniContents;
using aatest::readIniFile;
using aatest::TempDir;

// The buffer starts out full of '#', so a read that leaves it untouched or sets no terminator
// shows up as stray marks instead of passing for an empty text. The capacity counts the
// terminator.
std::string readText(const char* path, const char* key, const char* fallback, std::size_t capacity = 64) {
    std::string out(capacity, '#');
    share::readProfileString(path, "s", key, fallback, out.data(), capacity);
    // Going through c_str() ends the result at the first null; returning the buffer itself would
    // keep its full length and not compare equal to a short text.
    return std::string(out.c_str());
}

TEST(ProfileFile, WritesAndReadsIntegersAndTexts) {
    TempDir dir;
    const std::string ini = dir.file("m.ini");
    EXPECT_TRUE(share::writeProfileInt(ini.c_str(), "s", "n", -42));
    EXPECT_TRUE(share::writeProfileString(ini.c_str(), "s", "t", "12,5"));
    // The whole contents are compared, so a stray section or key would fail here as well.
    EXPECT_EQ(readIniFile(ini), (IniContents{{"s", {{"n", "-42"}, {"t", "12,5"}}}}));

    EXPECT_EQ(share::readProfileInt(ini.c_str(), "s", "n", 7), -42);
    EXPECT_EQ(share::readProfileInt(ini.c_str(), "s", "t", 7), 12);  // the system reads the leading digits
    EXPECT_EQ(share::readProfileInt(ini.c_str(), "s", "missing", 7), 7);
    // The key "n" exists in "s"; a lookup that ignored the section would answer -42.
    EXPECT_EQ(share::readProfileInt(ini.c_str(), "other", "n", 7), 7);
    EXPECT_EQ(readText(ini.c_str(), "t", "x"), "12,5");
    EXPECT_EQ(readText(ini.c_str(), "missing", "15.000000"), "15.000000");
    // Nothing has created none.ini, so a missing file has to give the fallback just as a missing
    // key does.
    EXPECT_EQ(readText(dir.file("none.ini").c_str(), "t", "fb"), "fb");
}

TEST(ProfileFile, TextsAreCutToTheBufferAndAlwaysTerminated) {
    TempDir dir;
    const std::string ini = dir.file("m.ini");
    share::writeProfileString(ini.c_str(), "s", "t", std::string(300, '7').c_str());
    // Of the 300 sevens, 127 fit a buffer of 128, because the last place goes to the terminator.
    EXPECT_EQ(readText(ini.c_str(), "t", "", 128), std::string(127, '7'));
    // A fallback is cut by the same rule: six characters into four places leave "abc".
    EXPECT_EQ(readText(ini.c_str(), "missing", "abcdef", 4), "abc");
    EXPECT_EQ(readText(ini.c_str(), "t", "", 1), "");
}

TEST(ProfileFile, AWriteTheSystemRefusesAnswersFalse) {
    TempDir dir;
    const std::string folder = dir.file("m.ini");  // a folder, not a file
    // The folder takes the path the writes need, so the system cannot create a file there. Without
    // it both writes would succeed, hence the assert.
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    EXPECT_FALSE(share::writeProfileInt(folder.c_str(), "s", "n", 1));
    EXPECT_FALSE(share::writeProfileString(folder.c_str(), "s", "t", "x"));
    RemoveDirectoryA(folder.c_str());
}

TEST(ProfileFile, DeletingAFileIsDoneWhenItIsGone) {
    TempDir dir;
    const std::string file = dir.file("m.ini");
    aatest::writeTextFile(file, "[s]\r\nn=1\r\n");
    EXPECT_TRUE(share::deleteProfileFile(file.c_str()));
    EXPECT_FALSE(aatest::fileExists(file));
    EXPECT_TRUE(share::deleteProfileFile(file.c_str()));  // never there
    EXPECT_FALSE(share::deleteProfileFile(nullptr));
    // Success means that no file is left under the name, so a folder in its place has to answer
    // false and survive the call.
    ASSERT_TRUE(CreateDirectoryA(file.c_str(), nullptr));  // a folder of that name stays
    EXPECT_FALSE(share::deleteProfileFile(file.c_str()));
    EXPECT_TRUE(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    RemoveDirectoryA(file.c_str());
}

TEST(ProfileFile, ANullTextRemovesTheKey) {
    TempDir dir;
    const std::string ini = dir.file("m.ini");
    share::writeProfileString(ini.c_str(), "s", "a", "1");
    share::writeProfileString(ini.c_str(), "s", "b", "2");
    // A null text is not an empty one: the key itself goes, and its neighbour "b" keeps its value.
    share::writeProfileString(ini.c_str(), "s", "a", nullptr);
    EXPECT_EQ(readIniFile(ini), (IniContents{{"s", {{"b", "2"}}}}));
}

TEST(ProfileFile, ANullPathReadsTheFallbackAndWritesNothing) {
    EXPECT_EQ(share::readProfileInt(nullptr, "s", "n", 9), 9);
    EXPECT_EQ(readText(nullptr, "n", "fallback"), "fallback");
    // With neither a path nor a fallback, the result is still a terminated, empty text.
    EXPECT_EQ(readText(nullptr, "n", nullptr), "");
    // Would land in the system's win.ini with a null path.
    EXPECT_FALSE(share::writeProfileInt(nullptr, "fw_params_probe", "n", 1));
    EXPECT_FALSE(share::writeProfileString(nullptr, "fw_params_probe", "t", "x"));
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    const IniContents winIni = readIniFile(std::string(windows) + "\\win.ini");
    // The section name is unusual on purpose: finding it in win.ini could hardly come from
    // anything but the two writes above.
    EXPECT_EQ(winIni.count("fw_params_probe"), 0u);
}

}  // namespace
