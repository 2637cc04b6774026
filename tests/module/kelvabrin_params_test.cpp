// Kelvabrin's 29 parameters as the host registers them (ids, names, order,
// groups, ranges, defaults, every flag; disabled in render-engine mode), and
// the parameters UPDATE_PARAMS_UI disables for each setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "aa_module_session.h"

namespace {

using namespace aatest;

// One registered parameter as saved projects see it. Sliders and float
// sliders: valid and slider ranges, default (and precision, display flags);
// checkbox and popup: default (popup: its items); colour: red, green, blue.
struct Expected {
    // Ids do not follow the host index: "Keep Division" has id 54 but stands at index 28. Id and
    // position are therefore checked separately.
    A_long id;
    PF_ParamType type;
    const char* name;
    PF_ParamFlags flags;
    // An entry may stop early, and the members it leaves out stay 0. Group entries rely on this,
    // and expectRegistered compares none of these values for them.
    double validMin = 0, validMax = 0, sliderMin = 0, sliderMax = 0, dflt = 0;
    A_short precision = 0;
    PF_ValueDisplayFlags display = 0;
    const char* items = "";
};

// Flags are compared for equality, so the "RGB Blur" group start, listed with 0, fails if the
// module sets this flag on it.
constexpr PF_ParamFlags kCollapsed = PF_ParamFlag_START_COLLAPSED;

// A value may go up to 1000 while the slider itself spans only 0 to 100. The trailing 1 is the
// precision, and the display flags stay 0, unlike in range().
Expected amount(A_long id, const char* name, double dflt) {
    return {id, PF_Param_FLOAT_SLIDER, name, kCollapsed, 0, 1000, 0, 100, dflt, 1};
}
Expected checkbox(A_long id, const char* name, double dflt) {
    return {id, PF_Param_CHECKBOX, name, kCollapsed, 0, 0, 0, 0, dflt};
}
Expected color(A_long id, const char* name) {
    return {id, PF_Param_COLOR, name, kCollapsed};
}
Expected range(A_long id, const char* name) {
    return {id, PF_Param_FLOAT_SLIDER, name, kCollapsed, 0, 100, 0, 50, 0, 1, PF_ValueDisplayFlag_PERCENT};
}

// Host indices 1 to 29.
const std::vector<Expected>& expectedTable() {
    // Position carries meaning: entry i - 1 describes host index i, and the index constants
    // further down (kA, kEnable, kInvert, kKeepDivision) count along this same order. Inserting or
    // moving an entry shifts them. "A" is the eleventh entry, hence kA is 11.
    static const std::vector<Expected> table = {
        {50, PF_Param_POPUP, "Blur Type", kCollapsed, 0, 0, 0, 0, 2, 0, 0, "Gaussian|Box"},
        amount(51, "Blur Amount", 0),
        {52, PF_Param_SLIDER, "Blur Repeat Num", kCollapsed, 1, 10, 1, 10, 3},
        {53, PF_Param_FLOAT_SLIDER, "Blur Aspect", kCollapsed, -100, 100, -10, 10, 0, 1},
        {55, PF_Param_FLOAT_SLIDER, "Brightness", kCollapsed, 0, 100, 0, 100, 0, 1},
        {100, PF_Param_GROUP_START, "RGB Blur", 0},  // opens expanded
        amount(103, "R", 0),
        amount(104, "G", 5),
        amount(105, "B", 15),
        checkbox(102, "Auto Alpha", 1),
        amount(106, "A", 0),
        {101, PF_Param_GROUP_END, "", 0},
        {150, PF_Param_GROUP_START, "Key Colors", kCollapsed},
        checkbox(152, "1 : Enable", 0),
        color(153, "1 : Color"),
        range(154, "1 : Color Range"),
        checkbox(155, "2 : Enable", 0),
        color(156, "2 : Color"),
        range(157, "2 : Color Range"),
        checkbox(158, "3 : Enable", 0),
        color(159, "3 : Color"),
        range(160, "3 : Color Range"),
        checkbox(161, "4 : Enable", 0),
        color(162, "4 : Color"),
        range(163, "4 : Color Range"),
        {164, PF_Param_POPUP, "Mode", kCollapsed, 0, 0, 0, 0, 1, 0, 0, "Normal|Extract|Disable All"},
        checkbox(165, "Invert", 0),
        checkbox(54, "Keep Division", 1),
        {151, PF_Param_GROUP_END, "", 0},
    };
    return table;
}

// A failed count assertion returns only from this helper, so the calling test still goes on to its
// tearDown.
void expectRegistered(Instance& fx, bool renderEngine) {
    const std::vector<Expected>& table = expectedTable();
    // Index 0 is the input layer, so 29 registered parameters make a count of 30. Stopping on a
    // mismatch keeps the loop from asking for indices the host does not hold.
    ASSERT_EQ(fx.host.params().count(), 30);
    EXPECT_EQ(fx.session.reportedNumParams(), 30);
    for (int i = 1; i <= 29; ++i) {
        const Expected& e = table[i - 1];
        const testhost::RegisteredParam r = fx.host.params().registered(i);
        const PF_ParamDef& d = r.def;
        SCOPED_TRACE(::testing::Message() << "host index " << i << " \"" << e.name << "\"");
        EXPECT_EQ(d.uu.id, e.id);
        EXPECT_EQ(d.param_type, e.type);
        EXPECT_EQ(r.name, e.name);
        EXPECT_EQ(d.flags, e.flags);
        const bool groupEnd = e.type == PF_Param_GROUP_END;
        // A group end is expected with 0 in both modes. The other types, group starts included,
        // must have exactly PF_PUI_DISABLED in render-engine mode, so an additional UI flag fails
        // as well.
        EXPECT_EQ(d.ui_flags, renderEngine && !groupEnd ? PF_PUI_DISABLED : 0);
        EXPECT_EQ(d.ui_width, 0);
        EXPECT_EQ(d.ui_height, 0);
        switch (e.type) {
            case PF_Param_FLOAT_SLIDER:
                // Exact comparison works because the table holds only whole numbers small enough
                // for a float to store without rounding.
                EXPECT_EQ(d.u.fs_d.valid_min, e.validMin);
                EXPECT_EQ(d.u.fs_d.valid_max, e.validMax);
                EXPECT_EQ(d.u.fs_d.slider_min, e.sliderMin);
                EXPECT_EQ(d.u.fs_d.slider_max, e.sliderMax);
                EXPECT_EQ(d.u.fs_d.dephault, e.dflt);
                EXPECT_EQ(d.u.fs_d.value, e.dflt);
                EXPECT_EQ(d.u.fs_d.precision, e.precision);
                EXPECT_EQ(d.u.fs_d.display_flags, e.display);
                EXPECT_EQ(d.u.fs_d.fs_flags, 0);  // no phase
                break;
            case PF_Param_SLIDER:
                EXPECT_EQ(d.u.sd.valid_min, e.validMin);
                EXPECT_EQ(d.u.sd.valid_max, e.validMax);
                EXPECT_EQ(d.u.sd.slider_min, e.sliderMin);
                EXPECT_EQ(d.u.sd.slider_max, e.sliderMax);
                EXPECT_EQ(d.u.sd.dephault, e.dflt);
                EXPECT_EQ(d.u.sd.value, e.dflt);
                break;
            case PF_Param_CHECKBOX:
                EXPECT_EQ(d.u.bd.value, e.dflt);
                EXPECT_EQ(d.u.bd.dephault, e.dflt);
                EXPECT_EQ(r.checkboxLabel, "");
                break;
            case PF_Param_POPUP:
                EXPECT_EQ(d.u.pd.value, e.dflt);
                EXPECT_EQ(d.u.pd.dephault, e.dflt);
                EXPECT_EQ(r.popupNames, e.items);
                // The count follows from the item text: "Normal|Extract|Disable All" has two bars,
                // which gives 3 choices.
                EXPECT_EQ(d.u.pd.num_choices, 1 + std::count(e.items, e.items + std::strlen(e.items), '|'));
                break;
            case PF_Param_COLOR:
                // Expected has no colour members: the four key colours share this one default,
                // checked in both value and dephault.
                for (const PF_Pixel& p : {d.u.cd.value, d.u.cd.dephault}) {
                    EXPECT_EQ(p.alpha, 255);
                    EXPECT_EQ(p.red, 3);
                    EXPECT_EQ(p.green, 180);
                    EXPECT_EQ(p.blue, 245);
                }
                break;
            default:
                break;
        }
    }
}

TEST_F(ModuleTest, KelvabrinRegistersItsParametersAsSavedProjectsSeeThem) {
    Instance fx(copy);
    ASSERT_EQ(fx.session.setUp(), kNone);
    expectRegistered(fx, false);
    EXPECT_EQ(fx.session.tearDown(), kNone);
}

TEST_F(ModuleTest, KelvabrinInRenderEngineModeRegistersEveryParameterDisabled) {
    testhost::HostSettings settings;
    // Set before the Instance is built, so that the mode is already on when setUp runs.
    settings.renderEngine = true;
    Instance fx(copy, settings);
    ASSERT_EQ(fx.session.setUp(), kNone);
    expectRegistered(fx, true);
    EXPECT_EQ(fx.session.tearDown(), kNone);
}

// The host indices of the parameters UPDATE_PARAMS_UI touches.
constexpr int kA = 11;
// Each key takes three indices in a row: enable, colour, range. Key 3 (k = 2) has 20, 21 and 22,
// which is why colorOf and rangeOf add 1 and 2.
constexpr int kEnable[4] = {14, 17, 20, 23};
constexpr int kInvert = 27, kKeepDivision = 28;
int colorOf(int k) {
    return kEnable[k] + 1;
}
int rangeOf(int k) {
    return kEnable[k] + 2;
}

struct UiCase {
    const char* name;
    // The popup's value, counted from 1: 1 is Normal, 2 is Extract, 3 is Disable All.
    int mode;
    bool enables[4];
    bool autoAlpha;
    bool renderEngine;
};

// The disabled set the rule gives, written out per parameter.
std::set<int> disabledFor(const UiCase& c) {
    std::set<int> off;
    // Render-engine mode overrides the remaining fields, and the set then includes the group
    // entries too.
    if (c.renderEngine) {
        for (int i = 1; i <= 29; ++i)
            off.insert(i);
        return off;
    }
    const bool all = c.mode == 3;
    bool anyKey = false;
    for (int k = 0; k < 4; ++k) {
        if (all) off.insert(kEnable[k]);
        // A key's colour and range depend on that key's own enable box, while the box itself goes
        // off only under Disable All.
        if (!c.enables[k] || all) {
            off.insert(colorOf(k));
            off.insert(rangeOf(k));
        }
        anyKey = anyKey || c.enables[k];
    }
    // One enabled key is enough to keep both parameters live outside Disable All. For "Extract
    // with key 3 only" the finished set is 15, 16, 18, 19, 24 and 25, so 27 and 28 stay out of it.
    if (all || !anyKey) {
        off.insert(kInvert);
        off.insert(kKeepDivision);
    }
    // Auto Alpha alone decides this one outside render-engine mode, whatever the mode popup and
    // the keys say.
    if (c.autoAlpha) off.insert(kA);
    return off;
}

TEST_F(ModuleTest, KelvabrinDisablesWhatHasNoEffect) {
    // In the last case Normal mode, four enabled keys and Auto Alpha off would disable nothing by
    // themselves, so its whole set comes from render-engine mode.
    const UiCase cases[] = {
        {"Disable All with every key", 3, {true, true, true, true}, true, false},
        {"Normal without keys", 1, {false, false, false, false}, true, false},
        {"Extract with key 3 only", 2, {false, false, true, false}, false, false},
        {"Normal with keys 1 and 4, Auto Alpha off", 1, {true, false, false, true}, false, false},
        {"Disable All without keys", 3, {false, false, false, false}, false, false},
        {"render engine", 1, {true, true, true, true}, false, true},
    };
    for (const UiCase& c : cases) {
        SCOPED_TRACE(c.name);
        testhost::HostSettings settings;
        settings.renderEngine = c.renderEngine;
        Instance fx(copy, settings);
        ASSERT_EQ(fx.session.setUp(), kNone);
        fx.session.setParam("Mode", c.mode);
        for (int k = 0; k < 4; ++k)
            fx.session.setCheckbox(std::to_string(k + 1) + " : Enable", c.enables[k]);
        fx.session.setCheckbox("Auto Alpha", c.autoAlpha);
        // A state left by an earlier update must be cleared where it no longer holds.
        for (int i = 1; i <= 29; ++i) {
            PF_ParamDef d = fx.host.params().current(i);
            // Starting from disabled also exposes unwanted writes: a parameter the module leaves
            // alone still has the flag afterwards.
            d.ui_flags = PF_PUI_DISABLED;
            fx.host.params().updateUi(i, d);
        }
        ASSERT_EQ(fx.session.updateParamsUi(), kNone);
        const std::set<int> off = disabledFor(c);
        // Never touched: the blur's own values, "Auto Alpha", "Mode" and the group entries.
        const std::set<int> untouched = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 26, 29};
        for (int i = 1; i <= 29; ++i) {
            const bool disabled = (fx.host.params().uiFlags(i) & PF_PUI_DISABLED) != 0;
            // The 14 untouched indices and the 15 that disabledFor can name by rule (11, 14 to 25,
            // 27, 28) add up to all 29. Render-engine mode exempts none of them.
            if (!c.renderEngine && untouched.count(i)) {
                EXPECT_TRUE(disabled) << "index " << i << " was touched";
            } else {
                EXPECT_EQ(disabled, off.count(i) == 1) << "index " << i;
            }
        }
        EXPECT_EQ(fx.session.tearDown(), kNone);
    }
}

