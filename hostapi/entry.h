// The one export of an effect module.
#pragma once

#include "effect_world.h"
#include "in_out_data.h"
#include "params.h"

#if defined(_WIN32)
// Exports a module's entry point with C linkage, so the host can look it up unmangled and call it
// through the pointer type below.
#define PF_EXPORT extern "C" __declspec(dllexport)
#else
#define PF_EXPORT extern "C" __attribute__((visibility("default")))
#endif

typedef PF_Err (*PF_EntryPointFunc)(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                    PF_ParamDef* params[], PF_LayerDef* output, void* extra);
