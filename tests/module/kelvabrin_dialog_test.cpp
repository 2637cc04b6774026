// The option dialog and the about text of Kelvabrin.aex, through the stand-in
// host, in the language of this process ("-L JP" on the command line:
// Japanese, code page 932 expected). DO_DIALOG opens the real dialog on the
// test thread; a helper thread reads and presses it. Runs under Xvfb.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "aa_module_fixture.h"
#include "dialog_driver.h"
#include "dialog_process.h"
#include "dialog_template.h"
#include "framework/dialog_texts.h"
#include "messages.h"

namespace {

using aatest::DialogDriver;
using aatest::DialogStep;
using aatest::DialogView;
using aatest::IniContents;
using aatest::japaneseProcess;
using aatest::LoadedEffect;
using aatest::ModuleFolder;
using framework::TextMode;
using testhost::HostSettings;

// Dialog 201: OK, the group box and the two default buttons.
const aatest::DialogSpec kOptionDialog{.controls = {1, 2000, 2001, 2002}};
const DialogStep kOk = DialogStep::click(1);
const DialogStep kSetCurrent = DialogStep::click(2001);
const DialogStep kRestore = DialogStep::click(2002);

// Ties one control of the dialog to its row in two text tables and to the text expected in each
// language. The Japanese text is wide, so it can be compared with what a code page 932 text
// decodes to.
struct DialogText {
    int control;
    int row;              // of the dialog's text table
    int antiAliasingRow;  // the same text in the anti-aliasing module's table
    const char* english;
    const wchar_t* japaneseText;
};

// The rows stand in table order 0, 1, 2. The template test indexes this array directly, entry 0
// against item 1 and so on, because item 0 is the OK button, so reordering it breaks that test.
const DialogText kDialogTexts[] = {
    {2000, 0, 12, "Settings (Valid from next start-up)", L"設定 （次回起動から有効になります）"},
    {2001, 1, 14, "Set current parameter values to default",
     L"現在のパラメータ設定をデフォルト値として記憶する"},
    {2002, 2, 15, "Restore initial default parameter values",
     L"パラメータのデフォルト値設定を初期状態に復帰する"},
};

// Plain ASCII, so the tests can use it both as bytes in the about answer and, through widen, as
// wide text.
const char kNotice[] = "Copyright (C) 2024 TALMO. All rights reserved.";

// Decodes with code page 932 whatever the code page of the process, so the Japanese texts can be
// checked in an English run too. The length -1 converts up to and including the terminator, and
// the buffer holds 255 characters besides it.
std::wstring fromCodePage932(const char* bytes) {
    wchar_t wide[256] = {};
    MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, -1, wide, 256);
    return wide;
}

// Copies each char into one wchar_t without decoding. That is right for ASCII only; a Japanese
// text has to go through fromCodePage932.
std::wstring widen(const char* ascii) {
    return std::wstring(ascii, ascii + std::strlen(ascii));
}

// Opens the dialog with DO_DIALOG, runs the steps in it and checks that the
// dialog leaves no host memory behind. The DO_DIALOG answer goes to *result
// when given, else it must be 0.
DialogView runDialog(LoadedEffect& fx, std::vector<DialogStep> steps, PF_Err* result = nullptr) {
    const testhost::HandleStats before = fx.host().handles().stats();
    // The driver has to exist before DO_DIALOG is sent: that call keeps the test thread busy until
    // the dialog ends, so nothing started after it could press a button.
    DialogDriver driver(kOptionDialog, std::move(steps));
    const PF_Err err = fx.session().doDialog();
    DialogView view = driver.finish();
    // A caller that passes result takes over the check of the answer, as the tests of failed saves
    // do with expectTold. The checks on opening, closing and memory below apply either way.
    if (result) {
        *result = err;
    } else {
        EXPECT_EQ(err, PF_Err_NONE);
        EXPECT_FALSE(fx.session().lastOutData().out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE);
    }
    EXPECT_TRUE(view.opened);
    EXPECT_TRUE(view.closed);
    const testhost::HandleStats after = fx.host().handles().stats();
    EXPECT_EQ(after.live, before.live);
    return view;
}

