// Interaction and utility callbacks: platform data, the ANSI functions,
// progress and abort, parameter registration, checkout pairing, UI updates.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host.h"

namespace testhost {
namespace {

// Each test builds its own Host, takes the callback tables from it and calls them through their
// function pointers. It then checks both the returned code and what the host recorded: truncated
// messages, progress reports, registered parameters, checkouts and UI updates. This helper
// supplies the parameter records, with value and default equal and the remaining fields zero; the
// name must fit the fixed name field, because strcpy does not check. Slot 0 of the parameter list
// is taken before any add_param, so the first added record has index 1 and counts are one higher
// than the number of additions.
PF_ParamDef slider(const char* name, A_long value) {
    PF_ParamDef d{};
    d.param_type = PF_Param_SLIDER;
    std::strcpy(d.name, name);
    d.u.sd.value = value;
    d.u.sd.dephault = value;
    return d;
}

TEST(PlatformData, MainWindowAndModulePathWithinTheBuffer) {
    HostSettings s;
    s.modulePath = "C:\\plugins\\antialiasing.aex";
    // An arbitrary bit pattern: the test compares this pointer and does not dereference it.
    s.mainWindow = reinterpret_cast<void*>(0x1234);
    Host host(s);
    PF_UtilCallbacks* u = host.utilCallbacks();
    void* window = nullptr;
    ASSERT_EQ(u->get_platform_data(host.effectRef(), PF_PlatData_MAIN_WND, &window), PF_Err_NONE);
    EXPECT_EQ(window, s.mainWindow);
    char path[260];
    ASSERT_EQ(u->get_platform_data(host.effectRef(), PF_PlatData_RES_FILE_PATH, path), PF_Err_NONE);
    EXPECT_STREQ(path, s.modulePath.c_str());
    ASSERT_EQ(u->get_platform_data(host.effectRef(), PF_PlatData_EXE_FILE_PATH, path), PF_Err_NONE);
    EXPECT_STREQ(path, s.modulePath.c_str()) << "the executable path is the module's unless set";

    // 260 characters need 261 bytes with the terminator, one more than the path buffer holds. The
    // '?' fill shows that the refused call still wrote an empty string.
    host.settings().modulePath = std::string(260, 'x');
    std::memset(path, '?', sizeof path);
    EXPECT_EQ(u->get_platform_data(host.effectRef(), PF_PlatData_RES_FILE_PATH, path),
              PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(path[0], '\0');
    EXPECT_EQ(u->get_platform_data(host.effectRef(), 99, path), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(u->get_platform_data(nullptr, PF_PlatData_MAIN_WND, &window), PF_Err_BAD_CALLBACK_PARAM);
}

TEST(AnsiCallbacks, SprintfIntoTheReturnMessageStopsAtItsEnd) {
    Host host;
    PF_OutData out{};
    // The nonzero fill makes the terminator checked below visible as a write by sprintf.
    std::memset(out.return_msg, 'q', sizeof out.return_msg);
    // start_sampL acts as a guard behind the message: it is zero here, so 'z' characters running
    // over it would change it.
    const A_long after = out.start_sampL;
    // sprintf gets no buffer size, so the host has to know the current out record to recognise a
    // destination inside return_msg.
    host.setCurrentOutData(&out);
    PF_UtilCallbacks* u = host.utilCallbacks();
    u->ansi.sprintf(out.return_msg, "%s %d.%d.%d", "anti-aliasing", 1, 0, 8);
    EXPECT_STREQ(out.return_msg, "anti-aliasing 1.0.8");
    const std::string longText(400, 'z');
    // The room left is counted from the destination, 10 bytes in, and not from the start of the
    // buffer. Only this call is cut short, so the truncation count is 1.
    u->ansi.sprintf(out.return_msg + 10, "%s", longText.c_str());
    EXPECT_EQ(out.return_msg[PF_MAX_RETURN_MSG - 1], '\0');
    EXPECT_EQ(out.start_sampL, after) << "nothing written past return_msg";
    EXPECT_EQ(host.truncatedReturnMessages(), 1);
    // out is destroyed before host, so the host must let go of the pointer first.
    host.setCurrentOutData(nullptr);

    char name[32];
    EXPECT_EQ(u->ansi.strcpy(name, "softness"), name);
    EXPECT_STREQ(name, "softness");
}

TEST(Progress, RecordsReportsAndCancelsFromTheNthCall) {
    HostSettings s;
    // With 3 set, the first two progress calls pass and the third and fourth are cancelled. The
    // cancel then holds for abort as well.
    s.progressCancelAfter = 3;
    Host host(s);
    PF_InteractCallbacks in = host.interactCallbacks();
    int observed = 0;
    host.progress().setObserver([&](A_long, A_long) { ++observed; });
    EXPECT_EQ(in.abort(host.effectRef()), PF_Err_NONE);
    EXPECT_EQ(in.progress(host.effectRef(), 50, 100), PF_Err_NONE);
    EXPECT_EQ(in.progress(host.effectRef(), 50, 100), PF_Err_NONE);
    EXPECT_EQ(in.progress(host.effectRef(), 100, 100), PF_Interrupt_CANCEL);
    EXPECT_EQ(in.progress(host.effectRef(), 100, 100), PF_Interrupt_CANCEL);
    EXPECT_EQ(in.abort(host.effectRef()), PF_Interrupt_CANCEL);
    // Cancelled reports are kept and observed too, hence four of each, and reports[2] is the first
    // cancelled one. Abort calls have their own counter.
    const auto reports = host.progress().reports();
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].current, 50);
    EXPECT_EQ(reports[2].answer, PF_Interrupt_CANCEL);
    EXPECT_EQ(observed, 4);
    EXPECT_EQ(host.progress().abortCalls(), 2);
}

TEST(AddParam, RecordsDefinitionsAsRegisteredAndFailsTheArmedCall) {
    Host host;
    PF_InteractCallbacks in = host.interactCallbacks();
    PF_ParamDef a = slider("color threshold", 300);  // default beyond any range
    a.u.sd.valid_max = 255;
    PF_ParamDef b = slider("softness", 70);
    ASSERT_EQ(in.add_param(host.effectRef(), -1, &a), PF_Err_NONE);
    // arm(1) fails just the next call. The failed slider is not stored, so the count is still 2
    // and index 2 below means append.
    host.faults().addParam.arm(1);
    EXPECT_EQ(in.add_param(host.effectRef(), -1, &b), PF_Err_OUT_OF_MEMORY);
    ASSERT_EQ(in.add_param(host.effectRef(), 2, &b), PF_Err_NONE);  // index == count appends too
    EXPECT_EQ(in.add_param(host.effectRef(), 7, &b), PF_Err_INVALID_INDEX);
    ASSERT_EQ(host.params().count(), 3);
    const RegisteredParam r = host.params().registered(1);
    EXPECT_EQ(r.name, "color threshold");
    EXPECT_EQ(r.def.u.sd.value, 300);
    // Comparing all bytes shows that registration alters no field, not even the value 300 above
    // valid_max 255.
    EXPECT_EQ(std::memcmp(&r.def, &a, sizeof a), 0);
    EXPECT_EQ(host.params().indexOf("softness"), 2);
}

TEST(Checkout, CopiesTheStoreAndCountsPairs) {
    Host host;
    PF_InteractCallbacks in = host.interactCallbacks();
    PF_ParamDef a = slider("bias", 5);
    in.add_param(host.effectRef(), -1, &a);
    // Moves the current value away from the registered 5, so the checkout shows which of the two
    // it copies.
    host.params().setValue("bias", 42);

    PF_ParamDef got{};
    ASSERT_EQ(in.checkout_param(host.effectRef(), 1, 0, 1, 30, &got), PF_Err_NONE);
    EXPECT_EQ(got.u.sd.value, 42);
    PF_ParamDef untouched = slider("keep", 9);
    // A failed checkout must leave the caller's record alone, so the 9 survives.
    EXPECT_EQ(in.checkout_param(host.effectRef(), 5, 0, 1, 30, &untouched), PF_Err_INVALID_INDEX);
    EXPECT_EQ(untouched.u.sd.value, 9);
    // armWith also chooses the error code, which the callback hands back unchanged.
    host.faults().checkoutParam.armWith(1, 33);
    EXPECT_EQ(in.checkout_param(host.effectRef(), 1, 0, 1, 30, &untouched), 33);

    CheckoutStats s = host.checkouts().stats();
    // The two failures are counted apart and owe no check-in, so one checkout is outstanding.
    EXPECT_EQ(s.paramCheckouts, 1);
    EXPECT_EQ(s.failedParamCheckouts, 2);
    EXPECT_EQ(s.outstandingParams(), 1);
    in.checkin_param(host.effectRef(), &got);
    // The surplus check-in is recorded as unmatched and does not push the outstanding count below
    // zero.
    in.checkin_param(host.effectRef(), &got);  // second time: no checkout left
    s = host.checkouts().stats();
    EXPECT_EQ(s.outstandingParams(), 0);
    EXPECT_EQ(s.unmatchedCheckins, 1);
    EXPECT_EQ(host.checkouts().paramCheckoutIndices(), (std::vector<A_long>{1}));
}

TEST(ParamUtils, UpdateParamUiWritesTheFlagsAndRecordsTheCall) {
    Host host;
    PF_InteractCallbacks in = host.interactCallbacks();
    PF_ParamDef a = slider("key color threshold", 0);
    in.add_param(host.effectRef(), -1, &a);
    const void* suite = nullptr;
    // Acquired by name and version; the release at the end of the test names the same pair.
    ASSERT_EQ(host.basicSuite()->AcquireSuite(kPFParamUtilsSuite, 2, &suite), kSPNoError);
    const auto* pu = static_cast<const PF_ParamUtilsSuite2*>(suite);
    // Works on a copy, so the store can change only through PF_UpdateParamUI.
    PF_ParamDef copy = host.params().current(1);
    copy.ui_flags = PF_PUI_DISABLED;
    EXPECT_EQ(pu->PF_UpdateParamUI(host.effectRef(), 1, &copy), PF_Err_NONE);
    EXPECT_EQ(pu->PF_UpdateParamUI(host.effectRef(), 4, &copy), PF_Err_INVALID_INDEX);
    EXPECT_EQ(host.params().uiFlags(1), PF_PUI_DISABLED);
    EXPECT_EQ(host.params().registered(1).def.ui_flags, 0) << "the registered record stays as registered";
    // The refused call for index 4 is logged as well, with its error as the result.
    const auto calls = host.params().uiUpdates();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].index, 1);
    EXPECT_EQ(calls[0].uiFlags, PF_PUI_DISABLED);
    EXPECT_EQ(calls[1].result, PF_Err_INVALID_INDEX);
    host.basicSuite()->ReleaseSuite(kPFParamUtilsSuite, 2);
}

}  // namespace
}  // namespace testhost
