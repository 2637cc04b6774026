// The option dialog of the anti-aliasing module, opened by DO_DIALOG through
// the stand-in host and driven from a helper thread, in the language of this
// process ("-L JP" on the command line: Japanese, code page 932 expected), with
// the INI checked afterwards. Runs under Xvfb.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "aa_module_fixture.h"
#include "anti_alias.h"
#include "dialog_driver.h"
#include "dialog_process.h"
#include "dialog_template.h"

namespace {

using aatest::DialogDriver;
using aatest::DialogStep;
using aatest::DialogTemplate;
using aatest::DialogView;
using aatest::IniContents;
using aatest::japaneseProcess;
using aatest::LoadedEffect;
using aatest::ModuleFolder;
using testhost::HostSettings;

// Dialog 101 holds the OK button, its panel 103 the rest.
const aatest::DialogSpec kOptionDialog{
    .hasPanel = true, .controls = {1015, 1011, 1010, 1012, 1040}, .checkBox = 1011};
const DialogStep kSetCurrent = DialogStep::click(1010);
const DialogStep kRestore = DialogStep::click(1012);
const DialogStep kToggleGroup = DialogStep::click(1011);
const DialogStep kOk = DialogStep::click(1040);
const DialogStep kEscape = DialogStep::escape();
const DialogStep kCloseBox = DialogStep::closeBox();

// Expected text of one control. The Japanese is kept both as bytes and as wide characters because
// the driver reads each control both ways, and a wrong conversion may show in only one of them.
struct PanelText {
    int control;
    const char* english;
    const char* japaneseBytes;  // code page 932
    const wchar_t* japaneseWide;
};

// The resource templates hold only "-" for these four ids, so the texts seen here have to be set
// while the dialog opens. Hex escapes keep the expected bytes independent of the compiler's
// execution character set.
const PanelText kPanelTexts[] = {
    {1015, "Settings (Valid from next start-up)",
     "\x90\xDD\x92\xE8\x20\x81\x69\x8E\x9F\x89\xF1\x8B\x4E\x93\xAE\x82\xA9\x82\xE7\x97\x4C\x8C\xF8\x82\xC9"
     "\x82\xC8"
     "\x82\xE8\x82\xDC\x82\xB7\x81\x6A",
     L"設定 （次回起動から有効になります）"},
    {1011, "Group color key parameters",
     "\x83\x4A\x83\x89\x81\x5B\x83\x4C\x81\x5B\x8A\xD6\x98\x41\x82\xCC\x83\x70\x83\x89\x83\x81\x81\x5B\x83"
     "\x5E\x82"
     "\xF0\x8A\x4B\x91\x77\x89\xBB\x82\xB7\x82\xE9",
     L"カラーキー関連のパラメータを階層化する"},
    {1010, "Set current parameter values to default",
     "\x8C\xBB\x8D\xDD\x82\xCC\x83\x70\x83\x89\x83\x81\x81\x5B\x83\x5E\x90\xDD\x92\xE8\x82\xF0\x83\x66\x83"
     "\x74\x83"
     "\x48\x83\x8B\x83\x67\x92\x6C\x82\xC6\x82\xB5\x82\xC4\x8B\x4C\x89\xAF\x82\xB7\x82\xE9",
     L"現在のパラメータ設定をデフォルト値として記憶する"},
    {1012, "Restore initial default parameter values",
     "\x83\x70\x83\x89\x83\x81\x81\x5B\x83\x5E\x82\xCC\x83\x66\x83\x74\x83\x48\x83\x8B\x83\x67\x92\x6C\x90"
     "\xDD\x92"
     "\xE8\x82\xF0\x8F\x89\x8A\xFA\x8F\xF3\x91\xD4\x82\xC9\x95\x9C\x8B\x41\x82\xB7\x82\xE9",
     L"パラメータのデフォルト値設定を初期状態に復帰する"},
};

// Each char is widened by value without a code page conversion, so the result is right for ASCII
// input only.
std::wstring widen(const char* ascii) {
    return std::wstring(ascii, ascii + std::strlen(ascii));
}

// Opens the dialog with DO_DIALOG and runs the steps in it; DO_DIALOG is to
// answer expected and leave as many host handles live as before.
DialogView runDialog(testhost::Session& session, std::vector<DialogStep> steps,
                     PF_Err expected = PF_Err_NONE) {
    const auto liveBefore = session.host().handles().stats().live;
    DialogDriver driver(kOptionDialog, std::move(steps));
    EXPECT_EQ(session.doDialog(), expected);
    DialogView view = driver.finish();
    EXPECT_TRUE(view.opened);
    EXPECT_TRUE(view.closed);
    EXPECT_EQ(session.host().handles().stats().live, liveBefore);
    return view;
}

// The INI as it looks after a full store: nine keys in [defaults] and the group choice in [ui],
// all as decimal text. Comparing with this also shows that a store writes all ten keys and not
// only the changed ones.
IniContents everyKey(const AntiAliasSettings& s) {
    auto n = [](int v) { return std::to_string(v); };
    return {
        {"defaults",
         {{"ColorThreshold", n(s.colorThreshold)},
          {"Softness", n(s.softness)},
          {"Bias", n(s.bias)},
          {"ColorkeyEnable", n(s.colorkeyEnable)},
          {"KeycolorR", n(s.keycolorR)},
          {"KeycolorG", n(s.keycolorG)},
          {"KeycolorB", n(s.keycolorB)},
          {"ColorkeyThreshold", n(s.colorkeyThreshold)},
          {"ColorkeyInvert", n(s.colorkeyInvert)}}},
        {"ui", {{"ColorkeyGroup", n(s.colorkeyGroup)}}},
    };
}

TEST(OptionDialog, ResourcesAreTheTwoJapaneseTemplates) {
    ModuleFolder copy;
    testhost::Module module(copy.path());
    HMODULE h = static_cast<HMODULE>(module.nativeHandle());

    const DialogTemplate option = aatest::readTemplate(h, 101);
    EXPECT_EQ(option.style, 0x90C800C8u);
    EXPECT_EQ(option.exStyle, 0u);
    EXPECT_EQ((std::vector<short>{option.x, option.y, option.cx, option.cy}),
              (std::vector<short>{0, 0, 283, 273}));
    EXPECT_EQ(option.caption, L"option");
    ASSERT_EQ(option.items.size(), 1u);
    aatest::expectItem(option.items[0], 1040, L"OK", 0x50010001, 226, 252, 50, 14);

    const DialogTemplate panel = aatest::readTemplate(h, 103);
    EXPECT_EQ(panel.style, 0x50000048u);
    EXPECT_EQ((std::vector<short>{panel.x, panel.y, panel.cx, panel.cy}),
              (std::vector<short>{0, 0, 283, 94}));
    EXPECT_EQ(panel.caption, L"");
    ASSERT_EQ(panel.items.size(), 4u);
    aatest::expectItem(panel.items[0], 1015, L"-", 0x50000007, 7, 6, 269, 80);
    aatest::expectItem(panel.items[1], 1011, L"-", 0x50010003, 66, 21, 199, 10);
    aatest::expectItem(panel.items[2], 1010, L"-", 0x50010000, 44, 38, 193, 14);
    aatest::expectItem(panel.items[3], 1012, L"-", 0x50010000, 44, 57, 193, 14);

    for (const DialogTemplate* t : {&option, &panel}) {
        EXPECT_EQ(t->font, L"MS Shell Dlg");
        EXPECT_EQ(t->pointSize, 8);
        EXPECT_EQ(t->weight, 400);
        EXPECT_EQ(t->italic, 0);
        EXPECT_EQ(t->charset, 1);
    }
}

TEST(OptionDialog, ShowsItsTextsCentredOverTheHostAndWritesNothingOnOk) {
    // A host main window to centre over.
    HWND owner = CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 40, 30, 700, 500, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(owner);
    ModuleFolder copy;
    HostSettings settings;
    settings.mainWindow = owner;
    LoadedEffect fx(copy, settings);
    ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);

