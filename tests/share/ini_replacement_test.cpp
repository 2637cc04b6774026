// Whole-file INI replacement: keys replaced with the rest of the file kept,
// and every failure leaving the earlier file byte for byte and no scratch
// file behind.
#include "share/ini_replacement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aa_test_files.h"

namespace {

using aatest::filesIn;
using aatest::IniContents;
using aatest::readFile;
using aatest::readIniFile;
using aatest::TempDir;
using aatest::writeTextFile;

const char kEarlier[] = "; kept by hand\r\n[defaults]\r\nSoftness=40\r\nOther=x\r\n[mine]\r\nk=1\r\n";

TEST(IniReplacement, ReplacesTheKeysAndKeepsTheRestOfTheFile) {
    TempDir dir;
    const std::string ini = dir.file("m.ini");
    writeTextFile(ini, kEarlier);
    {
        share::IniReplacement r(ini.c_str());
        EXPECT_TRUE(r.writeInt("defaults", "Softness", 70));
        EXPECT_TRUE(r.writeString("ui", "Group", "0"));
        EXPECT_TRUE(r.writeInt("ui", "group", -3));  // the same key again: the last value counts
        EXPECT_EQ(readFile(ini), kEarlier);          // nothing changes before the commit
        EXPECT_TRUE(r.commit());
        EXPECT_TRUE(r.commit());  // answers as the first call did
        EXPECT_FALSE(r.writeInt("ui", "late", 1));
    }
    EXPECT_EQ(readIniFile(ini), (IniContents{{"defaults", {{"Softness", "70"}, {"Other", "x"}}},
                                             {"mine", {{"k", "1"}}},
                                             {"ui", {{"Group", "-3"}}}}));
    EXPECT_NE(readFile(ini).find("; kept by hand"), std::string::npos);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"m.ini"});

    // No earlier file: one is made.
    const std::string fresh = dir.file("fresh.ini");
    share::IniReplacement r(fresh.c_str());
    EXPECT_TRUE(r.writeInt("s", "n", 5));
    EXPECT_TRUE(r.commit());
    EXPECT_EQ(readIniFile(fresh), (IniContents{{"s", {{"n", "5"}}}}));
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"fresh.ini", "m.ini"}));
}

TEST(IniReplacement, AFileThatCannotBeReplacedIsLeftAsItWas) {
    const struct {
        const char* what;
        void (*prepare)(const TempDir& dir, const std::string& ini);
        const char* iniName;
    } cases[] = {
        {"a folder of the file's name",
         [](const TempDir&, const std::string& ini) { CreateDirectoryA(ini.c_str(), nullptr); }, "m.ini"},
        {"a read-only file",
         [](const TempDir&, const std::string& ini) {
             writeTextFile(ini, kEarlier);
             SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY);
         },
         "m.ini"},
        {"a folder that is not there", [](const TempDir&, const std::string&) {}, "missing\\m.ini"},
        {"a bare file name", [](const TempDir&, const std::string&) {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string ini = c.iniName ? dir.file(c.iniName) : "m.ini";
        c.prepare(dir, ini);
        const std::vector<std::string> before = filesIn(dir.path());
        const std::string bytes = readFile(ini);
        {
            share::IniReplacement r(ini.c_str());
            EXPECT_FALSE(r.writeInt("defaults", "Softness", 70));
            EXPECT_FALSE(r.commit());
        }
        EXPECT_EQ(filesIn(dir.path()), before);
        EXPECT_EQ(readFile(ini), bytes);
        SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    share::IniReplacement none(nullptr);
    EXPECT_FALSE(none.commit());
}

// The scratch file beside the INI (the only other file in the folder).
std::string scratchIn(const TempDir& dir) {
    for (const std::string& name : filesIn(dir.path())) {
        if (name != "m.ini") return dir.file(name);
    }
    return {};
}

// Replaces a file's bytes and gives it back its last-write time, so that
// nothing but its contents tells that it changed.
void rewriteKeepingTime(const std::string& path, const std::string& text) {
    ASSERT_FALSE(path.empty());
    FILETIME written{};
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    GetFileTime(h, nullptr, nullptr, &written);
    CloseHandle(h);
    writeTextFile(path, text);
    h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    SetFileTime(h, nullptr, nullptr, &written);
    CloseHandle(h);
}

TEST(IniReplacement, AnUnfinishedReplacementChangesNothing) {
    // The first two as a full disk would leave the copy: the writer reported
    // success, the disk lost the keys, and the file's time does not show it.
    const struct {
        const char* what;
        void (*after)(const TempDir& dir, share::IniReplacement& r);
        bool commit;
    } cases[] = {
        {"every key lost",
         [](const TempDir& dir, share::IniReplacement&) { rewriteKeepingTime(scratchIn(dir), ""); }, true},
        {"the new key lost",
         [](const TempDir& dir, share::IniReplacement&) {
             rewriteKeepingTime(scratchIn(dir), "; kept by hand\r\n[defaults]\r\nSoftness=40\r\n");
         },
         true},
        {"a failed write",
         [](const TempDir&, share::IniReplacement& r) {
             EXPECT_FALSE(r.writeString("defaults", "Bias", nullptr));
             EXPECT_TRUE(r.writeInt("defaults", "Bias", 1));
         },
         true},
        {"no commit", [](const TempDir&, share::IniReplacement&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string ini = dir.file("m.ini");
        writeTextFile(ini, kEarlier);
        {
            share::IniReplacement r(ini.c_str());
            ASSERT_TRUE(r.writeInt("defaults", "Softness", 70));
            ASSERT_FALSE(scratchIn(dir).empty());
            c.after(dir, r);
            if (c.commit) EXPECT_FALSE(r.commit());
        }
        EXPECT_EQ(readFile(ini), kEarlier);
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"m.ini"});
    }
}

}  // namespace
