// PARAMS_SETUP: every definition registered with its record, in host-index
// order, the host's count reported, and the first refused one ending it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/param_classes.h"
#include "render_fixture.h"

namespace {

using testhost::RegisteredParam;

class ParamRegisterTest : public ::testing::Test {
  protected:
    fwtest::FrameworkHost fw;
    // Shows what the host received, not the framework's own definition, so an index is meaningful
    // only once it has been registered.
    RegisteredParam at(int index) { return fw.host.params().registered(index); }
};

TEST_F(ParamRegisterTest, EveryDefinitionIsRegisteredWithItsClassRecord) {
    ASSERT_EQ(fw.session.paramsSetup(), PF_Err_NONE);
    EXPECT_EQ(fw.session.reportedNumParams(), fwtest::kParamCount);
    // Both counts include the layer at index 0, which the host supplies and the framework does not
    // register.
    ASSERT_EQ(fw.host.params().count(), fwtest::kParamCount);

    // The row number is the host index. Row 0 only keeps the numbering aligned; the loop starts at
    // 1.
    const struct {
        const char* name;
        PF_ParamType type;
        PF_ParamFlags flags;
    } expected[fwtest::kParamCount] = {
        {"", PF_Param_LAYER, 0},
        {"Type", PF_Param_POPUP, PF_ParamFlag_START_COLLAPSED},
        {"Amount", PF_Param_FLOAT_SLIDER, PF_ParamFlag_START_COLLAPSED},
        {"Group", PF_Param_GROUP_START, PF_ParamFlag_START_COLLAPSED},
        {"R", PF_Param_FLOAT_SLIDER, PF_ParamFlag_START_COLLAPSED},
        {"Auto", PF_Param_CHECKBOX, PF_ParamFlag_START_COLLAPSED | PF_ParamFlag_SUPERVISE},
        {"", PF_Param_GROUP_END, 0},
        {"Repeat", PF_Param_SLIDER, PF_ParamFlag_START_COLLAPSED},
        {"Color", PF_Param_COLOR, PF_ParamFlag_START_COLLAPSED},
        {"Keep", PF_Param_CHECKBOX, PF_ParamFlag_START_COLLAPSED},
    };
    for (int i = 1; i < fwtest::kParamCount; ++i) {
        const PF_ParamDef d = at(i).def;
        EXPECT_EQ(at(i).name, expected[i].name) << i;
        EXPECT_EQ(d.param_type, expected[i].type) << i;
        EXPECT_EQ(d.flags, expected[i].flags) << i;
        // Ids are separate from host indices: the group's end, for example, has index 6 and id
        // 101.
        EXPECT_EQ(d.uu.id, fwtest::kIdsByHostIndex[i]) << i;
    }

    const PF_PopupDef type = at(1).def.u.pd;
    EXPECT_EQ(type.value, 2);
    // Popup values count from 1, so 2 selects "B".
    EXPECT_EQ(type.dephault, 2);
    EXPECT_EQ(type.num_choices, 3);
    EXPECT_EQ(at(1).popupNames, "A|B|C");

    const PF_FloatSliderDef amount = at(2).def.u.fs_d;
    // The value is a double while the default and the ranges are floats, hence the different
    // literals.
    EXPECT_EQ(amount.value, 10.5);
    EXPECT_EQ(amount.dephault, 10.5f);
    EXPECT_EQ(amount.valid_min, 0.0f);
    EXPECT_EQ(amount.valid_max, 1000.0f);
    EXPECT_EQ(amount.slider_min, 0.0f);
    EXPECT_EQ(amount.slider_max, 100.0f);
    EXPECT_EQ(amount.precision, 1);
    EXPECT_EQ(amount.display_flags, PF_ValueDisplayFlag_NONE);
    EXPECT_EQ(amount.fs_flags, PF_FSliderFlag_NONE);
    // The suffix matters: 0.05 has no exact binary form, so the float field would not equal the
    // double 0.05.
    EXPECT_EQ(amount.curve_tolerance, 0.05f);

    const PF_FloatSliderDef r = at(4).def.u.fs_d;
    EXPECT_EQ(r.value, 5.0);
    EXPECT_EQ(r.valid_min, -100.0f);
    EXPECT_EQ(r.slider_max, 10.0f);
    EXPECT_EQ(r.precision, 2);
    EXPECT_EQ(r.display_flags, PF_ValueDisplayFlag_PERCENT);
    EXPECT_EQ(r.fs_flags, PF_FSliderFlag_WANT_PHASE);

    const PF_CheckBoxDef autoBox = at(5).def.u.bd;
    EXPECT_EQ(autoBox.value, 1);
    EXPECT_EQ(autoBox.dephault, 1);
    EXPECT_EQ(at(5).checkboxLabel, "on");
    EXPECT_EQ(at(9).def.u.bd.value, 0);
    EXPECT_EQ(at(9).checkboxLabel, "");

    const PF_SliderDef repeat = at(7).def.u.sd;
    EXPECT_EQ(repeat.value, 3);
    EXPECT_EQ(repeat.dephault, 3);
    EXPECT_EQ(repeat.valid_min, 1);
    EXPECT_EQ(repeat.valid_max, 10);
    // The slider shows 1 to 5, a part of the valid range 1 to 10.
    EXPECT_EQ(repeat.slider_min, 1);
    EXPECT_EQ(repeat.slider_max, 5);
    EXPECT_STREQ(repeat.value_str, "");
    EXPECT_STREQ(repeat.value_desc, "");

    const PF_ColorDef color = at(8).def.u.cd;
    // The current value and the default have to start out as the same colour.
    for (const PF_Pixel& p : {color.value, color.dephault}) {
        EXPECT_EQ(p.alpha, 255);
        EXPECT_EQ(p.red, 3);
        EXPECT_EQ(p.green, 180);
        EXPECT_EQ(p.blue, 245);
    }

    // The group end is registered from an all-zero record but for its type and id.
    PF_ParamDef end = at(6).def;
    // Clearing these two fields in the copy lets one comparison of all bytes cover the rest of the
    // record.
    end.param_type = 0;
    end.uu.id = 0;
    const PF_ParamDef zero{};
    EXPECT_EQ(std::memcmp(&end, &zero, sizeof end), 0);
}

TEST_F(ParamRegisterTest, TheFirstRefusedDefinitionEndsItAndTheCountIsStillReported) {
    // The fourth call is R: Type, Amount and the group's start are accepted before it.
    fw.host.faults().addParam.armWith(4, PF_Err_INVALID_INDEX);
    EXPECT_EQ(fw.session.paramsSetup(), PF_Err_INVALID_INDEX);
    EXPECT_EQ(fw.host.params().registeredCount(), 3);
    // Four calls and no fifth show that registration stops at the refusal. The reported count is
    // nevertheless that of the whole layout, not of the three accepted definitions.
    EXPECT_EQ(fw.host.faults().addParam.calls(), 4);
    EXPECT_EQ(fw.session.reportedNumParams(), fwtest::kParamCount);
}

TEST_F(ParamRegisterTest, ANameIsCutToTheRecordsNameBuffer) {
    const std::string longName(40, 'n');
    // Forty characters are more than the record's name can hold. The offset and size of 0 mean
    // that this slider feeds no context field.
    framework::ParamAddSlider p(0, 0, longName.c_str(), 0, 1, 0, 1, 0);
    PF_InData in = fw.host.makeInData();
    ASSERT_EQ(p.addToHost(&in, 7, nullptr), PF_Err_NONE);
    // PARAMS_SETUP was not run, so this definition is the first one the host sees and lands at
    // index 1 whatever its own number.
    EXPECT_EQ(at(1).name, std::string(PF_MAX_EFFECT_PARAM_NAME_LEN, 'n'));
}

TEST_F(ParamRegisterTest, MissingHostCallbacksAnswerBadCallbackParam) {
    // Two separate sets of input data, so that each lacks exactly one thing: the first the
    // add_param callback, the second the utility callbacks.
    PF_InData noAdd = fw.host.makeInData();
    noAdd.inter.add_param = nullptr;
    PF_InData noUtils = fw.host.makeInData();
    noUtils.utils = nullptr;
    for (PF_InData* in : {&noAdd, &noUtils}) {
        EXPECT_EQ(framework::paramAtIndex(1)->addToHost(in, 50, nullptr), PF_Err_BAD_CALLBACK_PARAM);
    }
    // Missing input data gives the same answer as a missing callback instead of being
    // dereferenced.
    EXPECT_EQ(framework::paramAtIndex(1)->addToHost(nullptr, 50, nullptr), PF_Err_BAD_CALLBACK_PARAM);
    // The refusals come before anything reaches the host, so no half-registered parameter is left
    // behind.
    EXPECT_EQ(fw.host.params().registeredCount(), 0);
}

}  // namespace
