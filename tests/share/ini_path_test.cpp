// The INI path rule and the old-host rule both modules share.
#include "share/ini_path.h"

#include <gtest/gtest.h>

#include <string>

#include "host_api.h"

namespace {

using share::iniPathForModule;
using share::isOldHost;
using share::kModulePathMax;

std::string iniPath(const char* module) {
    char out[kModulePathMax];
    return iniPathForModule(module, out, sizeof out) ? std::string(out) : std::string("<none>");
}

TEST(IniPath, ReplacesTheExtensionOfTheFileNameOnly) {
    // With a limit of 260 the stem has 252 characters: 3 + 252 + 4 = 259, and the terminator takes
    // the last byte. The new extension is as long as the old one, so the result still fits.
    const std::string longStem(kModulePathMax - 1 - 4 - 3, 'x');  // "C:\" + stem + ".aex" fills 259 bytes
    const std::string tooLongBare(kModulePathMax - 1 - 3, 'y');   // 259 bytes, ".ini" would not fit
    // Only a dot after the last separator starts an extension: "C:\my.plugins\antialiasing" gets
    // ".ini" appended and its folder stays whole. The slash and the drive colon count as
    // separators too.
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
    for (const auto& c : cases)
        EXPECT_EQ(iniPath(c.module.c_str()), c.ini) << c.module;
    EXPECT_EQ(iniPath(nullptr), "<none>");

    const std::string unterminated(kModulePathMax, 'z');
    char out[kModulePathMax];
    EXPECT_FALSE(iniPathForModule(unterminated.c_str(), out, sizeof out));
    EXPECT_FALSE(iniPathForModule("C:\\x\\module.aex", out, 15));  // "C:\x\module.ini" needs 15 + 1
    // The size counts the terminator, so an exact fit is accepted.
    EXPECT_TRUE(iniPathForModule("C:\\x\\module.aex", out, 16));
}

TEST(OldHost, AfterEffectsBelowApi12_12Only) {
    // Major decides before minor: 11.99 is old and 13.0 is not. The -1 rows need a signed
    // comparison, since -1 read as unsigned would look like a very new version.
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
        PF_InData in{};
        in.appl_id = c.appl;
        in.version = {c.major, c.minor};
        EXPECT_EQ(isOldHost(&in), c.old) << c.major << "." << c.minor;
    }
    EXPECT_FALSE(isOldHost(nullptr));
}

}  // namespace