    const DialogView view = runDialog(fx.session(), {kOk});
    EXPECT_EQ(view.caption, "option");
    for (const PanelText& t : kPanelTexts) {
        SCOPED_TRACE(t.control);
        const aatest::ControlView& c = view.controls.at(t.control);
        if (japaneseProcess()) {
            EXPECT_EQ(c.text, t.japaneseBytes);  // byte for byte
            EXPECT_EQ(c.wide, t.japaneseWide);
        } else {
            EXPECT_EQ(c.text, t.english);
            EXPECT_EQ(c.wide, widen(t.english));
        }
        EXPECT_TRUE(c.enabled);
    }
    EXPECT_EQ(view.controls.at(1040).text, "OK");
    EXPECT_TRUE(view.checkedAtOpen);  // built-in: grouped

    // Centred over the owner; the panel covers the client area from its origin.
    RECT o;
    GetWindowRect(owner, &o);
    const RECT& d = view.dialogRect;
    EXPECT_NEAR((d.left + d.right) / 2.0, (o.left + o.right) / 2.0, 1.0);
    EXPECT_NEAR((d.top + d.bottom) / 2.0, (o.top + o.bottom) / 2.0, 1.0);
    EXPECT_GE(view.panelRect.left, d.left);
    EXPECT_GE(view.panelRect.top, d.top);
    EXPECT_LE(view.panelRect.right, d.right);
    EXPECT_LE(view.panelRect.bottom, d.bottom);
    EXPECT_LE(view.panelRect.bottom,
              view.controls.at(1040).rect.top);  // the panel leaves the OK button uncovered

