// Parameters of the anti-aliasing module as the host sees them: the table in
// both layouts, INI defaults, the old-host rule, and the UI states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aa_module_fixture.h"
#include "anti_alias.h"

namespace {

using aatest::LoadedEffect;
using aatest::ModuleFolder;
using testhost::HostSettings;

struct ExpectedParam {
    A_long id;
    std::string name;
    PF_ParamType type;
    PF_ParamFlags flags;
    // Compared for sliders only; the other types carry zeros here.
    A_long minimum, maximum;  // sliders
};

// Expected on every parameter except the group start, which has no flags.
constexpr PF_ParamFlags kCollapsed = PF_ParamFlag_START_COLLAPSED;

// The rows stand in registration order, and the id is separate from the position: bias has id 7
// but comes third. Row i is the host's parameter i + 1, because index 0 is the input layer.
std::vector<ExpectedParam> expectedTable(bool grouped) {
    std::vector<ExpectedParam> t = {
        {1, "color threshold", PF_Param_SLIDER, kCollapsed, 1, 255},
        {2, "softness", PF_Param_SLIDER, kCollapsed, 0, 100},
        {7, "bias", PF_Param_SLIDER, kCollapsed, 0, 100},
        {3, "color key enable", PF_Param_CHECKBOX, kCollapsed | PF_ParamFlag_SUPERVISE, 0, 0},
        {4, "key color", PF_Param_COLOR, kCollapsed, 0, 0},
        {5, "key color threshold", PF_Param_SLIDER, kCollapsed, 0, 255},
        {6, "invert", PF_Param_CHECKBOX, kCollapsed, 0, 0},
    };
    if (grouped) {
        // The group start goes in after bias and moves the key parameters up by one. The switch is
        // at index 4 in the plain layout and at 5 in the grouped one, where the start takes 4 and
        // the end 9.
        t.insert(t.begin() + 3, {1000, "color key", PF_Param_GROUP_START, 0, 0, 0});
        t.push_back({1001, "", PF_Param_GROUP_END, kCollapsed, 0, 0});
    }
    return t;
}

// Checks ids, names, order, types, flags, ranges, and that every value equals its default.
void expectTable(testhost::Session& session, bool grouped, PF_ParamUIFlags uiFlags,
                 const AntiAliasSettings& defaults) {
    const auto table = expectedTable(grouped);
    // The count reported to the host includes the input layer: 9 + 1 grouped, 7 + 1 plain.
    // registeredCount leaves that layer out.
    EXPECT_EQ(session.reportedNumParams(), grouped ? 10 : 8);
    // A wrong count stops here, before the loop asks for parameters that were not registered. The
    // assertion ends only this helper; the calling test goes on.
    ASSERT_EQ(session.params().registeredCount(), static_cast<int>(table.size()));
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        SCOPED_TRACE("index " + std::to_string(i + 1));
        const ExpectedParam& e = table[i];
        const testhost::RegisteredParam r = session.params().registered(i + 1);
        const PF_ParamDef& d = r.def;
        EXPECT_EQ(d.uu.id, e.id);
        EXPECT_EQ(r.name, e.name);
        EXPECT_EQ(d.param_type, e.type);
        EXPECT_EQ(d.flags, e.flags);
        EXPECT_EQ(d.ui_flags, uiFlags);
        if (e.type == PF_Param_SLIDER) {
            // Picks the setting by id, not by position, so the same code serves both layouts. The
            // last branch is id 5, the key color threshold.
            const A_long value = e.id == 1   ? defaults.colorThreshold
                                 : e.id == 2 ? defaults.softness
                                 : e.id == 7 ? defaults.bias
                                             : defaults.colorkeyThreshold;
            EXPECT_EQ(d.u.sd.valid_min, e.minimum);
            EXPECT_EQ(d.u.sd.valid_max, e.maximum);
            EXPECT_EQ(d.u.sd.slider_min, e.minimum);
            EXPECT_EQ(d.u.sd.slider_max, e.maximum);
            // The default is compared unclamped while the range stays fixed: with 300 in the INI
            // the value is 300 and valid_max is still 255.
            EXPECT_EQ(d.u.sd.value, value);
            EXPECT_EQ(d.u.sd.dephault, value);
            EXPECT_STREQ(d.u.sd.value_str, "");
            EXPECT_STREQ(d.u.sd.value_desc, "");
        } else if (e.type == PF_Param_CHECKBOX) {
            // A checkbox registers on (1) for any non-zero setting.
            const bool on = (e.id == 3 ? defaults.colorkeyEnable : defaults.colorkeyInvert) != 0;
            EXPECT_EQ(d.u.bd.value, on ? 1 : 0);
            EXPECT_EQ(d.u.bd.dephault, on ? 1 : 0);
            EXPECT_EQ(r.checkboxLabel, "");
        } else if (e.type == PF_Param_COLOR) {
            for (const PF_Pixel& p : {d.u.cd.value, d.u.cd.dephault}) {
                EXPECT_EQ(p.alpha, 255);
                // Each color setting is an int cut to its low byte, so 300 would be expected as
                // 300 - 256 = 44. Alpha does not come from the settings.
                EXPECT_EQ(p.red, static_cast<A_u_char>(defaults.keycolorR));
                EXPECT_EQ(p.green, static_cast<A_u_char>(defaults.keycolorG));
                EXPECT_EQ(p.blue, static_cast<A_u_char>(defaults.keycolorB));
            }
        }
    }
}