// Every key "Set current parameter values to default" writes, with the
// values the store test sets and the built-in ones of the rest.
IniContents expectedStoredDefaults() {
    // These 13 plain keys and six for each of the four colour keys make 13 + 4 * 6 = 37, the size
    // the store test asserts. Fractional values are written with six decimals, so 12.5 becomes
    // "12.500000"; popups, checkboxes and colour channels are whole numbers.
    std::map<std::string, std::string> keys = {
        {"Blur Type", "1"},
        {"Blur Amount", "12.500000"},
        {"Blur Repeat Num", "5"},
        {"Blur Aspect", "-2.500000"},
        {"Brightness", "0.000000"},
        {"R", "0.000000"},
        {"G", "5.000000"},
        {"B", "15.000000"},
        {"Auto Alpha", "1"},
        {"A", "7.250000"},
        {"Mode", "2"},
        {"Invert", "0"},
        {"Keep Division", "0"},
    };
    // The store test changes colour key 2 to 10, 20, 30 and enables key 3. The others keep 3, 180,
    // 245 and stay off, so a value written under the wrong number shows up.
    for (int k = 1; k <= 4; ++k) {
        const std::string key = std::to_string(k) + " : ";
        keys[key + "Enable"] = k == 3 ? "1" : "0";
        keys[key + "Color.r"] = k == 2 ? "10" : "3";
        keys[key + "Color.g"] = k == 2 ? "20" : "180";
        keys[key + "Color.b"] = k == 2 ? "30" : "245";
        keys[key + "Color.a"] = "255";
        keys[key + "Color Range"] = "0.000000";
    }
    // The comparison covers the whole file: a second section or a leftover key fails it as much as
    // a wrong value does.
    return {{"Version=1.0", keys}};
}

