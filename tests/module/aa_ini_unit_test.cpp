// Defaults INI of the anti-aliasing module, called directly: the path rule,
// the old-host rule, the key table and every way the module path can fail.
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
    // Static because the callback is a plain function pointer that is given no PathHost. All
    // instances therefore share these three values, and building a second host changes what an
    // earlier one reports.
    static inline std::string path;
    static inline PF_Err error = PF_Err_NONE;
    static inline bool unterminated = false;

    // Answers the resource file path query and rejects the rest. The error is returned before the
    // buffer is touched, so a caller that ignored it would read its own old bytes.
    static PF_Err platformData(PF_ProgPtr, PF_PlatDataID which, void* data) {
        if (which != PF_PlatData_RES_FILE_PATH) return PF_Err_BAD_CALLBACK_PARAM;
        if (error) return error;
        char* out = static_cast<char*>(data);
        if (unterminated) {
            // Fills the whole buffer without a single zero byte, so a reader that trusts the
            // terminator would run past the end.
            std::memset(out, 'a', kModulePathMax);
        } else {
            // strncpy adds no terminator when the path has kModulePathMax - 1 characters or more,
            // so the last byte is set by hand. A longer path is cut, not refused.
            std::strncpy(out, path.c_str(), kModulePathMax - 1);
            out[kModulePathMax - 1] = '\0';
        }
        return PF_Err_NONE;
    }

    // Resets the error and terminator switches, so nothing set by an earlier test leaks into this
    // host. The default version 13.28 is above the old-host limit of 12.12, so tests that don't
    // name a version get the full set of keys.
    PathHost(const std::string& modulePath, A_long applId = PF_ApplId_AfterEffects, A_short major = 13,
             A_short minor = 28) {
        path = modulePath;
        error = PF_Err_NONE;
        unterminated = false;
        utils.get_platform_data = &platformData;
        // Points into this same object. A copied PathHost would still use the callback table of
        // the one it was copied from.
        in.utils = &utils;
        in.appl_id = applId;
        in.version = {major, minor};
    }

    PF_UtilCallbacks utils{};
    PF_InData in{};
};

// Filled by position: threshold 20, softness 80, bias 5, key switch 1, key color 1/2/3, key
// threshold 40, invert 1, group 0. A field moved in AntiAliasSettings shifts these values.
const AntiAliasSettings kSample = {20, 80, 5, 1, 1, 2, 3, 40, 1, 0};

std::string iniPath(const char* module) {
    char out[kModulePathMax];
    return iniPathForModule(module, out, sizeof out) ? std::string(out) : std::string("<none>");
}