TEST(Params, TableInBothLayouts) {
    {
        ModuleFolder copy;  // no INI: the grouped layout
        // Declared after the folder so that it is destroyed first: the module is unloaded before
        // its file is removed.
        LoadedEffect fx(copy);
        ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
        expectTable(fx.session(), true, PF_PUI_NONE, AntiAliasSettings::builtIn());
    }
    {
        ModuleFolder copy;
        // The INI has to be in place before setup, which reads the group choice that decides the
        // layout.
        copy.writeIni("[ui]\r\nColorkeyGroup=0\r\n");
        LoadedEffect fx(copy);
        ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
        AntiAliasSettings defaults = AntiAliasSettings::builtIn();
        defaults.colorkeyGroup = 0;
        expectTable(fx.session(), false, PF_PUI_NONE, defaults);
    }
}

TEST(Params, IniValuesAreRegisteredAsTheyAre) {
    ModuleFolder copy;
    copy.writeIni(
        "[defaults]\r\nColorThreshold=300\r\nSoftness=-5\r\nBias=100\r\nColorkeyEnable=1\r\nKeycolorR=1\r\n"
        "KeycolorG=2\r\nKeycolorB=3\r\nColorkeyThreshold=256\r\nColorkeyInvert=1\r\n[ui]\r\nColorkeyGroup="
        "7\r\n");
    LoadedEffect fx(copy);
    ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
    // The values follow the field order of AntiAliasSettings. 300, -5 and 256 lie outside their
    // slider ranges and still arrive unchanged, and the group choice 7 gives the grouped layout
    // like any other non-zero number.
    expectTable(fx.session(), true, PF_PUI_NONE, {300, -5, 100, 1, 1, 2, 3, 256, 1, 7});
}

TEST(Params, OldHostKeepsBuiltInDefaultsAndReadsTheGroupChoice) {
    const std::string ini = "[defaults]\r\nColorThreshold=40\r\nSoftness=20\r\n[ui]\r\nColorkeyGroup=0\r\n";
    const struct {
        A_long appl;
        A_short major, minor;
        bool old;
    } hosts[] = {
        {PF_ApplId_AfterEffects, 12, 11, true},
        {PF_ApplId_AfterEffects, 11, 0, true},
        {PF_ApplId_AfterEffects, 12, 12, false},
        {PF_ApplId_PremierePro, 11, 0, false},
    };
    for (const auto& h : hosts) {
        SCOPED_TRACE(std::to_string(h.major) + "." + std::to_string(h.minor));
        ModuleFolder copy;
        copy.writeIni(ini);
        HostSettings settings;
        settings.applId = h.appl;
        settings.apiMajor = h.major;
        settings.apiMinor = h.minor;
        LoadedEffect fx(copy, settings);
        ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
        AntiAliasSettings defaults = AntiAliasSettings::builtIn();
        // Each host, old or not, takes the group choice from the INI, so all four runs expect the
        // plain layout.
        defaults.colorkeyGroup = 0;
        // Only the two keys in the INI differ from the built-in values; an old host must not show
        // them.
        if (!h.old) {
            defaults.colorThreshold = 40;
            defaults.softness = 20;
        }
        expectTable(fx.session(), false, PF_PUI_NONE, defaults);
    }
}

