// The defaults INI of the framework under Wine, in one user locale per
// process (--decimal=comma under LC_ALL=de_DE.UTF-8, --decimal=point under
// C.UTF-8): what PARAMS_SETUP registers from every kind of stored text, which
// hosts read it, what the stored defaults look like, and that the process's
// own locale is never touched.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "aa_test_files.h"
#include "framework/base_param.h"
#include "framework/checked_out_params.h"
#include "framework/param_getter.h"
#include "framework/param_tables.h"
#include "render_fixture.h"
#include "share/ini_replacement.h"

namespace {

using aatest::IniContents;
using aatest::readIniFile;
using aatest::TempDir;
using aatest::writeTextFile;

// Main sets this before any test runs, and the tests only read it. It does not switch the locale:
// it has to agree with the LC_ALL the process was started under, or the expected decimals are
// wrong.
bool gDecimalComma = false;

// The definitions' keys (a colour has four).
const char* const kKeys[] = {"Type",    "Amount",  "R",       "Auto",    "Repeat",
                             "Color.r", "Color.g", "Color.b", "Color.a", "Keep"};

// The same text goes to all keys, so one case shows how the classes differ in reading it. A null
// value leaves the section header alone: the file exists, but no key is found.
std::string iniWithEveryKey(const char* value) {
    std::string text = "[Version=1.0]\r\n";
    if (value) {
        for (const char* key : kKeys)
            text += std::string(key) + "=" + value + "\r\n";
    }
    return text;
}

// The registered defaults of the test layout.
struct Defaults {
    A_long type;
    double amount, r;
    A_long autoBox, repeat;
    int red, green, blue, alpha;
    A_long keep;
};

// The doubles are compared exactly. That holds because the expected values, such as 12.5 or
// 123.25, have exact binary forms and survive being stored as a float.
bool operator==(const Defaults& a, const Defaults& b) {
    return a.type == b.type && a.amount == b.amount && a.r == b.r && a.autoBox == b.autoBox &&
           a.repeat == b.repeat && a.red == b.red && a.green == b.green && a.blue == b.blue &&
           a.alpha == b.alpha && a.keep == b.keep;
}

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of Defaults.
std::ostream& operator<<(std::ostream& os, const Defaults& d) {
    return os << "{type " << d.type << ", amount " << d.amount << ", r " << d.r << ", auto " << d.autoBox
              << ", repeat " << d.repeat << ", colour " << d.red << "," << d.green << "," << d.blue << ","
              << d.alpha << ", keep " << d.keep << "}";
}

// Has to agree with the test layout's own definitions; the registration test checks the same
// numbers one by one.
const Defaults kBuiltIn = {2, 10.5, 5.0, 1, 3, 3, 180, 245, 255, 0};

// A host whose module (platform data kind 1) lies in a folder of its own;
// kind 2 names another folder, whose INI must never be read.
class IniDefaultsTest : public ::testing::Test {
  protected:
    // Both paths carry the same file name, so an INI looked up through the wrong one would still
    // be found in the other folder and change the result.
    testhost::HostSettings settings(A_short major = 13, A_short minor = 28) {
        testhost::HostSettings s;
        s.exeFilePath = moduleDir.file("Kelvabrin.aex");
        s.modulePath = otherDir.file("Kelvabrin.aex");
        s.apiMajor = major;
        s.apiMinor = minor;
        return s;
    }
    std::string iniPath() const { return moduleDir.file("Kelvabrin.ini"); }

    // The indices are host indices, so paramsSetup must have succeeded first. Left out are 0, the
    // layer, and 3 and 6, the group's start and end, which hold no value.
    static Defaults registered(fwtest::FrameworkHost& fw) {
        auto def = [&](int i) { return fw.host.params().registered(i).def; };
        const PF_Pixel c = def(8).u.cd.dephault;
        // The order must follow the members of Defaults, since this is aggregate initialisation.
        // The checkboxes are taken from value, the other classes from dephault.
        return {def(1).u.pd.dephault,
                def(2).u.fs_d.dephault,
                def(4).u.fs_d.dephault,
                def(5).u.bd.value,
                def(7).u.sd.dephault,
                c.red,
                c.green,
                c.blue,
                c.alpha,
                def(9).u.bd.value};
    }
    // The INI has to be on disk before paramsSetup, which reads the defaults while registering. A
    // new host per call keeps one case's definitions out of the next. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    Defaults setUpWith(const std::string& ini, testhost::HostSettings s) {
        writeTextFile(iniPath(), ini);
        fwtest::FrameworkHost fw(std::move(s));
        EXPECT_EQ(fw.session.paramsSetup(), PF_Err_NONE);
        EXPECT_EQ(fw.session.reportedNumParams(), fwtest::kParamCount);
        return registered(fw);
    }

    // GoogleTest builds a new fixture for each test, so no INI is carried over from one test to
    // another.
    TempDir moduleDir, otherDir;
};

