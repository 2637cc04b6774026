// Setting parameter values by name and by text, per parameter type.
#include "param_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace testhost {
namespace {

// Builds a zeroed record, so the value and flags a test does not set start at 0. The name is
// copied unchecked and has to fit the record's fixed array.
PF_ParamDef def(PF_ParamType type, const char* name) {
    PF_ParamDef d{};
    d.param_type = type;
    std::strcpy(d.name, name);
    return d;
}

// Registers five parameters before each test. Their order fixes the indices used below, 1 for
// "softness" to 5 for "Blur Amount", because index 0 is the input layer; insert a new one at the
// end or the numbers shift.
class ParamStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store.add(-1, def(PF_Param_SLIDER, "softness"));
        PF_ParamDef box = def(PF_Param_CHECKBOX, "invert");
        box.u.bd.nameptr = "";
        store.add(-1, box);
        PF_ParamDef color = def(PF_Param_COLOR, "key color");
        // An alpha that no test sets, so a change to it by a colour text would be seen.
        color.u.cd.value = PF_Pixel{0x12, 1, 2, 3};
        store.add(-1, color);
        PF_ParamDef popup = def(PF_Param_POPUP, "Blur Type");
        popup.u.pd.num_choices = 2;
        // Choices are split at '|' and counted from 1, which makes "Box" number 2.
        popup.u.pd.namesptr = "Gaussian|Box";
        store.add(-1, popup);
        store.add(-1, def(PF_Param_FLOAT_SLIDER, "Blur Amount"));
    }
    ParamStore store;
};

TEST_F(ParamStoreTest, TextValuesByType) {
    store.setFromText("softness", "35");
    EXPECT_EQ(store.current(1).u.sd.value, 35);
    store.setFromText("softness", "-4");  // no clamping
    EXPECT_EQ(store.current(1).u.sd.value, -4);
    store.setFromText("invert", "on");
    EXPECT_EQ(store.current(2).u.bd.value, 1);
    // The same call also takes an index in place of a name.
    store.setFromText(2, "off");
    EXPECT_EQ(store.current(2).u.bd.value, 0);
    store.setFromText("key color", "10,20,255");
    const PF_Pixel c = store.current(3).u.cd.value;
    // The text gives three channels only; alpha keeps what the record had.
    EXPECT_EQ(c.alpha, 0x12);
    EXPECT_EQ(c.red, 10);
    EXPECT_EQ(c.green, 20);
    EXPECT_EQ(c.blue, 255);
    store.setFromText("Blur Type", "Box");
    EXPECT_EQ(store.current(4).u.pd.value, 2);
    // A popup accepts the number of a choice as well as its name.
    store.setFromText("Blur Type", "1");
    EXPECT_EQ(store.current(4).u.pd.value, 1);
    store.setFromText("Blur Amount", "12.5");
    EXPECT_DOUBLE_EQ(store.current(5).u.fs_d.value, 12.5);
}

