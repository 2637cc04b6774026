// What --info shows for a parameter, and the valid-range rule of --set.
#include "param_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "fxrun_error.h"

namespace fxrun {
namespace {

// The zeroed struct leaves unset fields at 0, and copying at most size minus one bytes keeps the
// name terminated even when it is cut.
PF_ParamDef makeDef(PF_ParamType type, const char* name) {
    PF_ParamDef def;
    std::memset(&def, 0, sizeof def);
    def.param_type = type;
    std::strncpy(def.name, name, sizeof def.name - 1);
    return def;
}

// The default of 70 lies beyond the slider end of 50 but within the valid limit of 100, so mixing
// up the two ranges would show.
PF_ParamDef slider(A_long value) {
    PF_ParamDef d = makeDef(PF_Param_SLIDER, "softness");
    d.u.sd.valid_min = 0;
    d.u.sd.valid_max = 100;
    d.u.sd.slider_min = 0;
    d.u.sd.slider_max = 50;
    d.u.sd.dephault = 70;
    d.u.sd.value = value;
    return d;
}

// Valid values are 1 to 3, the position in the item list counted from 1.
PF_ParamDef popup(A_long value) {
    PF_ParamDef d = makeDef(PF_Param_POPUP, "mode");
    d.u.pd.namesptr = "Gaussian|Box|Box 3";
    d.u.pd.num_choices = 3;
    d.u.pd.dephault = 1;
    d.u.pd.value = value;
    return d;
}

PF_ParamDef floatSlider(double value) {
    PF_ParamDef d = makeDef(PF_Param_FLOAT_SLIDER, "radius");
    d.u.fs_d.valid_min = 0;
    d.u.fs_d.valid_max = 500;
    d.u.fs_d.value = value;
    return d;
}

TEST(ParamDisplay, DescribesRangesAndDefaults) {
    EXPECT_EQ(describeParamRange(slider(70)), "valid 0..100, slider 0..50, default 70");
    EXPECT_EQ(describeParamRange(popup(1)), "items Gaussian|Box|Box 3, default 1");
    PF_ParamDef c = makeDef(PF_Param_COLOR, "key color");
    // Alpha comes first in this struct, so 255 is alpha and the text shows only red, green and
    // blue.
    c.u.cd.dephault = {255, 1, 2, 3};
    EXPECT_EQ(describeParamRange(c), "default 1,2,3");
    PF_ParamDef b = makeDef(PF_Param_CHECKBOX, "invert");
    EXPECT_EQ(describeParamRange(b), "default off");
    // A group start holds no value, so its range text is empty. A type number without a known name
    // is shown as the number.
    EXPECT_EQ(describeParamRange(makeDef(PF_Param_GROUP_START, "color key")), "");
    EXPECT_EQ(paramTypeName(PF_Param_GROUP_START), "group start");
    EXPECT_EQ(paramTypeName(99), "type 99");
}

TEST(ParamDisplay, PopupItemsSplitOnBars) {
    EXPECT_EQ(popupItems(popup(1).u.pd), (std::vector<std::string>{"Gaussian", "Box", "Box 3"}));
    // A zeroed popup has a null names pointer, which must give an empty list.
    PF_PopupDef none{};
    EXPECT_TRUE(popupItems(none).empty());
}

TEST(ParamDisplay, ValuesOutsideTheValidRangeAreRefusedByNameAsTyped) {
    for (const PF_ParamDef& ok : {slider(0), slider(100), popup(3), floatSlider(500), floatSlider(0)}) {
        EXPECT_NO_THROW(requireValidValue(ok, "typed")) << ok.name;
    }
    const struct {
        PF_ParamDef def;
        const char* typed;
    } bad[] = {
        {slider(-1), "-1"},
        {slider(101), "100.7"},
        {popup(0), "0"},
        {popup(4), "4"},
        {floatSlider(500.5), "500.5"},
        {floatSlider(std::nan("")), "NaN"},
        {floatSlider(HUGE_VAL), "Inf"},
    };
    for (const auto& b : bad) {
        try {
            requireValidValue(b.def, b.typed);
            ADD_FAILURE() << b.def.name << " accepted";
        } catch (const UsageError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(b.def.name), std::string::npos) << message;
            EXPECT_NE(message.find(std::string("\"") + b.typed + "\""), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace fxrun