TEST(Params, CheckboxDefaultsRegisterAsOnOrOff) {
    // The INI holds any int; the engine takes every non-zero one as on, and
    // so does the check box: 256 and 512 have a low byte of 0.
    for (const char* value : {"256", "512", "-256", "65536", "-1", "2", "0"}) {
        SCOPED_TRACE(std::string("value ") + value);
        ModuleFolder copy;
        copy.writeIni(std::string("[defaults]\r\nColorkeyEnable=") + value + "\r\nColorkeyInvert=" + value +
                      "\r\n[ui]\r\nColorkeyGroup=0\r\n");
        LoadedEffect fx(copy);
        ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
        const A_long on = std::string(value) != "0" ? 1 : 0;
        // In the plain layout, 4 is the key switch and 7 is invert. Both get the same number from
        // the INI.
        for (int index : {4, 7}) {
            const PF_ParamDef def = fx.session().params().registered(index).def;
            EXPECT_EQ(def.u.bd.value, on) << index;
            EXPECT_EQ(def.u.bd.dephault, on) << index;
        }
    }
}

// Keeps the order of the calls and any repeats, so comparing the result with a list also shows
// that no parameter was updated twice or out of turn.
std::vector<A_long> updatedIndices(testhost::Session& session) {
    std::vector<A_long> indices;
    for (const auto& u : session.params().uiUpdates())
        indices.push_back(u.index);
    return indices;
}

TEST(Params, RenderEngineModeDisablesEveryParameter) {
    for (bool grouped : {true, false}) {
        SCOPED_TRACE(grouped ? "grouped" : "plain");
        ModuleFolder copy;
        if (!grouped) copy.writeIni("[ui]\r\nColorkeyGroup=0\r\n");
        HostSettings settings;
        settings.renderEngine = true;
        LoadedEffect fx(copy, settings);
        testhost::Session& s = fx.session();
        ASSERT_EQ(s.setUp(), PF_Err_NONE);
        AntiAliasSettings defaults = AntiAliasSettings::builtIn();
        defaults.colorkeyGroup = grouped ? 1 : 0;
        // The parameters are already disabled when they are registered, before any UI command
        // arrives.
        expectTable(s, grouped, PF_PUI_DISABLED, defaults);

        for (PF_Cmd cmd : {PF_Cmd_UPDATE_PARAMS_UI, PF_Cmd_USER_CHANGED_PARAM}) {
            // Empties the log, so each command has to send the full set of updates by itself.
            s.params().clearUiUpdates();
            ASSERT_EQ(cmd == PF_Cmd_UPDATE_PARAMS_UI ? s.updateParamsUi() : s.userChangedParam(4),
                      PF_Err_NONE);
            // threshold, softness, enable, keyColor, keyThreshold, invert, bias, groupStart, groupEnd
            const std::vector<A_long> order = grouped ? std::vector<A_long>{1, 2, 5, 6, 7, 8, 3, 4, 9}
                                                      : std::vector<A_long>{1, 2, 4, 5, 6, 7, 3};
            // The order is that of the calls, not of the indices: bias, index 3, comes after the
            // key parameters. In the grouped layout both ends of the group are disabled as well.
            EXPECT_EQ(updatedIndices(s), order);
            for (const auto& u : s.params().uiUpdates())
                EXPECT_TRUE(u.uiFlags & PF_PUI_DISABLED) << u.index;
        }
    }
}

TEST(Params, PlainLayoutKeySwitchGreysOutTheKeyParameters) {
    ModuleFolder copy;
    copy.writeIni("[ui]\r\nColorkeyGroup=0\r\n");
    LoadedEffect fx(copy);
    testhost::Session& s = fx.session();
    ASSERT_EQ(s.setUp(), PF_Err_NONE);
    // Position of the switch in the plain layout; key color, its threshold and invert follow at 5,
    // 6 and 7.
    const int enable = 4;

    // Key off: the separator once, then the three key parameters disabled.
    ASSERT_EQ(s.updateParamsUi(), PF_Err_NONE);
    auto updates = s.params().uiUpdates();
    // An assertion, since the lines below index into the list.
    ASSERT_EQ(updates.size(), 4u);
    EXPECT_EQ(updates[0].index, enable);
    EXPECT_EQ(updates[0].uiFlags, PF_PUI_ECW_SEPARATOR);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(updates[i].index, enable + i);
        EXPECT_EQ(updates[i].uiFlags, PF_PUI_DISABLED);
    }

    // Key on: the three are enabled again; the separator is not set twice.
    s.params().clearUiUpdates();
    // Changes the value only. The module reacts when the command on the next line reaches it.
    s.setCheckbox(enable, true);
    ASSERT_EQ(s.userChangedParam(enable), PF_Err_NONE);
    EXPECT_EQ(updatedIndices(s), (std::vector<A_long>{5, 6, 7}));
    for (int i = 5; i <= 7; ++i)
        EXPECT_EQ(s.params().uiFlags(i), PF_PUI_NONE);
    // Clearing the log does not reset the flags a parameter has, so the separator from the first
    // update is still there although it was not sent again.
    EXPECT_EQ(s.params().uiFlags(enable), PF_PUI_ECW_SEPARATOR);

    // Off again.
    s.params().clearUiUpdates();
    s.setCheckbox(enable, false);
    ASSERT_EQ(s.userChangedParam(enable), PF_Err_NONE);
    EXPECT_EQ(updatedIndices(s), (std::vector<A_long>{5, 6, 7}));
    for (int i = 5; i <= 7; ++i)
        EXPECT_EQ(s.params().uiFlags(i), PF_PUI_DISABLED);
    // Threshold, softness and bias do not depend on the key switch and keep the flags they were
    // registered with.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(s.params().uiFlags(i), PF_PUI_NONE);
}

