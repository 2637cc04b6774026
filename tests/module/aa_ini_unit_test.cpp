// Defaults INI of the anti-aliasing module, called directly: the key table,
// the old-host rule applied to it and every way the module path can fail.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "aa_test_files.h"
#include "anti_alias.h"
#include "defaults_ini.h"
#include "host_api.h"

namespace {

using aatest::IniContents;
using aatest::readIniFile;
using aatest::TempDir;

// A host whose get_platform_data reports a settable module path.
struct PathHost {
    // These statics are shared by every PathHost, because the callback is a plain function that
    // gets no PathHost to look in. The host built last sets the path for all of them, so two hosts
    // in one test must either name the same file or be used before the next is built.
    static inline std::string path;
    static inline PF_Err error = PF_Err_NONE;
    static inline bool unterminated = false;

    static PF_Err platformData(PF_ProgPtr, PF_PlatDataID which, void* data) {
        if (which != PF_PlatData_RES_FILE_PATH) return PF_Err_BAD_CALLBACK_PARAM;
        // The error leaves before anything is written, so the caller's buffer keeps what it held.
        if (error) return error;
        char* out = static_cast<char*>(data);
        if (unterminated) {
            // Fills all kModulePathMax bytes and leaves no terminator. Both branches write that
            // many bytes, since strncpy pads with zeros, so the buffer must hold at least
            // kModulePathMax.
            std::memset(out, 'a', share::kModulePathMax);
        } else {
            std::strncpy(out, path.c_str(), share::kModulePathMax - 1);
            // strncpy adds no terminator when the path has kModulePathMax - 1 characters or more;
            // this byte ends the cut string.
            out[share::kModulePathMax - 1] = '\0';
        }
        return PF_Err_NONE;
    }

    // The default version 13.28 counts as a new host. Each construction also resets the two
    // failure switches, so a case set by an earlier test does not carry over.
    PathHost(const std::string& modulePath, A_long applId = PF_ApplId_AfterEffects, A_short major = 13,
             A_short minor = 28) {
        path = modulePath;
        error = PF_Err_NONE;
        unterminated = false;
        utils.get_platform_data = &platformData;
        // Points into this same object, so a PathHost must not be copied: the copy's in.utils
        // would still lead to the first one.
        in.utils = &utils;
        in.appl_id = applId;
        in.version = {major, minor};
    }

    PF_UtilCallbacks utils{};
    PF_InData in{};
};

const AntiAliasSettings kSample = {20, 80, 5, 1, 1, 2, 3, 40, 1, 0};

TEST(DefaultsIni, SavesEveryKeyInOrderAndLoadsThemBack) {
    TempDir dir;
    PathHost host(dir.file("antialiasing.aex"));
    EXPECT_TRUE(kSample.saveToIni(&host.in));

    const IniContents expected = {
        {"defaults",
         {{"ColorThreshold", "20"},
          {"Softness", "80"},
          {"Bias", "5"},
          {"ColorkeyEnable", "1"},
          {"KeycolorR", "1"},
          {"KeycolorG", "2"},
          {"KeycolorB", "3"},
          {"ColorkeyThreshold", "40"},
          {"ColorkeyInvert", "1"}}},
        {"ui", {{"ColorkeyGroup", "0"}}},
    };
    // The INI takes the module's folder and base name: antialiasing.aex gives antialiasing.ini.
    EXPECT_EQ(readIniFile(dir.file("antialiasing.ini")), expected);

    // Starting from the built-in values makes a key that is not loaded show up wherever the sample
    // differs from them.
    AntiAliasSettings loaded = AntiAliasSettings::builtIn();
    loaded.loadFromIni(&host.in);
    EXPECT_EQ(loaded, kSample);
}

TEST(DefaultsIni, MissingKeysKeepTheirValues) {
    TempDir dir;
    PathHost host(dir.file("antialiasing.aex"));
    AntiAliasSettings s = AntiAliasSettings::builtIn();
    s.loadFromIni(&host.in);  // no file at all
    EXPECT_EQ(s, AntiAliasSettings::builtIn());

    aatest::writeTextFile(dir.file("antialiasing.ini"), "[ui]\r\nColorkeyGroup=0\r\n");
    // s still equals the built-in values after the first load, so the one key in the file is the
    // only change allowed.
    s.loadFromIni(&host.in);
    AntiAliasSettings expected = AntiAliasSettings::builtIn();
    expected.colorkeyGroup = 0;
    EXPECT_EQ(s, expected);
}

TEST(DefaultsIni, OldHostReadsAndWritesOnlyTheGroupChoice) {
    TempDir dir;
    PathHost newHost(dir.file("antialiasing.aex"));
    // The new host writes the [defaults] section too, which gives the old host values it has to
    // pass over.
    kSample.saveToIni(&newHost.in);

    PathHost oldHost(dir.file("antialiasing.aex"), PF_ApplId_AfterEffects, 12, 11);
    AntiAliasSettings s = AntiAliasSettings::builtIn();
    s.loadFromIni(&oldHost.in);
    AntiAliasSettings expected = AntiAliasSettings::builtIn();
    expected.colorkeyGroup = kSample.colorkeyGroup;
    EXPECT_EQ(s, expected);

    TempDir fresh;
    // The old host writes into an empty folder here, so the file shows just what it saves by
    // itself, with no keys left from the new host.
    PathHost oldFresh(fresh.file("antialiasing.aex"), PF_ApplId_AfterEffects, 11, 0);
    kSample.saveToIni(&oldFresh.in);
    EXPECT_EQ(readIniFile(fresh.file("antialiasing.ini")), (IniContents{{"ui", {{"ColorkeyGroup", "0"}}}}));

    // A newer host reading that file keeps the built-in values of the missing keys.
    PathHost newFresh(fresh.file("antialiasing.aex"));
    AntiAliasSettings later = AntiAliasSettings::builtIn();
    later.loadFromIni(&newFresh.in);
    // The same expectation serves again: built-in values with the group choice 0, now because the
    // other keys are absent and not because the host is old.
    EXPECT_EQ(later, expected);
}

TEST(DefaultsIni, ValuesAreTakenAsTheyAre) {
    TempDir dir;
    PathHost host(dir.file("antialiasing.aex"));
    // Nothing is clamped: 300 and -5 come back although the sliders end at 255 and start at 0.
    // "12abc" gives its leading digits, 12, and the lines without a key or an equals sign do not
    // disturb the keys after them.
    aatest::writeTextFile(dir.file("antialiasing.ini"),
                          "[defaults]\r\nColorThreshold=300\r\nSoftness=-5\r\nBias=12abc\r\n"
                          "garbage line\r\n=7\r\n[ui]\r\nColorkeyGroup=5\r\n");
    AntiAliasSettings s = AntiAliasSettings::builtIn();
    s.loadFromIni(&host.in);
    EXPECT_EQ(s.colorThreshold, 300);
    EXPECT_EQ(s.softness, -5);
    EXPECT_EQ(s.bias, 12);
    EXPECT_EQ(s.colorkeyGroup, 5);
    EXPECT_EQ(s.keycolorR, 255);  // missing: kept
}

TEST(DefaultsIni, AnIniThatCannotBeWrittenIsReportedAndKept) {
    const std::string earlier = "[defaults]\r\nSoftness=40\r\n[ui]\r\nColorkeyGroup=0\r\n";
    // An old host saves one key and a new one ten, so both ways of saving must report the failure.
    for (bool oldHost : {false, true}) {
        for (bool folder : {true, false}) {
            SCOPED_TRACE(std::string(folder ? "a folder" : "a read-only file") +
                         (oldHost ? ", old host" : ""));
            TempDir dir;
            const std::string ini = dir.file("antialiasing.ini");
            if (folder) {
                // A folder with the INI's name keeps a file of that name from being created; the
                // other case has a file that exists but refuses writing.
                CreateDirectoryA(ini.c_str(), nullptr);
            } else {
                aatest::writeTextFile(ini, earlier);
                SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY);
            }
            const std::vector<std::string> before = aatest::filesIn(dir.path());
            PathHost host(dir.file("antialiasing.aex"), PF_ApplId_AfterEffects, oldHost ? 12 : 13,
                          oldHost ? 11 : 28);
            EXPECT_FALSE(kSample.saveToIni(&host.in));
            // Comparing the whole listing also catches an extra file left beside the INI by the
            // failed save.
            EXPECT_EQ(aatest::filesIn(dir.path()), before);
            EXPECT_EQ(aatest::readFile(ini), folder ? "" : earlier);
            // Windows does not delete a read-only file, so the attribute goes before the temporary
            // folder is removed.
            SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }
}

std::vector<std::string> iniFilesIn(const std::string& dir) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((dir + "\\*.ini").c_str(), &found);
    // No match ends here with an empty list; there is no search handle to close in that case.
    if (h == INVALID_HANDLE_VALUE) return names;
    do
        names.push_back(found.cFileName);
    while (FindNextFileA(h, &found));
    FindClose(h);
    return names;
}

