// The command handlers EntryPointFunc dispatches to, one per host command.
#pragma once

#include "host_api.h"

PF_Err handleAbout(PF_InData* in_data, PF_OutData* out_data);
PF_Err handleGlobalSetup(PF_InData* in_data, PF_OutData* out_data);
PF_Err handleParamsSetup(PF_InData* in_data, PF_OutData* out_data);

PF_Err handleSequenceSetup(PF_InData* in_data, PF_OutData* out_data);
PF_Err handleSequenceResetup(PF_InData* in_data, PF_OutData* out_data);
PF_Err handleSequenceFlatten(PF_InData* in_data, PF_OutData* out_data);
PF_Err handleSequenceSetdown(PF_InData* in_data);

// The option dialog. Answers 0 however it is closed, unless the parameter
// array is shorter than its layout (PF_Err_INTERNAL_STRUCT_DAMAGED, no dialog)
// or the changed defaults cannot be stored (an error code with a message for
// the user; the INI is left as it was).
PF_Err handleDoDialog(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef** params);

// USER_CHANGED_PARAM and UPDATE_PARAMS_UI.
PF_Err handleParamsUpdate(PF_InData* in_data, PF_ParamDef** params);

PF_Err handleRender(PF_InData* in_data, PF_ParamDef** params, PF_EffectWorld* output);
PF_Err handleSmartPreRender(PF_InData* in_data, PF_PreRenderExtra* extra);
PF_Err handleSmartRender(PF_InData* in_data, PF_OutData* out_data, PF_SmartRenderExtra* extra);

// Handed to the host with the pre-render handle; disposes of it. Catches
// everything: no exception crosses back into the host.
void deletePreRenderData(void* pre_render_data);