TEST_F(IniDefaultsTest, EveryClassReadsItsValueAsTheDefault) {
    // The run-time library reads no "inf" or "nan": they are text without a
    // number (0); "1e400" overflows to an infinity.
    const double decimal = gDecimalComma ? 12.5 : 12.0;
    // Reading stops at the first character that is not part of a number in the user's locale: with
    // a decimal comma "12.5" ends at the point and gives 12, with a decimal point "12,5" ends at
    // the comma.
    const double point = gDecimalComma ? 12.0 : 12.5;
    // Checkboxes and colour channels keep the low byte: 300 - 256 = 44, and -1 becomes 255. The
    // popup keeps 16 bits: 70000 - 65536 = 4464. Integers stop at the "e", so "1e400" is 1 for
    // them. A float that fits its type is kept even beyond the valid range, as 300 is for R with
    // its maximum of 100. Alpha stays 255 whatever Color.a says.
    const struct {
        const char* text;
        Defaults expected;
    } cases[] = {
        {"300", {300, 300, 300, 44, 300, 44, 44, 44, 255, 44}},
        {"abc", {0, 0, 0, 0, 0, 0, 0, 0, 255, 0}},
        {"12,5", {12, decimal, decimal, 12, 12, 12, 12, 12, 255, 12}},
        {"12.5", {12, point, point, 12, 12, 12, 12, 12, 255, 12}},
        {"1e400", {1, 1000, 100, 1, 1, 1, 1, 1, 255, 1}},             // floats: the valid maximum
        {"-1e400", {-1, 0, -100, 255, -1, 255, 255, 255, 255, 255}},  // floats: the valid minimum
        {"1e39", {1, 1000, 100, 1, 1, 1, 1, 1, 255, 1}},              // beyond the float range
        {"inf", {0, 0, 0, 0, 0, 0, 0, 0, 255, 0}},
        {"nan", {0, 0, 0, 0, 0, 0, 0, 0, 255, 0}},
        {"70000", {4464, 70000, 70000, 112, 70000, 112, 112, 112, 255, 112}},  // popup 16 bits, bytes 8
        {"-1", {-1, -1, -1, 255, -1, 255, 255, 255, 255, 255}},
        {nullptr, kBuiltIn},  // every key missing
    };
    // The rows share one INI path, so each run writes the file anew before its host starts.
    for (const auto& c : cases)
        EXPECT_EQ(setUpWith(iniWithEveryKey(c.text), settings()), c.expected)
            << (c.text ? c.text : "missing");

    EXPECT_EQ(setUpWith("[Version=2.0]\r\nRepeat=9\r\n", settings()), kBuiltIn);  // another section
    // Keys are looked up one by one: the two present replace their defaults and the missing ones
    // leave the built-in values. The green channel keeps the low byte, 263 - 256 = 7.
    Defaults some = kBuiltIn;
    some.repeat = 9;
    some.green = 7;
    EXPECT_EQ(setUpWith("[Version=1.0]\r\nRepeat=9\r\nColor.g=263\r\n", settings()), some);
}

TEST_F(IniDefaultsTest, AfterEffectsBelowApi12_12ReadsNothing) {
    const std::string ini = iniWithEveryKey("7");
    const Defaults sevens = {7, 7, 7, 7, 7, 7, 7, 7, 255, 7};
    // The versions on both sides of the limit. The major number decides first, so 11.99 is still
    // below 12.12 although its minor number is larger, and 13.0 is above it although its minor
    // number is smaller.
    EXPECT_EQ(setUpWith(ini, settings(12, 11)), kBuiltIn);
    EXPECT_EQ(setUpWith(ini, settings(11, 99)), kBuiltIn);
    EXPECT_EQ(setUpWith(ini, settings(12, 12)), sevens);
    EXPECT_EQ(setUpWith(ini, settings(13, 0)), sevens);
    // Version 1.0 is far below 12.12, yet the INI is read: the limit does not apply to a host with
    // this application id.
    testhost::HostSettings premiere = settings(1, 0);
    premiere.applId = PF_ApplId_PremierePro;
    EXPECT_EQ(setUpWith(ini, premiere), sevens);
}

TEST_F(IniDefaultsTest, WithoutAUsableModulePathNoIniIsRead) {
    // A decoy: if the other folder's INI were ever read, eights would show up in the result.
    writeTextFile(otherDir.file("Kelvabrin.ini"), iniWithEveryKey("8"));
    const std::string ini = iniWithEveryKey("7");
    // The first path has no folder and the second no file name, so neither yields an INI path. The
    // INI full of sevens still lies in the module's folder, so falling back to the built-in values
    // means it was not looked for there.
    for (const char* exe : {"Kelvabrin.aex", "C:\\plugins\\"}) {
        testhost::HostSettings s = settings();
        s.exeFilePath = exe;
        EXPECT_EQ(setUpWith(ini, s), kBuiltIn) << exe;
    }
    // The kind-2 path is never the INI's.
    EXPECT_EQ(setUpWith(iniWithEveryKey(nullptr), settings()), kBuiltIn);
}

