// Parameter values into the RenderContext: what checkout copies to each
// field, the two getters' bounds and errors, and the per-command records.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/checked_out_params.h"
#include "framework/param_classes.h"
#include "framework/param_getter.h"
#include "render_fixture.h"

namespace {

using framework::GetParamByCheckout;
using framework::GetParamFromArray;

// Compares all bytes of the record, including the whole union, so leftovers in members that the
// parameter's type does not use count as well.
bool allZero(const PF_ParamDef& d) {
    const PF_ParamDef zero{};
    return std::memcmp(&d, &zero, sizeof d) == 0;
}

class ParamCheckoutTest : public ::testing::Test {
  protected:
    // The definitions have to be registered before a value can be set or checked out; if this
    // fails, GoogleTest skips the test body.
    void SetUp() override { ASSERT_EQ(fw.session.paramsSetup(), PF_Err_NONE); }
    fwtest::FrameworkHost fw;
};

TEST_F(ParamCheckoutTest, EachValueLandsInItsFieldAndNothingElseChanges) {
    fw.session.setPopup("Type", "C");
    fw.session.setParam("Amount", 123.25);
    fw.session.setParam("R", -7.5);
    fw.session.setCheckbox("Auto", false);
    fw.session.setParam("Repeat", 9);
    fw.session.setColor("Color", 10, 20, 30);
    fw.session.setCheckbox("Keep", true);

    PF_InData in = fw.host.makeInData();
    GetParamByCheckout getter(&in);
    framework::CheckedOutParams records(getter);
    framework::RenderContext context;
    ASSERT_EQ(records.checkoutAll(&context), PF_Err_NONE);
    EXPECT_EQ(records.checkinAll(), PF_Err_NONE);
    // Group entries carry no value and are not checked out with the host, so the count is that of
    // the value definitions and not of all definitions.
    EXPECT_EQ(fw.host.checkouts().stats().paramCheckouts, fwtest::kValueDefinitions);
    EXPECT_EQ(fw.host.checkouts().stats().outstandingParams(), 0);

    // Starts from a default context and changes just the fields a parameter feeds, so the
    // comparison also catches a checkout that writes anywhere else.
    framework::RenderContext expected;
    expected.blurType = 3;
    expected.blurAmount = 123.25;
    expected.amountR = -7.5;
    expected.autoAlpha = 0;
    expected.repeatNum = 9;
    expected.keys[0].color = PF_Pixel{255, 10, 20, 30};  // alpha, red, green, blue
    expected.keepDivision = 1;
    fwtest::expectSameValues(context, expected);

    // The records stay readable after check-in; the group entries' are empty.
    ASSERT_NE(records.record(7), nullptr);
    EXPECT_EQ(records.record(7)->u.sd.value, 9);
    EXPECT_TRUE(allZero(*records.record(3)));
    // Index 0, the layer, and the index at the count have no record; both answer null.
    EXPECT_EQ(records.record(0), nullptr);
    EXPECT_EQ(records.record(fwtest::kParamCount), nullptr);
}

TEST_F(ParamCheckoutTest, ACheckboxCopiesTheLowByteOfItsValue) {
    // A copy, so the odd value does not reach the host's own parameter.
    PF_ParamDef box = fw.host.params().current(5);
    // 0x1FF is 511, and its low byte 0xFF is 255. A wider copy would carry the upper 1 into the
    // bytes after the field.
    box.u.bd.value = 0x1FF;
    // The other entries stay null, which is harmless here because the checkout below asks for
    // index 5 alone.
    PF_ParamDef* params[fwtest::kParamCount] = {};
    params[5] = &box;
    PF_InData in = fw.host.makeInData();
    in.num_params = fwtest::kParamCount;
    GetParamFromArray getter(&in, params);
    framework::RenderContext context;
    PF_ParamDef record;
    ASSERT_EQ(framework::paramAtIndex(5)->checkout(&context, getter, record), PF_Err_NONE);
    EXPECT_EQ(context.autoAlpha, 0xFF);
    EXPECT_EQ(context.amountA, 0.0);  // the next field is untouched
}

TEST_F(ParamCheckoutTest, TheArrayGetterReadsOnlyEntriesBelowTheCountThatExist) {
    // A host array of four entries (the count it reports), one of them null.
    PF_ParamDef records[3] = {fw.host.params().current(0), fw.host.params().current(1), PF_ParamDef{}};
    // The null stands in the middle on purpose: entry 3 after it must still be readable, so a null
    // entry is refused by itself and does not end the array.
    std::vector<PF_ParamDef*> params = {&records[0], &records[1], nullptr, &records[2]};
    PF_InData in = fw.host.makeInData();
    in.num_params = static_cast<A_long>(params.size());
    GetParamFromArray getter(&in, params.data());

    const struct {
        A_long index;
        PF_Err result;
    } cases[] = {{1, PF_Err_NONE},
                 {0, PF_Err_NONE},
                 {2, PF_Err_INTERNAL_STRUCT_DAMAGED},  // null entry
                 {3, PF_Err_NONE},
                 {4, PF_Err_INTERNAL_STRUCT_DAMAGED},  // at the count: past the array
                 {500, PF_Err_INTERNAL_STRUCT_DAMAGED},
                 {-1, PF_Err_INTERNAL_STRUCT_DAMAGED}};
    for (const auto& c : cases) {
        PF_ParamDef out;
        // The filler shows that the getter writes the whole record: a success must replace it with
        // the entry's bytes, a failure must clear it to zero.
        std::memset(&out, 0xAB, sizeof out);
        EXPECT_EQ(getter.getParam(c.index, out), c.result) << c.index;
        if (c.result == PF_Err_NONE) {
            EXPECT_EQ(std::memcmp(&out, params[c.index], sizeof out), 0) << c.index;
        } else {
            EXPECT_TRUE(allZero(out)) << c.index;
        }
    }
    // With no array even index 0, which is below the count, is refused.
    GetParamFromArray noArray(&in, nullptr);
    PF_ParamDef out;
    EXPECT_EQ(noArray.getParam(0, out), PF_Err_INTERNAL_STRUCT_DAMAGED);
}

TEST_F(ParamCheckoutTest, AFailedCheckoutLeavesAnAllZeroRecord) {
    PF_InData in = fw.host.makeInData();
    GetParamByCheckout getter(&in);
    PF_ParamDef out;
    std::memset(&out, 0xAB, sizeof out);
    EXPECT_EQ(getter.getParam(fwtest::kParamCount, out), PF_Err_INVALID_INDEX);  // the host's answer
    EXPECT_TRUE(allZero(out));

    // A copy of the input data, so the missing callback affects the second getter only.
    PF_InData noCheckin = in;
    noCheckin.inter.checkin_param = nullptr;
    GetParamByCheckout unpaired(&noCheckin);
    std::memset(&out, 0xAB, sizeof out);
    // Index 1 is valid, but a parameter that could not be checked in again must not be checked
    // out. The refusal comes before the host is asked, which is why the checkout count below stays
    // 0.
    EXPECT_EQ(unpaired.getParam(1, out), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_TRUE(allZero(out));
    EXPECT_EQ(fw.host.checkouts().stats().paramCheckouts, 0);
}

TEST_F(ParamCheckoutTest, EveryCheckoutIsCheckedInAfterAFailingOne) {
    // Each round lets a different checkout fail, from the first to the last value definition.
    for (int n = 1; n <= fwtest::kValueDefinitions; ++n) {
        // The statistics have to start at zero in each round, or the counts below would include
        // the earlier ones.
        fw.host.checkouts().clear();
        fw.host.faults().checkoutParam.armWith(n, PF_Err_OUT_OF_MEMORY);
        PF_InData in = fw.host.makeInData();
        GetParamByCheckout getter(&in);
        {
            framework::CheckedOutParams records(getter);
            EXPECT_EQ(records.checkoutAll(nullptr), PF_Err_OUT_OF_MEMORY) << n;
        }  // the destructor checks in
        // Read after the block, because the check-ins happen in the destructor of the records.
        const testhost::CheckoutStats stats = fw.host.checkouts().stats();
        // With n = 3 two checkouts succeed, the third fails and no further one is tried. Two
        // check-ins must follow; one for the failed checkout would count as unmatched.
        EXPECT_EQ(stats.paramCheckouts, n - 1) << n;
        EXPECT_EQ(stats.outstandingParams(), 0) << n;
        EXPECT_EQ(stats.unmatchedCheckins, 0) << n;
    }
}

}  // namespace