    EXPECT_FALSE(copy.iniExists());
    DestroyWindow(owner);
}

TEST(OptionDialog, StoredCurrentValuesReachTheNextStart) {
    ModuleFolder copy;
    {
        LoadedEffect fx(copy);
        testhost::Session& s = fx.session();
        ASSERT_EQ(s.setUp(), PF_Err_NONE);
        s.setParam("color threshold", 25);
        s.setParam("softness", 40);
        s.setParam("bias", 15);
        s.setCheckbox("color key enable", true);
        s.setColor("key color", 1, 2, 3);
        s.setParam("key color threshold", 60);
        s.setCheckbox("invert", true);
        runDialog(s, {kSetCurrent, kEscape});
    }
    const AntiAliasSettings stored = {25, 40, 15, 1, 1, 2, 3, 60, 1, 1};
    EXPECT_EQ(copy.ini(), everyKey(stored));

    LoadedEffect restarted(copy);
    testhost::Session& s = restarted.session();
    ASSERT_EQ(s.setUp(), PF_Err_NONE);
    ASSERT_EQ(s.params().registeredCount(), 9);
    EXPECT_EQ(s.params().registered(1).def.u.sd.dephault, 25);
    EXPECT_EQ(s.params().registered(2).def.u.sd.dephault, 40);
    EXPECT_EQ(s.params().registered(3).def.u.sd.dephault, 15);
    EXPECT_EQ(s.params().registered(5).def.u.bd.value, 1);
    const PF_Pixel key = s.params().registered(6).def.u.cd.dephault;
    EXPECT_EQ((std::vector<int>{key.alpha, key.red, key.green, key.blue}), (std::vector<int>{255, 1, 2, 3}));
    EXPECT_EQ(s.params().registered(7).def.u.sd.dephault, 60);
    EXPECT_EQ(s.params().registered(8).def.u.bd.value, 1);

    // Storing values equal to the stored ones writes nothing.
    copy.writeIni("[ui]\r\nColorkeyGroup=1\r\n");
    LoadedEffect again(copy);
    ASSERT_EQ(again.session().setUp(), PF_Err_NONE);
    runDialog(again.session(), {kSetCurrent, kOk});
    EXPECT_EQ(copy.ini(), (IniContents{{"ui", {{"ColorkeyGroup", "1"}}}}));
}

TEST(OptionDialog, RestoreGivesTheBuiltInValuesAndKeepsTheGroupChoice) {
    ModuleFolder copy;
    copy.writeIni(
        "[defaults]\r\nColorThreshold=33\r\nSoftness=44\r\nKeycolorB=5\r\n[ui]\r\nColorkeyGroup=0\r\n");
    {
        LoadedEffect fx(copy);
        ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
        const DialogView view = runDialog(fx.session(), {kRestore, kCloseBox});
        EXPECT_FALSE(view.checkedAtOpen);
        EXPECT_FALSE(view.checkedBeforeLastStep);
    }
    AntiAliasSettings expected = AntiAliasSettings::builtIn();
    expected.colorkeyGroup = 0;
    EXPECT_EQ(copy.ini(), everyKey(expected));

    // Already built-in: nothing is written.
    ModuleFolder plain;
    plain.writeIni("[ui]\r\nColorkeyGroup=1\r\n");
    LoadedEffect fx(plain);
    ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
    runDialog(fx.session(), {kRestore, kOk});
    EXPECT_EQ(plain.ini(), (IniContents{{"ui", {{"ColorkeyGroup", "1"}}}}));
}