// DO_DIALOG's answer when the defaults could not be saved or removed: an
// error, and a message the host shows.
void expectTold(LoadedEffect& fx, PF_Err err, const std::string& message) {
    // Reads the output of the last command, so call it straight after the dialog and before
    // another command is sent.
    EXPECT_EQ(err, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_TRUE(fx.session().lastOutData().out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE);
    EXPECT_EQ(fx.session().returnMessage(), message);
}

// Holds two keys whose values differ from the built-in defaults (0 and 1) and from those the store
// test saves (12.5 and 2). A test can thus tell whether the file was read, overwritten or left
// alone. It is compared byte for byte, so the line ends count.
const char kEarlierIni[] = "[Version=1.0]\r\nBlur Amount=3.000000\r\nMode=3\r\n";

// Reads the resource straight from the loaded module, with no session or dialog. Its texts are
// Japanese and its caption is "Option" in either process language; the opened dialog shows other
// ones.
TEST(KelvabrinDialog, ResourceIsTheJapaneseTemplate201) {
    ModuleFolder copy;
    testhost::Module module(copy.path());
    const aatest::DialogTemplate t = aatest::readTemplate(static_cast<HMODULE>(module.nativeHandle()), 201);
    // Popup, caption, system menu, modal frame, set font; not visible.
    EXPECT_EQ(t.style, 0x80C800C0u);
    EXPECT_EQ(t.exStyle, 0u);
    EXPECT_EQ((std::vector<short>{t.x, t.y, t.cx, t.cy}), (std::vector<short>{22, 17, 235, 170}));
    EXPECT_EQ(t.caption, L"Option");
    EXPECT_EQ(t.font, L"MS UI Gothic");
    EXPECT_EQ(t.pointSize, 9);
    // An assertion rather than an expectation, because the lines below index items 0 to 3.
    ASSERT_EQ(t.items.size(), 4u);  // no Cancel button
    aatest::expectItem(t.items[0], 1, L"OK", 0x50030001, 180, 144, 36, 18);
    aatest::expectItem(t.items[1], 2000, kDialogTexts[0].japaneseText, 0x50000007, 6, 6, 222, 76);
    aatest::expectItem(t.items[2], 2001, kDialogTexts[1].japaneseText, 0x50010000, 36, 30, 162, 15);
    aatest::expectItem(t.items[3], 2002, kDialogTexts[2].japaneseText, 0x50010000, 36, 50, 162, 15);
}

// Collects the cases first and checks them in one loop, calling the text functions directly
// without a dialog. An unknown row or mode must give an empty text, not a null pointer.
TEST(KelvabrinDialog, TextTablesInEveryMode) {
    const TextMode byCodePage = japaneseProcess() ? TextMode::japanese : TextMode::english;
    // Two mode values outside the three named ones, one of them negative, so a lookup that uses
    // the mode as an index without a range check is caught.
    const TextMode other = static_cast<TextMode>(3);
    const TextMode negative = static_cast<TextMode>(-1);
    struct Case {
        bool about;
        int id;
        TextMode mode;
        std::wstring expected;
    };
    std::vector<Case> cases;
    for (const DialogText& t : kDialogTexts) {
        cases.push_back({false, t.row, TextMode::japanese, t.japaneseText});
        cases.push_back({false, t.row, TextMode::english, widen(t.english)});
        cases.push_back({false, t.row, TextMode::byCodePage,
                         byCodePage == TextMode::japanese ? t.japaneseText : widen(t.english)});
        cases.push_back({false, t.row, other, L""});
        cases.push_back({false, t.row, negative, L""});
    }
    for (TextMode mode : {TextMode::byCodePage, TextMode::japanese, TextMode::english})
        cases.push_back({false, 3, mode, L""});  // no such row
    // The about rows have a Japanese text only: empty in English.
    const std::wstring notice = widen(kNotice);
    // The about texts are numbered from 1, unlike the dialog rows, so 0 is expected to be empty
    // even in Japanese.
    cases.insert(cases.end(), {
                                  {true, 1, TextMode::japanese, notice},
                                  {true, 1, TextMode::english, L""},
                                  {true, 1, TextMode::byCodePage, japaneseProcess() ? notice : L""},
                                  {true, 2, TextMode::japanese, L"Kelvabrin"},
                                  {true, 2, TextMode::english, L""},
                                  {true, 2, TextMode::byCodePage, japaneseProcess() ? L"Kelvabrin" : L""},
                                  {true, 2, other, L""},
                                  {true, 0, TextMode::japanese, L""},
                              });
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.about ? "about " : "dialog ") << c.id << " mode " << static_cast<int>(c.mode));
        const char* text =
            c.about ? framework::getAboutText(c.id, c.mode) : framework::getDialogText(c.id, c.mode);
        ASSERT_NE(text, nullptr);
        // Code page 932 serves for the English texts as well, since their ASCII letters decode to
        // themselves.
        EXPECT_EQ(fromCodePage932(text), c.expected);
    }

    // The same bytes as the anti-aliasing module's texts, in this process's
    // language.
    EXPECT_EQ(framework::uiTextMode(), byCodePage);
    for (const DialogText& t : kDialogTexts)
        EXPECT_STREQ(framework::getDialogText(t.row, byCodePage), getText(t.antiAliasingRow)) << t.row;
}

TEST(KelvabrinDialog, AboutWithAndWithoutShift) {
    ModuleFolder copy;
    LoadedEffect fx(copy);
    // The notice is about text 1, which is empty in English, so there the answer ends right after
    // the two carriage returns.
    const std::string notice = japaneseProcess() ? kNotice : "";

    fx.host().setShiftHeld(false);
    EXPECT_EQ(fx.session().about(), "Kelvabrin 1.0.2 Release \r\r" + notice);
    EXPECT_EQ(fx.session().lastError(), PF_Err_NONE);
    fx.host().setShiftHeld(true);
    EXPECT_EQ(fx.session().about(), "Kelvabrin 1.0.2 Release build:2 \r\r" + notice);
    EXPECT_EQ(fx.session().lastError(), PF_Err_NONE);
    fx.host().setShiftHeld(false);
    EXPECT_EQ(fx.host().truncatedReturnMessages(), 0);

    EXPECT_EQ(fx.session().tearDown(), PF_Err_NONE);
    EXPECT_EQ(fx.host().handles().stats().live, 0);
}