TEST_F(ModuleTest, KelvabrinUpdatesNoParameterBeyondTheHostsArray) {
    Instance fx(copy);
    ASSERT_EQ(fx.session.setUp(), kNone);
    fx.session.setCheckbox("1 : Enable", true);
    // The host says it holds 15 parameters and leaves entry 14 out.
    std::vector<PF_ParamDef*> params(fx.session.paramArray(), fx.session.paramArray() + 15);
    // The vector copied only pointers, so the session's own array keeps its entry. Index 14 is the
    // last one inside the count of 15, so a check against the count alone would not catch the gap.
    params[14] = nullptr;
    fx.session.setInDataHook([](PF_Cmd, PF_InData& in) { in.num_params = 15; });
    // Drops the updates recorded so far, so that the list read below belongs to the next command
    // alone.
    fx.host.params().clearUiUpdates();
    ASSERT_EQ(fx.session.send(PF_Cmd_UPDATE_PARAMS_UI, params.data()), kNone);
    const std::vector<testhost::ParamUiUpdate> updates = fx.host.params().uiUpdates();
    // Without this, a module that updated nothing would pass the loop below.
    EXPECT_FALSE(updates.empty());
    for (const testhost::ParamUiUpdate& u : updates) {
        EXPECT_LT(u.index, 15);
        EXPECT_NE(u.index, 14);
    }
    // In render-engine mode out_data's count is the bound, the array still is.
    fx.host.settings().renderEngine = true;
    fx.host.params().clearUiUpdates();
    ASSERT_EQ(fx.session.send(PF_Cmd_UPDATE_PARAMS_UI, params.data()), kNone);
    // Here the group entries 12 and 13 are updated as well, though the normal rule leaves them
    // alone.
    EXPECT_EQ(fx.host.params().uiUpdates().size(), 13u);  // 1 .. 14 but the missing 14
    // Removing the hook first keeps the false count of 15 out of the teardown commands.
    fx.session.setInDataHook(nullptr);
    EXPECT_EQ(fx.session.tearDown(), kNone);
}

}  // namespace
