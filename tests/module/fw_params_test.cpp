// The framework's parameter and render commands through its test module
// (fw_test_effect.aex, built with the test definitions), in a process whose
// user locale has a decimal comma (LC_ALL=de_DE.UTF-8): numbering across a
// teardown, the INI beside the module, the host's locale, checkouts that
// balance, a host that holds fewer parameters, and several threads whose
// first command is a render.
#include <gtest/gtest.h>
#include <windows.h>

#include <clocale>
#include <string>

#include "aa_module_session.h"
#include "test_effect/first_render_threads.h"
#include "test_effect/test_effect.h"
#include "test_effect/test_params.h"

namespace {

using namespace aatest;

// A fresh copy of the test module per test, with its control, building the
// test definitions at start-up.
class FrameworkParamsTest : public ModuleTest {
  protected:
    // The switch is set in the constructor because the definitions are built at start-up: it has
    // to be on before a test sends its first command.
    FrameworkParamsTest()
        : fx(*reinterpret_cast<fwtest::TestEffectControl* (*)()>(reinterpret_cast<void*>(
              GetProcAddress(static_cast<HMODULE>(copy.module().nativeHandle()), "fwTestEffectControl")))()) {
        fx.withParams = true;
    }
    // Swaps the extension of the copy's own path, so `dir/copy.aex` becomes `dir/copy.ini`. Each
    // test thus writes beside its own module copy.
    std::string iniPath() const {
        const std::string& p = copy.path();
        return p.substr(0, p.find_last_of('.')) + ".ini";
    }