TEST(IniPath, ReplacesTheExtensionOfTheFileNameOnly) {
    // With kModulePathMax at 260 the stem has 252 characters: 3 + 252 + 4 = 259. Swapping one
    // four-character extension for another keeps the length, so the result and its terminator just
    // fit.
    const std::string longStem(kModulePathMax - 1 - 4 - 3, 'x');  // "C:\" + stem + ".aex" fills 259 bytes
    // 256 characters after "C:\" make 259. With no extension to replace, ".ini" is added, and 263
    // characters plus the terminator exceed 260.
    const std::string tooLongBare(kModulePathMax - 1 - 3, 'y');   // 259 bytes, ".ini" would not fit
    const struct {
        std::string module, ini;
    } cases[] = {
        {"C:\\Plug-ins\\antialiasing.aex", "C:\\Plug-ins\\antialiasing.ini"},
        {"C:\\Plug-ins\\antialiasing.AEX", "C:\\Plug-ins\\antialiasing.ini"},
        {"C:\\my.plugins\\antialiasing", "C:\\my.plugins\\antialiasing.ini"},
        {"C:\\a.b\\c.d.aex", "C:\\a.b\\c.d.ini"},
        {"C:/x.y/module.aex", "C:/x.y/module.ini"},
        {"C:\\x\\module.", "C:\\x\\module.ini"},
        {"C:\\x\\.aex", "C:\\x\\.ini"},
        {"C:module.aex", "C:module.ini"},
        {"C:\\" + longStem + ".aex", "C:\\" + longStem + ".ini"},
        {"", "<none>"},
        {"antialiasing.aex", "<none>"},  // a bare name would land in the Windows folder
        {"C:\\Plug-ins\\", "<none>"},
        {"C:\\Plug-ins\\antialiasing.ini", "<none>"},  // never the module itself
        {"C:\\Plug-ins\\ANTIALIASING.INI", "<none>"},
        {"C:\\" + tooLongBare, "<none>"},
    };
    // The dots in folder names such as "my.plugins" or "x.y" show that the search for the
    // extension has to stop at the last separator, whether backslash, slash or drive colon.
    for (const auto& c : cases)
        EXPECT_EQ(iniPath(c.module.c_str()), c.ini) << c.module;
    EXPECT_EQ(iniPath(nullptr), "<none>");

    // The string has its zero only at index 260, just past the last byte a module path buffer can
    // hold, so the path counts as unterminated.
    const std::string unterminated(kModulePathMax, 'z');
    char out[kModulePathMax];
    EXPECT_FALSE(iniPathForModule(unterminated.c_str(), out, sizeof out));
    EXPECT_FALSE(iniPathForModule("C:\\x\\module.aex", out, 15));  // "C:\x\module.ini" needs 15 + 1
    EXPECT_TRUE(iniPathForModule("C:\\x\\module.aex", out, 16));
}

// The major version decides first: 11.99 is old although its minor is above 12, and 13.0 is not.
// Versions are compared as signed numbers; read as unsigned, -1 would be 65535 and count as new.
// Other application ids are not old at any version listed.
TEST(OldHost, AfterEffectsBelowApi12_12Only) {
    const struct {
        A_long appl;
        A_short major, minor;
        bool old;
    } cases[] = {
        {PF_ApplId_AfterEffects, 11, 99, true},  {PF_ApplId_AfterEffects, 12, 11, true},
        {PF_ApplId_AfterEffects, 12, 12, false}, {PF_ApplId_AfterEffects, 13, 0, false},
        {PF_ApplId_AfterEffects, 12, -1, true},  {PF_ApplId_AfterEffects, -1, 50, true},
        {PF_ApplId_PremierePro, 11, 0, false},   {0, 1, 0, false},
    };
    for (const auto& c : cases) {
        PathHost host("C:\\x\\m.aex", c.appl, c.major, c.minor);
        EXPECT_EQ(isOldHost(&host.in), c.old) << c.major << "." << c.minor;
    }
    EXPECT_FALSE(isOldHost(nullptr));
}

TEST(DefaultsIni, SavesEveryKeyInOrderAndLoadsThemBack) {
    TempDir dir;
    PathHost host(dir.file("antialiasing.aex"));
    kSample.saveToIni(&host.in);

    // The group choice has a section of its own, apart from the effect values. An old host reads
    // and writes just that section.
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
    EXPECT_EQ(readIniFile(dir.file("antialiasing.ini")), expected);

    // Starts from the built-in values instead of the sample, so a key that differs and isn't read
    // back shows up as a mismatch.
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

    // A file that exists but lacks the whole [defaults] section behaves like no file for those
    // keys; just the group changes.
    aatest::writeTextFile(dir.file("antialiasing.ini"), "[ui]\r\nColorkeyGroup=0\r\n");
    s.loadFromIni(&host.in);
    AntiAliasSettings expected = AntiAliasSettings::builtIn();
    expected.colorkeyGroup = 0;
    EXPECT_EQ(s, expected);
}

