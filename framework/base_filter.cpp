// The command dispatch and the default command bodies of BaseFilter.
#include "framework/base_filter.h"

#include "framework/effect_hooks.h"
#include "framework/effect_version.h"
#include "framework/option_dialog.h"
#include "share/host_queries.h"

namespace framework {

// Routes host commands to the virtual methods of the class, so an effect changes its answer to a
// command by overriding the method and leaves the switch alone. Of the default bodies here,
// globalSetup reports the version and flags, updateParamsUI passes the work on, renderBody fails,
// and the others succeed without changing anything for the host. Methods return their error
// through dispatch, apart from about, whose result is dropped.
BaseFilter::~BaseFilter() = default;

PF_Err BaseFilter::dispatch(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                            PF_LayerDef* output, void* extra) {
    // Nothing is caught here, so whatever a method throws goes on to the caller of dispatch.
    switch (cmd) {
        case PF_Cmd_ABOUT:
            // Even when about() rejects a null pointer, the host is told the command succeeded.
            about(in_data, out_data, params, output);
            return PF_Err_NONE;
        case PF_Cmd_GLOBAL_SETUP:
            return globalSetup(in_data, out_data, params, output);
        case PF_Cmd_GLOBAL_SETDOWN:
            return globalSetdown(in_data, out_data, params, output);
        case PF_Cmd_PARAMS_SETUP:
            return paramsSetup(in_data, out_data, params, output);
        case PF_Cmd_SEQUENCE_SETUP:
            return sequenceSetup(in_data, out_data);
        case PF_Cmd_SEQUENCE_RESETUP:
            return sequenceResetup(in_data, out_data);
        case PF_Cmd_SEQUENCE_FLATTEN:
            return sequenceFlatten(in_data, out_data);
        case PF_Cmd_SEQUENCE_SETDOWN:
            return sequenceSetdown(in_data, out_data);
        case PF_Cmd_DO_DIALOG:
            // Not a virtual method of this class, so an effect that wants another dialog has to
            // override dispatch itself.
            return showOptionDialog(in_data, out_data, params);
        case PF_Cmd_RENDER:
            return render(in_data, out_data, params, output);
        case PF_Cmd_USER_CHANGED_PARAM:
            return userChangedParam(in_data, out_data, params, output, extra);
        case PF_Cmd_UPDATE_PARAMS_UI:
            return updateParamsUI(in_data, out_data, params, output);
        case PF_Cmd_EVENT:
            return handleEvent(in_data, out_data, params, output, extra);
        case PF_Cmd_QUERY_DYNAMIC_FLAGS:
            return queryDynamicFlags(in_data, out_data, params, output);
        case PF_Cmd_ARBITRARY_CALLBACK:
            return arbitraryCallback(in_data, out_data, params, output, extra);
        case PF_Cmd_SMART_PRE_RENDER:
            // The type behind extra depends on the command, so this cast holds only under this
            // case; the methods that take a plain void* must do their own.
            return smartPreRender(in_data, out_data, static_cast<PF_PreRenderExtra*>(extra));
        case PF_Cmd_SMART_RENDER:
            return smartRender(in_data, out_data, static_cast<PF_SmartRenderExtra*>(extra));
        default:
            // A command without a case counts as success, so a host that sends further commands
            // gets no error.
            return PF_Err_NONE;
    }
}

PF_Err BaseFilter::globalSetup(PF_InData*, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
    if (!out_data) return PF_Err_BAD_CALLBACK_PARAM;
    out_data->my_version = kMyVersion;
    // After Effects compares the version and flags with those in the effect's PiPL resource, so a
    // change to these constants needs the same change there.
    out_data->out_flags = kOutFlags;
    out_data->out_flags2 = kOutFlags2;
    return PF_Err_NONE;
}

PF_Err BaseFilter::globalSetdown(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    return PF_Err_NONE;
}

PF_Err BaseFilter::userChangedParam(PF_InData* in_data, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, void*) {
    // No parameter reacts here (UPDATE_PARAMS_UI does the enabling); the
    // render-engine query still runs, so a host without the app suite answers
    // PF_Err_BAD_CALLBACK_PARAM.
    static_cast<void>(isRenderEngine(in_data));
    return PF_Err_NONE;
}

PF_Err BaseFilter::updateParamsUI(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                  PF_LayerDef* output) {
    // A failure to update the parameter states is dropped here and does not reach the host.
    static_cast<void>(updateParamStates(in_data, out_data, params, output));
    return PF_Err_NONE;
}

PF_Err BaseFilter::queryDynamicFlags(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    return PF_Err_NONE;
}

PF_Err BaseFilter::handleEvent(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, void*) {
    return PF_Err_NONE;
}

PF_Err BaseFilter::arbitraryCallback(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, void*) {
    return PF_Err_NONE;
}

PF_Err BaseFilter::renderBody(RenderContext*) {
    // Returning an error means an effect that lacks its own renderBody cannot report an unwritten
    // output as rendered.
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
}

}  // namespace framework
