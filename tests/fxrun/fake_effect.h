// A small effect for fxrun's tests: one slider "gain" (0..200), a checkbox
// "fail" that makes the render answer 512 with a return message, a popup
// "mode"; render and smart render copy the input. Records every command.
#pragma once

#include <vector>

#include "entry.h"

namespace fxrun_test {

struct FakeEffectLog {
    std::vector<PF_Cmd> commands;
    std::vector<A_long> gainAtRender;  // the slider's value at each render
};

FakeEffectLog& fakeLog();  // cleared by resetFakeEffect
void resetFakeEffect();

PF_Err fakeEffect(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef* params[], PF_LayerDef* output,
                  void* extra);

}  // namespace fxrun_test