TEST(KelvabrinDialog, ShowsItsTitleAndTextsCentredOverTheHostAndOkChangesNothing) {
    // A borderless popup, so its window rectangle is just the position and size given: from (40,
    // 30) to (740, 530), with its centre at (390, 280).
    HWND owner = CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 40, 30, 700, 500, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(owner);
    ModuleFolder copy;
    copy.writeIni(kEarlierIni);
    HostSettings settings;
    settings.mainWindow = owner;
    LoadedEffect fx(copy, settings);
    ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
    // Takes the running total, not the live count. runDialog requires the live count to be
    // unchanged, so only the total can show that the dialog took a block and gave it back.
    const int64_t allocationsBefore = fx.host().handles().stats().allocations;

    const DialogView view = runDialog(fx, {kOk});
    // The caption has the values of about text 2, which is empty in English, and not the "Option"
    // of the template.
    EXPECT_EQ(view.caption, japaneseProcess() ? "Kelvabrin" : "");
    for (const DialogText& t : kDialogTexts) {
        SCOPED_TRACE(t.control);
        const aatest::ControlView& c = view.controls.at(t.control);
        EXPECT_EQ(c.text, framework::getDialogText(t.row, framework::uiTextMode()));  // byte for byte
        // The byte comparison above can't show how Windows decoded the text; the wide one catches
        // a text set through the wrong code page.
        EXPECT_EQ(c.wide, japaneseProcess() ? t.japaneseText : widen(t.english));
        EXPECT_TRUE(c.enabled);
    }
    EXPECT_EQ(view.controls.at(1).text, "OK");
    // The window map's entry lived in host memory while the dialog was open.
    EXPECT_GT(fx.host().handles().stats().allocations, allocationsBefore);

    RECT o;
    GetWindowRect(owner, &o);
    const RECT& d = view.dialogRect;
    // The dialog's centre must lie at (390, 280) to within one pixel, the slack that halving an
    // odd difference in size needs.
    EXPECT_NEAR((d.left + d.right) / 2.0, (o.left + o.right) / 2.0, 1.0);
    EXPECT_NEAR((d.top + d.bottom) / 2.0, (o.top + o.bottom) / 2.0, 1.0);

    EXPECT_EQ(aatest::readFile(copy.iniPath()), kEarlierIni);
    EXPECT_EQ(fx.session().tearDown(), PF_Err_NONE);
    EXPECT_EQ(fx.host().handles().stats().live, 0);
    DestroyWindow(owner);
}

TEST(KelvabrinDialog, EscapeAndTheCloseBoxChangeNothing) {
    ModuleFolder copy;
    LoadedEffect fx(copy);  // no host main window: centred on the desktop
    ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
    // Starts without an INI, so a dialog that is dismissed must not create one; the second run
    // below checks that it doesn't alter an existing one either. Windows turns Escape into the
    // Cancel command even though this dialog has no Cancel button.
    const DialogView view = runDialog(fx, {DialogStep::escape()});
    EXPECT_FALSE(copy.iniExists());
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_NEAR((view.dialogRect.left + view.dialogRect.right) / 2.0, (desktop.left + desktop.right) / 2.0,
                1.0);
    EXPECT_NEAR((view.dialogRect.top + view.dialogRect.bottom) / 2.0, (desktop.top + desktop.bottom) / 2.0,
                1.0);

    copy.writeIni(kEarlierIni);
    runDialog(fx, {DialogStep::closeBox()});
    EXPECT_EQ(aatest::readFile(copy.iniPath()), kEarlierIni);
    EXPECT_EQ(fx.session().tearDown(), PF_Err_NONE);
    EXPECT_EQ(fx.host().handles().stats().live, 0);
}

