// The module loader on Windows: LoadLibrary, EntryPointFunc, the PiPL
// resource, and the process state the module reads (Shift, code page).
#include "module.h"

#include <gtest/gtest.h>

#include "platform_state.h"
#include "session.h"

namespace testhost {
namespace {

// Loads a real module file, reads its PiPL, then runs the module's entry through a Session in the
// order global setup, parameter setup, about. The about text echoes the process state, which shows
// that the module sees the Shift key, code page and path set from the test side.
TEST(Module, LoadsTheEntryAndThePipl) {
    Module module("fake_effect.aex");
    ASSERT_NE(module.entry(), nullptr);
    ASSERT_EQ(module.piplBytes().size(), 282u);
    const Pipl pipl = module.pipl();
    EXPECT_EQ(pipl.kind(), kPiplKindEffect);
    EXPECT_EQ(pipl.name(), "fake effect");
    EXPECT_EQ(pipl.entryPoint(), "EntryPointFunc");
    EXPECT_EQ(pipl.globalFlags(), 0x06000030u);
    EXPECT_EQ(pipl.matchName(), "TALMO FAKE");

    HostSettings s;
    s.modulePath = module.loadedPath();
    Host host(s);
    Session session(host, module.entry());
    ASSERT_EQ(session.globalSetup(), PF_Err_NONE);
    // The flags set at run time have to equal those in the PiPL; the cast only aligns signedness.
    EXPECT_EQ(static_cast<A_u_long>(session.globalInfo().outFlags), pipl.globalFlags());
    ASSERT_EQ(session.paramsSetup(), PF_Err_NONE);
    EXPECT_EQ(host.params().registered(1).name, "enable");

    // The multibyte code page belongs to the whole process, so the old one is kept and put back at
    // the end.
    const int previous = setMultibyteCodePage(932);
    host.setShiftHeld(true);
    EXPECT_EQ(session.about(), "shift=1 mbcp=932 path=" + module.loadedPath());
    host.setShiftHeld(false);
    setMultibyteCodePage(1252);
    EXPECT_EQ(session.about(), "shift=0 mbcp=1252 path=" + module.loadedPath());
    setMultibyteCodePage(previous);
}

TEST(Module, MissingFilesAndExportsAreErrors) {
    EXPECT_THROW(Module("no_such_module.aex"), ModuleError);
    EXPECT_THROW(Module("kernel32.dll"), ModuleError);  // loads, but has no EntryPointFunc
}

}  // namespace
}  // namespace testhost
