// The module's only export: one handler per host command, and every failure
// inside a handler turned into a host error code.
#include <exception>

#include "handlers.h"
#include "host_api.h"

PF_EXPORT PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                PF_LayerDef* output, void* extra) {
    // The try block encloses the whole switch because a C++ exception must not unwind into the
    // host, which calls this function through a plain C interface.
    try {
        switch (cmd) {
            case PF_Cmd_ABOUT:
                return handleAbout(in_data, out_data);
            case PF_Cmd_GLOBAL_SETUP:
                return handleGlobalSetup(in_data, out_data);
            case PF_Cmd_PARAMS_SETUP:
                return handleParamsSetup(in_data, out_data);
            case PF_Cmd_SEQUENCE_SETUP:
                return handleSequenceSetup(in_data, out_data);
            case PF_Cmd_SEQUENCE_RESETUP:
                return handleSequenceResetup(in_data, out_data);
            case PF_Cmd_SEQUENCE_FLATTEN:
                return handleSequenceFlatten(in_data, out_data);
            case PF_Cmd_SEQUENCE_SETDOWN:
                return handleSequenceSetdown(in_data);
            case PF_Cmd_DO_DIALOG:
                return handleDoDialog(in_data, out_data, params);
            case PF_Cmd_RENDER:
                return handleRender(in_data, params, output);
            // Both commands share one handler, which is not told which of them arrived.
            case PF_Cmd_USER_CHANGED_PARAM:
            case PF_Cmd_UPDATE_PARAMS_UI:
                return handleParamsUpdate(in_data, params);
            case PF_Cmd_SMART_PRE_RENDER:
                // What extra points to depends on cmd, so each smart-render case does its own
                // unchecked cast; swapping the two types would still compile.
                return handleSmartPreRender(in_data, static_cast<PF_PreRenderExtra*>(extra));
            case PF_Cmd_SMART_RENDER:
                return handleSmartRender(in_data, out_data, static_cast<PF_SmartRenderExtra*>(extra));
            // Commands without a case count as success, so the host can send them without seeing
            // an error.
            default:
                return PF_Err_NONE;
        }
    } catch (const std::exception&) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    } catch (A_long err) {
        // A thrown A_long is itself the error code: 516 thrown by a handler is returned as 516.
        // Catch clauses do not convert numbers, so another arithmetic type ends in the last
        // clause.
        return err;
    } catch (...) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}
