// Several host threads whose first command is a render, each at a frame of
// its own whose parameter values differ, against the same frames rendered
// one after another: the check the native tests (under TSan) and the module
// tests both run on the test effect with its definitions.
#pragma once

#include "entry.h"
#include "host.h"
#include "test_effect/test_effect.h"

namespace fwtest {

// effect's control must have withParams set. Sets up the effect, gives each
// thread's frame its values, tears the effect down (so the threads' renders
// start it up again), renders from several threads at once (a plain and a
// smart render each), then each frame alone; gtest expectations compare
// them. Leaves the effect torn down.
void expectThreadsSeeWhatSerialRendersSee(testhost::Host& host, PF_EntryPointFunc entry,
                                          TestEffectControl& effect);

}  // namespace fwtest