TEST(KelvabrinDialog, StoredCurrentValuesAreTheNextDefaults) {
    ModuleFolder copy;
    copy.writeIni(kEarlierIni);
    {
        // The inner scope ends this instance before the INI is read and before a second one
        // starts, so the values can reach the second only through the file.
        LoadedEffect fx(copy);
        testhost::Session& s = fx.session();
        ASSERT_EQ(s.setUp(), PF_Err_NONE);
        s.setPopup("Blur Type", "Gaussian");
        s.setParam("Blur Amount", 12.5);
        s.setParam("Blur Repeat Num", 5);
        s.setParam("Blur Aspect", -2.5);
        s.setParam("A", 7.25);
        s.setColor("2 : Color", 10, 20, 30);
        s.setCheckbox("3 : Enable", true);
        s.setPopup("Mode", "Extract");
        s.setCheckbox("Keep Division", false);
        runDialog(fx, {kSetCurrent});
        EXPECT_EQ(s.tearDown(), PF_Err_NONE);
    }
    const IniContents stored = copy.ini();
    EXPECT_EQ(stored, expectedStoredDefaults());
    // Checks the count on its own, so a key missing from both the file and the expected table
    // would still be noticed.
    EXPECT_EQ(stored.at("Version=1.0").size(), 37u);

    LoadedEffect restarted(copy);
    testhost::Session& s = restarted.session();
    ASSERT_EQ(s.setUp(), PF_Err_NONE);
    // Returns the definition registered at parameter setup, so the checks below see the default a
    // new instance would get, not a current value. Each must read the union member of its
    // parameter's type: pd for popups, fs_d for fractional sliders, sd for whole-number sliders,
    // cd for colours, bd for checkboxes.
    auto def = [&](const char* name) { return s.params().registered(s.params().indexOf(name)).def; };
    EXPECT_EQ(def("Blur Type").u.pd.dephault, 1);
    EXPECT_DOUBLE_EQ(def("Blur Amount").u.fs_d.dephault, 12.5);
    EXPECT_EQ(def("Blur Repeat Num").u.sd.dephault, 5);
    EXPECT_DOUBLE_EQ(def("Blur Aspect").u.fs_d.dephault, -2.5);
    EXPECT_DOUBLE_EQ(def("A").u.fs_d.dephault, 7.25);
    EXPECT_DOUBLE_EQ(def("G").u.fs_d.dephault, 5.0);
    const PF_Pixel color = def("2 : Color").u.cd.dephault;
    EXPECT_EQ((std::vector<int>{color.alpha, color.red, color.green, color.blue}),
              (std::vector<int>{255, 10, 20, 30}));
    EXPECT_EQ(def("3 : Enable").u.bd.dephault, 1);
    EXPECT_EQ(def("Mode").u.pd.dephault, 2);
    EXPECT_EQ(def("Keep Division").u.bd.dephault, 0);
}

TEST(KelvabrinDialog, RestoreDeletesTheIniAndTheBuiltInDefaultsReturn) {
    ModuleFolder copy;
    copy.writeIni(kEarlierIni);
    {
        LoadedEffect fx(copy);
        ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
        // Proves that the INI was read at start-up. Without it, the 0.0 expected after the restart
        // would also pass if the file had been ignored all along.
        ASSERT_DOUBLE_EQ(fx.session().params().registered(2).def.u.fs_d.dephault, 3.0);  // "Blur Amount"
        runDialog(fx, {kRestore});
        EXPECT_FALSE(copy.iniExists());
        EXPECT_EQ(fx.session().tearDown(), PF_Err_NONE);
    }
    LoadedEffect restarted(copy);
    testhost::Session& s = restarted.session();
    ASSERT_EQ(s.setUp(), PF_Err_NONE);
    EXPECT_DOUBLE_EQ(s.params().registered(2).def.u.fs_d.dephault, 0.0);
    // The INI had set this to 3, so 1 shows that the file's second key has lost its effect as
    // well.
    EXPECT_EQ(s.params().registered(26).def.u.pd.dephault, 1);  // "Mode": Normal
}

TEST(KelvabrinDialog, ADialogThatCannotBeSetUpEndsAtOnceAndWritesNothing) {
    ModuleFolder copy;
    copy.writeIni(kEarlierIni);
    LoadedEffect fx(copy);
    ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
    // Counted after set-up, when the session already holds its own blocks; the failed dialog must
    // bring the count back to this value. Arming the fault before set-up would hit one of those
    // blocks instead.
    const int64_t live = fx.host().handles().stats().live;
    // The window map's entry is the dialog's first block of host memory.
    fx.host().handles().allocationFault().arm(1);
    // Drives the dialog directly, because runDialog demands that it opens. The scripted press
    // would store the defaults if the dialog did appear, so the unchanged INI at the end shows
    // that it was never carried out.
    DialogDriver driver(kOptionDialog, {kSetCurrent}, {}, 5000);
    EXPECT_EQ(fx.session().doDialog(), PF_Err_OUT_OF_MEMORY);
    EXPECT_FALSE(driver.finish().opened);
    EXPECT_EQ(fx.host().handles().allocationFault().trips(), 1);
    EXPECT_EQ(fx.host().handles().stats().live, live);
    EXPECT_EQ(aatest::readFile(copy.iniPath()), kEarlierIni);
}