// Writes every definition's current value as its default, as the option
// dialog does: check out from the parameter array, check in, write.
void storeDefaults(fwtest::FrameworkHost& fw, const char* iniPath) {
    // Needs paramsSetup to have run on this host, since it goes through the registered definitions
    // and the session's parameter array.
    PF_InData in = fw.host.makeInData();
    // The array getter takes its upper bound from num_params, so the count has to be set before
    // the checkout.
    in.num_params = fw.host.params().count();
    framework::GetParamFromArray getter(&in, fw.session.paramArray());
    // The null context passed below means that the values go to the records alone and no
    // RenderContext is filled.
    framework::CheckedOutParams records(getter);
    ASSERT_EQ(records.checkoutAll(nullptr), PF_Err_NONE);
    // Checking in before writing is possible because the records keep their contents afterwards.
    ASSERT_EQ(records.checkinAll(), PF_Err_NONE);
    share::IniReplacement ini(iniPath);
    bool written = true;
    // The write stands before "&& written" so that a failed definition does not keep the later
    // ones from being written. Index 0 is the layer and has no definition.
    for (int i = 1; i < framework::paramIndexCounter(); ++i)
        written = framework::paramAtIndex(i)->writeDefault(ini, *records.record(i)) && written;
    // Without a path no key can be written, and the replacement fails.
    EXPECT_EQ(written && ini.commit(), iniPath != nullptr);
}

TEST_F(IniDefaultsTest, StoredDefaultsAreWrittenPerClassAndReadBack) {
    {
        // This host ends with the block, so the values the second host registers below can come
        // only from the INI.
        fwtest::FrameworkHost fw(settings());
        ASSERT_EQ(fw.session.paramsSetup(), PF_Err_NONE);
        // Popup values count from 1, so "C", the third of A, B and C, is stored as 3. Apart from
        // alpha, all values set here differ from the built-in ones; a default that was not read
        // back would therefore show.
        fw.session.setPopup("Type", "C");
        fw.session.setParam("Amount", 123.25);
        fw.session.setParam("R", -7.5);
        fw.session.setCheckbox("Auto", false);
        fw.session.setParam("Repeat", 9);
        fw.session.setColor("Color", 10, 20, 30);
        fw.session.setCheckbox("Keep", true);
        storeDefaults(fw, iniPath().c_str());
        // Runs after the real write, so the comparison below also shows that the failed attempt
        // left the first file as it was.
        storeDefaults(fw, nullptr);  // no path: nothing written anywhere
    }
    // Floats are written with six decimals and the user's own separator, so 123.25 becomes
    // "123,250000" under a decimal comma.
    const char* sep = gDecimalComma ? "," : ".";
    const IniContents expected = {{"Version=1.0",
                                   {{"Type", "3"},
                                    {"Amount", std::string("123") + sep + "250000"},
                                    {"R", std::string("-7") + sep + "500000"},
                                    {"Auto", "0"},
                                    {"Repeat", "9"},
                                    {"Color.r", "10"},
                                    {"Color.g", "20"},
                                    {"Color.b", "30"},
                                    {"Color.a", "255"},
                                    {"Keep", "1"}}}};
    EXPECT_EQ(readIniFile(iniPath()), expected);
    std::string text;
    {
        // Key order is checked on the raw text; binary mode keeps the line ends from being
        // converted.
        std::ifstream file(iniPath(), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(file), {});
    }
    EXPECT_LT(text.find("Color.r="), text.find("Color.g="));
    EXPECT_LT(text.find("Color.g="), text.find("Color.b="));
    EXPECT_LT(text.find("Color.b="), text.find("Color.a="));

    fwtest::FrameworkHost fw(settings());
    ASSERT_EQ(fw.session.paramsSetup(), PF_Err_NONE);
    EXPECT_EQ(registered(fw), (Defaults{3, 123.25, -7.5, 0, 9, 10, 20, 30, 255, 1}));
}

TEST_F(IniDefaultsTest, TheProcessLocaleIsNeverChanged) {
    // Copied into a string because a later setlocale call may overwrite the buffer this pointer
    // refers to. A null locale argument queries without changing anything.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    {
        fwtest::FrameworkHost fw(settings());
        // The fraction makes both directions convert numbers: paramsSetup parses it and
        // storeDefaults formats the floats again.
        writeTextFile(iniPath(), iniWithEveryKey("2,5"));
        ASSERT_EQ(fw.session.paramsSetup(), PF_Err_NONE);
        storeDefaults(fw, iniPath().c_str());
    }
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    // A C++ program starts in the "C" locale whatever LC_ALL says, so the point is expected even
    // in the decimal-comma run.
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already taken its own flags out of argv. An argument other than
    // --decimal=comma, including --decimal=point, leaves the flag false.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--decimal=comma") == 0) gDecimalComma = true;
    }
    return RUN_ALL_TESTS();
}