TEST(DefaultsIni, AnUnusableModulePathReadsAndWritesNothing) {
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    // The Windows profile functions resolve a bare file name in the Windows folder. The list taken
    // now is compared at the end to show that no INI was created there.
    const auto windowsInis = iniFilesIn(windows);

    TempDir dir;
    PathHost host(dir.file("antialiasing.aex"));
    aatest::writeTextFile(dir.file("antialiasing.ini"), "[defaults]\r\nColorThreshold=99\r\n");

    // The unterminated case needs no path, since the callback ignores it then. In the last case
    // the INI name would be the module's own file: reading it would give 99, and saving would
    // overwrite it.
    const struct {
        const char* what;
        std::string path;
        PF_Err error;
        bool unterminated;
    } cases[] = {
        {"callback error", dir.file("antialiasing.aex"), PF_Err_BAD_CALLBACK_PARAM, false},
        {"empty path", "", PF_Err_NONE, false},
        {"no terminator", "", PF_Err_NONE, true},
        {"bare file name", "antialiasing.aex", PF_Err_NONE, false},
        {"module named .ini", dir.file("antialiasing.ini"), PF_Err_NONE, false},
    };
    for (const auto& c : cases) {
        // Set directly, after the host was built, because its constructor would clear the error
        // and the missing terminator again.
        PathHost::path = c.path;
        PathHost::error = c.error;
        PathHost::unterminated = c.unterminated;
        AntiAliasSettings s = AntiAliasSettings::builtIn();
        s.loadFromIni(&host.in);
        EXPECT_EQ(s, AntiAliasSettings::builtIn()) << c.what;
        EXPECT_FALSE(kSample.saveToIni(&host.in)) << c.what;
    }
    EXPECT_EQ(iniFilesIn(dir.path()), std::vector<std::string>{"antialiasing.ini"});
    EXPECT_EQ(readIniFile(dir.file("antialiasing.ini")),
              (IniContents{{"defaults", {{"ColorThreshold", "99"}}}}));  // untouched
    EXPECT_EQ(iniFilesIn(windows), windowsInis);

    // Loading also has to cope with a host without callbacks and with no host data at all, leaving
    // the settings as they were.
    PF_InData noUtils{};
    AntiAliasSettings s = AntiAliasSettings::builtIn();
    s.loadFromIni(&noUtils);
    s.loadFromIni(nullptr);
    EXPECT_EQ(s, AntiAliasSettings::builtIn());
}

}  // namespace