TEST(KelvabrinDialog, OldHostDisablesBothDefaultButtons) {
    ModuleFolder copy;
    HostSettings settings;
    // With API version 12.11 the dialog still opens and OK still closes it, but nothing can be
    // stored or restored. The test covers this one version and doesn't tell where the limit lies.
    settings.apiMajor = 12;
    settings.apiMinor = 11;
    LoadedEffect fx(copy, settings);
    ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
    const DialogView view = runDialog(fx, {kOk});
    EXPECT_FALSE(view.controls.at(2001).enabled);
    EXPECT_FALSE(view.controls.at(2002).enabled);
    EXPECT_TRUE(view.controls.at(1).enabled);
    EXPECT_FALSE(copy.iniExists());
}

TEST(KelvabrinDialog, AnIniThatCannotBeChangedIsReportedAndKept) {
    ModuleFolder copy;
    LoadedEffect fx(copy);
    ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
    fx.session().setParam("Blur Amount", 40);

    // Another program holds the INI open without sharing it.
    copy.writeIni(kEarlierIni);
    // Share mode 0 makes other attempts to open the file fail while the handle is open. It has to
    // be closed before the test reads the file back.
    HANDLE held = CreateFileA(copy.iniPath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    PF_Err err = PF_Err_NONE;
    runDialog(fx, {kSetCurrent}, &err);
    CloseHandle(held);
    expectTold(fx, err, "Couldn't save the default settings to " + copy.iniPath() + ".");
    EXPECT_EQ(aatest::readFile(copy.iniPath()), kEarlierIni);

    // A folder of the INI's name.
    ASSERT_TRUE(DeleteFileA(copy.iniPath().c_str()));
    ASSERT_TRUE(CreateDirectoryA(copy.iniPath().c_str(), nullptr));
    runDialog(fx, {kSetCurrent}, &err);
    expectTold(fx, err, "Couldn't save the default settings to " + copy.iniPath() + ".");
    // The failed save must leave the folder in place rather than replace it with a file.
    EXPECT_TRUE(GetFileAttributesA(copy.iniPath().c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    // Nor can such an INI be removed.
    runDialog(fx, {kRestore}, &err);
    expectTold(fx, err, "Couldn't remove the default settings file " + copy.iniPath() + ".");
    EXPECT_TRUE(GetFileAttributesA(copy.iniPath().c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    RemoveDirectoryA(copy.iniPath().c_str());

    // Nothing of the failed attempts is left beside the module.
    EXPECT_EQ(aatest::filesIn(copy.dir().path()), std::vector<std::string>{"Kelvabrin.aex"});
    EXPECT_EQ(fx.session().tearDown(), PF_Err_NONE);
    EXPECT_EQ(fx.host().handles().stats().live, 0);
}

TEST(KelvabrinDialog, AModulePathTheIniRuleRejectsDeletesNothing) {
    // The host reports a module path whose INI would be the file itself.
    ModuleFolder copy;
    const std::string reported = copy.dir().file("Kelvabrin.ini");
    // A real copy of the module stands at the reported path, so there is something to lose if the
    // restore deletes it. The module that runs is still the one in the folder; only the path the
    // host reports differs.
    ASSERT_TRUE(CopyFileA(copy.path().c_str(), reported.c_str(), FALSE));
    HostSettings settings;
    settings.exeFilePath = reported;
    LoadedEffect fx(copy, settings);
    ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
    // No result is passed, so runDialog also requires a plain success here: the rejected path
    // leads to no error and no message.
    runDialog(fx, {kRestore});
    EXPECT_TRUE(aatest::fileExists(reported));
    EXPECT_EQ(aatest::readFile(reported), aatest::readFile(copy.path()));
}

}  // namespace