    fwtest::TestEffectControl& fx;
};

// The host index and id of every registered parameter.
std::vector<std::pair<int, A_long>> registeredIds(Instance& run) {
    std::vector<std::pair<int, A_long>> ids;
    // Starts at 1 because index 0 is the input layer, which the host supplies and the effect does
    // not register. The result therefore has one entry fewer than the host's count.
    for (int i = 1; i < run.host.params().count(); ++i)
        ids.push_back({i, run.host.params().registered(i).def.uu.id});
    return ids;
}

TEST_F(FrameworkParamsTest, ASecondStartUpNumbersTheDefinitionsFromOneAgain) {
    Instance run(copy);
    ASSERT_EQ(run.session.setUp(), kNone);
    EXPECT_EQ(run.session.reportedNumParams(), fwtest::kParamCount);
    const auto first = registeredIds(run);
    // An assertion rather than an expectation, because the loop below uses each index to read
    // kIdsByHostIndex and must not run past the expected definitions.
    ASSERT_EQ(first.size(), size_t(fwtest::kDefinitionCount));
    for (const auto& [index, id] : first)
        EXPECT_EQ(id, fwtest::kIdsByHostIndex[index]) << index;

    ASSERT_EQ(run.session.tearDown(), kNone);
    EXPECT_EQ(run.host.handles().stats().live, 0);  // the definitions went with the state
    EXPECT_TRUE(run.host.suites().balanced());

    ASSERT_EQ(run.session.setUp(), kNone);
    EXPECT_EQ(fx.defineParamsCalls.load(), 2);
    EXPECT_EQ(run.session.reportedNumParams(), fwtest::kParamCount);
    // Compares index and id pairs in order, so numbering that carried on from the first life would
    // fail here even with the right number of parameters.
    EXPECT_EQ(registeredIds(run), first);
    EXPECT_EQ(run.session.tearDown(), kNone);
    EXPECT_EQ(run.host.handles().stats().live, 0);
}

TEST_F(FrameworkParamsTest, TheIniBesideTheModuleIsReadInTheUsersLocaleFromApi12_12) {
    // The decimal comma in 12,5 reads as 12.5 only under the user's German locale, and 300 is
    // deliberately beyond what an 8-bit colour channel can hold.
    writeTextFile(iniPath(), "[Version=1.0]\r\nAmount=12,5\r\nColor.r=300\r\nRepeat=7\r\n");
    const struct {
        A_short major, minor;
        bool reads;
    } hosts[] = {{12, 11, false}, {12, 12, true}, {13, 0, true}};
    for (const auto& h : hosts) {
        testhost::HostSettings settings;
        settings.apiMajor = h.major;
        settings.apiMinor = h.minor;
        // A new instance for each API version, on the same module copy. The GLOBAL_SETDOWN closing
        // each pass makes the next one start up again and decide afresh whether to read the file.
        Instance run(copy, settings);
        // Kept as a string of its own, because the text setlocale returns may be overwritten by a
        // later call. With a null second argument the call just asks and changes nothing.
        const std::string localeBefore = std::setlocale(LC_ALL, nullptr);
        ASSERT_EQ(run.session.globalSetup(), kNone);
        EXPECT_EQ(std::setlocale(LC_ALL, nullptr), localeBefore);  // the host's own locale
        ASSERT_EQ(run.session.paramsSetup(), kNone);
        EXPECT_EQ(std::setlocale(LC_ALL, nullptr), localeBefore);
        const auto def = [&](int i) { return run.host.params().registered(i).def; };
        EXPECT_EQ(def(2).u.fs_d.dephault, h.reads ? 12.5f : 10.5f) << h.major << "." << h.minor;
        // 300 keeps its low byte: 300 - 256 = 44. On 12.11 the file is not read and the built-in 3
        // stays.
        EXPECT_EQ(def(8).u.cd.dephault.red, h.reads ? 44 : 3) << h.major << "." << h.minor;
        EXPECT_EQ(def(7).u.sd.dephault, h.reads ? 7 : 3) << h.major << "." << h.minor;
        EXPECT_EQ(run.session.globalSetdown(), kNone);
    }
}

TEST_F(FrameworkParamsTest, EveryCheckoutIsBalancedWhateverFails) {
    Instance run(copy);
    ASSERT_EQ(run.session.setUp(), kNone);
    testhost::World in(6, 4, 16), out(6, 4, 16);
    const auto stats = [&] { return run.host.checkouts().stats(); };

    // The third checkout fails after two have succeeded, so the module has parameters to give back
    // on its error path. The fault is armed anew for the smart render, which must balance in the
    // same way.
    run.host.faults().checkoutParam.armWith(3, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(run.session.render(in, out), kOutOfMemory);
    EXPECT_EQ(stats().outstandingParams(), 0);
    run.host.faults().checkoutParam.armWith(3, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(run.session.smartRender(in, out).error(), kOutOfMemory);
    EXPECT_EQ(stats().outstandingParams(), 0);

    // From here on the checkouts succeed and the body is what fails, first by returning a code and
    // then by throwing one, so check-in is tested on both ways out.
    fx.body = {.result = PF_Interrupt_CANCEL};
    EXPECT_EQ(run.session.render(in, out), PF_Interrupt_CANCEL);
    EXPECT_EQ(run.session.smartRender(in, out).error(), PF_Interrupt_CANCEL);
    fx.body = {.raise = fwtest::Raise::aeException, .raiseCode = PF_Err_BAD_CALLBACK_PARAM};
    EXPECT_EQ(run.session.render(in, out), kBadParam);
    EXPECT_EQ(run.session.smartRender(in, out).error(), kBadParam);
    fx.body = {};
    EXPECT_EQ(run.session.smartRender(in, out).error(), kNone);

    EXPECT_EQ(stats().outstandingParams(), 0);
    EXPECT_EQ(stats().outstandingLayerPixels(), 0);
    EXPECT_EQ(stats().unmatchedCheckins + stats().unmatchedLayerPixelCheckins, 0);
    EXPECT_EQ(run.session.tearDown(), kNone);
    EXPECT_EQ(run.host.handles().stats().live, 0);  // every pre-render context went back
}

TEST_F(FrameworkParamsTest, AHostWithFewerParametersThanDefinitionsGets512) {
    Instance run(copy);
    ASSERT_EQ(run.session.globalSetup(), kNone);
    // The fourth add fails, so three parameters get in; with the input layer the host holds 4.
    run.host.faults().addParam.arm(4);
    EXPECT_EQ(run.session.paramsSetup(), kOutOfMemory);
    EXPECT_EQ(run.session.reportedNumParams(), fwtest::kParamCount);  // reported all the same
    ASSERT_EQ(run.host.params().count(), 4);

    testhost::World in(6, 4, 8), out(6, 4, 8);
    EXPECT_EQ(run.session.render(in, out), kDamaged);
    EXPECT_EQ(run.session.smartRender(in, out).error(), kDamaged);
    // No checkout at all, and no call of the body: both kinds of render must refuse before
    // touching a parameter, not on reaching the first one that is absent.
    EXPECT_EQ(run.host.checkouts().stats().paramCheckouts, 0);
    EXPECT_EQ(fx.slotCalls[fwtest::kSlotRenderBody].load(), 0);
    EXPECT_EQ(run.session.globalSetdown(), kNone);
}

TEST_F(FrameworkParamsTest, ThreadsWhoseFirstCommandIsARenderSeeWhatSerialRendersSee) {
    // No set-up command is sent here, so that the threads' renders can be the first commands the
    // module sees. No setdown follows either: the live count of 0 requires the state to be gone
    // when the helper returns.
    Instance run(copy);
    fwtest::expectThreadsSeeWhatSerialRendersSee(run.host, copy.module().entry(), fx);
    EXPECT_EQ(run.host.handles().stats().live, 0);
    EXPECT_TRUE(run.host.suites().balanced());
}

}  // namespace