TEST(OptionDialog, UncheckingTheGroupGivesThePlainLayoutNextTime) {
    ModuleFolder copy;
    {
        LoadedEffect fx(copy);
        ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
        EXPECT_EQ(fx.session().params().registeredCount(), 9);
        const DialogView view = runDialog(fx.session(), {kToggleGroup, kCloseBox});
        EXPECT_TRUE(view.checkedAtOpen);
        EXPECT_FALSE(view.checkedBeforeLastStep);
        // The dialog changes nothing of the running instance.
        EXPECT_EQ(fx.session().params().registeredCount(), 9);
    }
    AntiAliasSettings expected = AntiAliasSettings::builtIn();
    expected.colorkeyGroup = 0;
    EXPECT_EQ(copy.ini(), everyKey(expected));

    LoadedEffect restarted(copy);
    ASSERT_EQ(restarted.session().setUp(), PF_Err_NONE);
    EXPECT_EQ(restarted.session().reportedNumParams(), 8);
    EXPECT_EQ(restarted.session().params().registered(4).def.param_type, PF_Param_CHECKBOX);
}

TEST(OptionDialog, AnyNonZeroGroupValueIsCheckedAndStoredAsOne) {
    ModuleFolder copy;
    copy.writeIni("[ui]\r\nColorkeyGroup=5\r\n");
    {
        LoadedEffect fx(copy);
        ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
        EXPECT_EQ(fx.session().reportedNumParams(), 10);
        const DialogView view = runDialog(fx.session(), {kOk});
        EXPECT_TRUE(view.checkedAtOpen);
    }
    EXPECT_EQ(copy.ini(), everyKey(AntiAliasSettings::builtIn()));
}

TEST(OptionDialog, OldHostDisablesTheDefaultButtonsAndStoresOnlyTheGroup) {
    ModuleFolder copy;
    HostSettings settings;
    settings.apiMajor = 12;
    settings.apiMinor = 11;
    LoadedEffect fx(copy, settings);
    testhost::Session& s = fx.session();
    ASSERT_EQ(s.setUp(), PF_Err_NONE);
    s.setParam("softness", 5);
    const DialogView view = runDialog(s, {kSetCurrent, kRestore, kToggleGroup, kOk});
    EXPECT_FALSE(view.controls.at(1010).enabled);
    EXPECT_FALSE(view.controls.at(1012).enabled);
    EXPECT_TRUE(view.controls.at(1011).enabled);
    EXPECT_EQ(copy.ini(), (IniContents{{"ui", {{"ColorkeyGroup", "0"}}}}));
}

TEST(OptionDialog, DefaultsThatCannotBeStoredAreReportedAndTheIniIsKept) {
    // Read-only: the module leaves it alone (Wine itself would let it be
    // replaced). A folder of the INI's name is the same failure (unit tests).
    ModuleFolder copy;
    const std::string earlier = "[defaults]\r\nSoftness=40\r\n[ui]\r\nColorkeyGroup=1\r\n";
    copy.writeIni(earlier);
    SetFileAttributesA(copy.iniPath().c_str(), FILE_ATTRIBUTE_READONLY);
    const std::vector<std::string> files = aatest::filesIn(copy.dir().path());
    {
        LoadedEffect fx(copy);
        testhost::Session& s = fx.session();
        ASSERT_EQ(s.setUp(), PF_Err_NONE);
        s.setParam("softness", 5);
        runDialog(s, {kSetCurrent, kOk}, PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_TRUE(s.lastOutData().out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE);
        EXPECT_EQ(s.returnMessage(), "Couldn't save the default settings to " + copy.iniPath() + ".");
        EXPECT_EQ(s.tearDown(), PF_Err_NONE);
        EXPECT_EQ(fx.host().handles().stats().live, 0);
    }
    EXPECT_EQ(aatest::readFile(copy.iniPath()), earlier);
    EXPECT_EQ(aatest::filesIn(copy.dir().path()), files);
    SetFileAttributesA(copy.iniPath().c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(OptionDialog, AfterAFailedSetupNoDialogOpensAndNothingIsWritten) {
    // A hostile host sends DO_DIALOG with the four parameters registered
    // before the fifth add_param failed: the layout the array shows (a group
    // at index 4) is longer than the array.
    ModuleFolder copy;
    LoadedEffect fx(copy);
    testhost::Session& s = fx.session();
    ASSERT_EQ(s.globalSetup(), PF_Err_NONE);
    fx.host().faults().addParam.arm(5);
    EXPECT_NE(s.paramsSetup(), PF_Err_NONE);
    ASSERT_EQ(s.params().count(), 5);
    ASSERT_EQ(s.sequenceSetup(), PF_Err_NONE);

    DialogDriver driver(kOptionDialog, {kToggleGroup, kOk});  // would write the INI
    EXPECT_EQ(s.doDialog(), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_FALSE(driver.finish().opened);
    EXPECT_FALSE(copy.iniExists());
    EXPECT_EQ(s.tearDown(), PF_Err_NONE);
    EXPECT_EQ(fx.host().handles().stats().live, 0);
}

}  // namespace