TEST(Params, GroupedLayoutLeavesTheGroupAndTheSwitchAlone) {
    ModuleFolder copy;
    LoadedEffect fx(copy);
    testhost::Session& s = fx.session();
    ASSERT_EQ(s.setUp(), PF_Err_NONE);
    // Off, on and off again covers the first update and a change in each direction.
    for (bool on : {false, true, false}) {
        s.params().clearUiUpdates();
        // Index 5 is the switch here, because the group start takes 4.
        s.setCheckbox(5, on);
        ASSERT_EQ(s.updateParamsUi(), PF_Err_NONE);
        // Three updates and no more: unlike the plain layout, this one sets no separator on the
        // switch.
        EXPECT_EQ(updatedIndices(s), (std::vector<A_long>{6, 7, 8}));
        for (int i = 6; i <= 8; ++i)
            EXPECT_EQ(s.params().uiFlags(i), on ? PF_PUI_NONE : PF_PUI_DISABLED);
        for (int i : {1, 2, 3, 4, 5, 9})
            EXPECT_EQ(s.params().uiFlags(i), PF_PUI_NONE) << i;
    }
}

TEST(Params, HostFailuresAreReturned) {
    {
        // The fourth add_param fails: setup ends there.
        ModuleFolder copy;
        LoadedEffect fx(copy);
        // Global setup runs alone, so that the fault armed next meets the first add_param calls of
        // PARAMS_SETUP.
        ASSERT_EQ(fx.session().globalSetup(), PF_Err_NONE);
        fx.host().faults().addParam.armWith(4, PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(fx.session().paramsSetup(), PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(fx.session().params().registeredCount(), 3);
        // The parameter count is reported only once every parameter has been added, so after a
        // failure it stays 0 even though three were registered.
        EXPECT_EQ(fx.session().reportedNumParams(), 0);  // not set
    }
    {
        ModuleFolder copy;
        LoadedEffect fx(copy);
        ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
        // Taken away after a complete setup, so the error can only come from the UI update, which
        // needs this suite.
        fx.host().settings().removeSuite(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion2);
        EXPECT_EQ(fx.session().updateParamsUi(), PF_Err_BAD_CALLBACK_PARAM);
    }
    {
        ModuleFolder copy;
        LoadedEffect fx(copy);
        ASSERT_EQ(fx.session().globalSetup(), PF_Err_NONE);
        // Without the basic suite pointer no other suite can be acquired, so setup has to fail
        // before its first add_param.
        fx.session().setInDataHook([](PF_Cmd, PF_InData& in) { in.pica_basicP = nullptr; });
        EXPECT_EQ(fx.session().paramsSetup(), PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_EQ(fx.session().params().registeredCount(), 0);
    }
}

// The commands that read parameters, each refusing what a short parameter
// array cannot give: RENDER at 8 and 16 bits, a smart render, and both
// UI-state commands. The output stays untouched and nothing is left over.
void expectShortArrayRefused(testhost::Session& s) {
    for (int depth : {8, 16}) {
        testhost::World in(8, 8, depth), out(8, 8, depth);
        // Noise in the input makes a plain copy into the output visible as a difference from the
        // untouched world built for the comparison.
        in.fillNoise(7);
        EXPECT_EQ(s.render(in, out), PF_Err_INTERNAL_STRUCT_DAMAGED) << depth;
        EXPECT_EQ(out.countDifferences(testhost::World(8, 8, depth)), 0) << depth;
    }
    testhost::World in(8, 8, 8), out(8, 8, 8);
    in.fillNoise(7);
    const testhost::SmartRenderResult r = s.smartRender(in, out);
    EXPECT_EQ(r.preRenderError, PF_Err_INTERNAL_STRUCT_DAMAGED);
    // The refusal comes at pre-render, so the render step of the smart render must not run at all.
    EXPECT_EQ(r.smartRendersRun, 0);
    EXPECT_EQ(out.countDifferences(testhost::World(8, 8, 8)), 0);
    s.params().clearUiUpdates();
    EXPECT_EQ(s.updateParamsUi(), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(s.userChangedParam(1), PF_Err_INTERNAL_STRUCT_DAMAGED);
    // The check comes before any update: a command may not change some parameters and then refuse.
    EXPECT_TRUE(s.params().uiUpdates().empty());
}

// Meant for after tearDown, when nothing the module took from the host may remain: handles,
// checked-out parameters and layer pixels, suites and worlds.
void expectEverythingGivenBack(testhost::Host& host) {
    EXPECT_EQ(host.handles().stats().live, 0);
    EXPECT_EQ(host.checkouts().stats().outstandingParams(), 0);
    EXPECT_EQ(host.checkouts().stats().outstandingLayerPixels(), 0);
    EXPECT_TRUE(host.suites().balanced());
    EXPECT_EQ(host.worlds().stats().live, 0);
}

TEST(Params, CommandsAfterAFailedSetupAnswerDamagedData) {
    // A hostile host goes on after PARAMS_SETUP failed, with the parameters
    // registered so far: none when the App Suite is missing, the first n - 1
    // when the n-th add_param fails.
    for (bool grouped : {true, false}) {
        // 0 stands for the missing App Suite; the other numbers name the add_param call that
        // fails. The upper limit is the number of such calls, 9 grouped and 7 plain, so even a
        // list that lacks just its last entry is tried.
        for (int failing = 0; failing <= (grouped ? 9 : 7); ++failing) {
            SCOPED_TRACE(std::string(grouped ? "grouped" : "plain") +
                         (failing ? ", add_param " + std::to_string(failing) + " fails" : ", no App Suite"));
            ModuleFolder copy;
            if (!grouped) copy.writeIni("[ui]\r\nColorkeyGroup=0\r\n");
            LoadedEffect fx(copy);
            testhost::Session& s = fx.session();
            ASSERT_EQ(s.globalSetup(), PF_Err_NONE);
            if (failing) {
                fx.host().faults().addParam.arm(failing);
            } else {
                fx.host().settings().removeSuite(kPFAppSuite, kPFAppSuiteVersion6);
            }
            EXPECT_NE(s.paramsSetup(), PF_Err_NONE);
            // The count includes the input layer. If call 3 fails, two parameters were registered
            // and the count is 2 + 1 = 3; without the App Suite only the layer is there.
            EXPECT_EQ(s.params().count(), failing ? failing : 1);
            // Sequence setup does not depend on the parameters and succeeds, which lets the later
            // commands reach the module.
            ASSERT_EQ(s.sequenceSetup(), PF_Err_NONE);
            expectShortArrayRefused(s);
            // Teardown must work after a failed setup too, or the check that follows would find
            // leftovers.
            EXPECT_EQ(s.tearDown(), PF_Err_NONE);
            expectEverythingGivenBack(fx.host());
        }
    }
}

TEST(Params, EntriesAboveNumParamsAreNeverRead) {
    // The array holds every parameter, but the host reports fewer.
    for (bool grouped : {true, false}) {
        const A_long full = grouped ? 10 : 8;
        // Runs from no entries up to one too few, so 9 of 10 and 7 of 8 have to be refused as
        // well.
        for (A_long reported = 0; reported < full; ++reported) {
            SCOPED_TRACE(std::string(grouped ? "grouped" : "plain") + ", num_params " +
                         std::to_string(reported));
            ModuleFolder copy;
            if (!grouped) copy.writeIni("[ui]\r\nColorkeyGroup=0\r\n");
            LoadedEffect fx(copy);
            testhost::Session& s = fx.session();
            ASSERT_EQ(s.setUp(), PF_Err_NONE);
            // Confirms that the array itself is complete; the refusals below then follow from the
            // reported number alone.
            ASSERT_EQ(s.params().count(), full);
            s.setInDataHook([reported](PF_Cmd, PF_InData& in) { in.num_params = reported; });
            expectShortArrayRefused(s);
            // An index equal to the reported count is already outside, because counting starts at
            // 0 with the input layer.
            for (A_long index : fx.host().checkouts().paramCheckoutIndices())
                EXPECT_LT(index, reported);
            // The hook is removed first, so teardown sees the real parameter count again.
            s.setInDataHook({});
            EXPECT_EQ(s.tearDown(), PF_Err_NONE);
            expectEverythingGivenBack(fx.host());
        }
    }
}

}  // namespace