TEST_F(ParamStoreTest, BadTextOrUnknownNamesAreParamErrors) {
    const struct {
        ParamRef ref;
        const char* text;
    } cases[] = {
        {"softness", "3x"},
        {"softness", ""},
        {"invert", "yes"},
        {"key color", "1,2"},
        {"key color", "1,2,256"},
        {"key color", "1,2,3,4"},
        {"Blur Type", "Disc"},
        {"no such", "1"},
        {9, "1"},
        // Numbers an integer record cannot hold.
        {"softness", "nan"},
        {"softness", "-inf"},
        {"softness", "1e300"},
        {"softness", "2147483647.5"},
        {"Blur Type", "99999999999"},
    };
    for (const auto& c : cases) {
        // The exception is caught by hand rather than with EXPECT_THROW because its message is
        // examined too.
        try {
            store.setFromText(c.ref, c.text);
            ADD_FAILURE() << c.text << " accepted";
        } catch (const ParamError& e) {
            // The message must quote the refused text, but only where the parameter was found. An
            // unknown name or an index such as 9 fails before the text matters. A reference made
            // from a name has a negative index.
            if (c.ref.index < 0 && c.ref.name != "no such") {
                EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.text + "\""), std::string::npos)
                    << e.what();
            }
        }
    }
    EXPECT_EQ(store.current(1).u.sd.value, 0);  // nothing was stored
    EXPECT_EQ(store.current(4).u.pd.value, 0);
    EXPECT_THROW(store.setColor("softness", 1, 2, 3), ParamError);
    EXPECT_THROW(store.setValue("key color", 1), ParamError);
    // Rounded to nearest with halves away from zero, the last two would be 2147483648 and
    // -2147483649, each one step outside the 32-bit range.
    for (double v : {std::nan(""), HUGE_VAL, 2147483647.5, -2147483648.5}) {
        EXPECT_THROW(store.setValue("softness", v), ParamError) << v;
    }
    // The nearest whole number is -2147483648, the lowest a 32-bit integer holds, so this is
    // accepted although the double lies slightly below it.
    store.setValue("softness", -2147483648.4);
    EXPECT_EQ(store.current(1).u.sd.value, INT32_MIN);
    // A float slider holds any double, NaN included.
    store.setFromText("Blur Amount", "nan");
    // NaN does not compare equal to itself, so isnan has to do the check.
    EXPECT_TRUE(std::isnan(store.current(5).u.fs_d.value));
}

TEST_F(ParamStoreTest, TheArrayPointsAtTheCurrentRecordsWithTheLayerFirst) {
    PF_EffectWorld world{};
    world.width = 7;
    store.setInputLayer(&world);
    PF_ParamDef** params = store.array();
    EXPECT_EQ(params[0]->param_type, PF_Param_LAYER);
    EXPECT_EQ(params[0]->u.ld.width, 7);
    store.setValue("softness", 12);
    // The array was fetched before the value was set; its pointers lead to the live records, not
    // to copies.
    EXPECT_EQ(params[1]->u.sd.value, 12);
    // The layer and five parameters fill places 0 to 5, and a null pointer ends the array.
    EXPECT_EQ(params[6], nullptr);
}

TEST_F(ParamStoreTest, AValueAtOneTimeIsCheckedOutAtThatTimeOnly) {
    store.setValue("softness", 5);
    store.setValueAt("softness", 30, 40);
    store.setValueAt("softness", 30, 41);  // the later value replaces the earlier
    store.setValueAt("Blur Amount", 60, 2.5);
    PF_ParamDef out{};
    ASSERT_EQ(store.checkoutAt(1, 30, &out), PF_Err_NONE);
    EXPECT_EQ(out.u.sd.value, 41);
    // Time 0 has no value of its own, so the current 5 is answered.
    ASSERT_EQ(store.checkoutAt(1, 0, &out), PF_Err_NONE);
    EXPECT_EQ(out.u.sd.value, 5);
    ASSERT_EQ(store.checkoutAt(5, 60, &out), PF_Err_NONE);
    EXPECT_DOUBLE_EQ(out.u.fs_d.value, 2.5);
    EXPECT_EQ(store.array()[1]->u.sd.value, 5);  // the array keeps the current record
    // Checkout is called on behalf of an effect and answers an error code where the setters throw.
    EXPECT_EQ(store.checkoutAt(9, 30, &out), PF_Err_INVALID_INDEX);
    // A single number cannot describe a colour.
    EXPECT_THROW(store.setValueAt("key color", 30, 1), ParamError);
    ASSERT_EQ(store.checkoutAt(3, 30, &out), PF_Err_NONE);  // nothing kept from the refused value
    EXPECT_EQ(out.u.cd.value.alpha, 0x12);

    // Reset has to drop the timed values along with the parameters; otherwise the new "softness"
    // would answer 41 at time 30.
    store.reset();
    store.add(-1, def(PF_Param_SLIDER, "softness"));
    ASSERT_EQ(store.checkoutAt(1, 30, &out), PF_Err_NONE);
    EXPECT_EQ(out.u.sd.value, 0);
}

}  // namespace
}  // namespace testhost