TEST(DefaultsIni, OldHostReadsAndWritesOnlyTheGroupChoice) {
    TempDir dir;
    PathHost newHost(dir.file("antialiasing.aex"));
    kSample.saveToIni(&newHost.in);

    // Same folder as newHost, so the shared path stays the same and the full file saved above is
    // what this host reads. 12.11 is the last version that counts as old.
    PathHost oldHost(dir.file("antialiasing.aex"), PF_ApplId_AfterEffects, 12, 11);
    AntiAliasSettings s = AntiAliasSettings::builtIn();
    s.loadFromIni(&oldHost.in);
    AntiAliasSettings expected = AntiAliasSettings::builtIn();
    // The file also holds ColorThreshold=20 and the other sample values, yet the group choice is
    // the one thing taken over.
    expected.colorkeyGroup = kSample.colorkeyGroup;
    EXPECT_EQ(s, expected);

    // An empty folder shows what an old host writes by itself; in the first one the keys from the
    // newer host would hide it.
    TempDir fresh;
    PathHost oldFresh(fresh.file("antialiasing.aex"), PF_ApplId_AfterEffects, 11, 0);
    kSample.saveToIni(&oldFresh.in);
    EXPECT_EQ(readIniFile(fresh.file("antialiasing.ini")), (IniContents{{"ui", {{"ColorkeyGroup", "0"}}}}));

    // A newer host reading that file keeps the built-in values of the missing keys.
    PathHost newFresh(fresh.file("antialiasing.aex"));
    AntiAliasSettings later = AntiAliasSettings::builtIn();
    later.loadFromIni(&newFresh.in);
    EXPECT_EQ(later, expected);
}

TEST(DefaultsIni, ValuesAreTakenAsTheyAre) {
    TempDir dir;
    PathHost host(dir.file("antialiasing.aex"));
    // No value is clamped to its slider range: 300 stays above 255 and -5 below 0. "12abc" gives
    // its leading digits, 12. The line without "=" and the one without a key don't disturb the
    // keys after them, and group 5 is not reduced to 1.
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

// Lists the INI names directly in one folder, in the order the file system gives them. Two calls
// on an unchanged folder can thus be compared as they are.
std::vector<std::string> iniFilesIn(const std::string& dir) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((dir + "\\*.ini").c_str(), &found);
    // No match also ends here, giving an empty list; there is then no search handle to close.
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
    // The Windows profile functions place a file name without a folder in the Windows directory.
    // The list taken before the cases is compared with one taken after them, so a stray file there
    // is noticed.
    const auto windowsInis = iniFilesIn(windows);

    TempDir dir;
    PathHost host(dir.file("antialiasing.aex"));
    // A valid INI lies where the module path would lead. A save that got through would turn 99
    // into 20 and add the other keys.
    aatest::writeTextFile(dir.file("antialiasing.ini"), "[defaults]\r\nColorThreshold=99\r\n");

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
        // Set through the class, not by building a new host: the callback reads these statics at
        // each call, so the one host serves all cases.
        PathHost::path = c.path;
        PathHost::error = c.error;
        PathHost::unterminated = c.unterminated;
        AntiAliasSettings s = AntiAliasSettings::builtIn();
        s.loadFromIni(&host.in);
        EXPECT_EQ(s, AntiAliasSettings::builtIn()) << c.what;
        kSample.saveToIni(&host.in);
    }
    EXPECT_EQ(iniFilesIn(dir.path()), std::vector<std::string>{"antialiasing.ini"});
    EXPECT_EQ(readIniFile(dir.file("antialiasing.ini")),
              (IniContents{{"defaults", {{"ColorThreshold", "99"}}}}));  // untouched
    EXPECT_EQ(iniFilesIn(windows), windowsInis);

    // Zero-initialized, so its utils pointer is null and there is no callback to ask. Both this
    // and a null PF_InData must leave the settings unchanged.
    PF_InData noUtils{};
    AntiAliasSettings s = AntiAliasSettings::builtIn();
    s.loadFromIni(&noUtils);
    s.loadFromIni(nullptr);
    EXPECT_EQ(s, AntiAliasSettings::builtIn());
}

}  // namespace
