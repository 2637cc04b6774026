// TEMPORARY stand-ins of the BaseFilter members the framework core brings
// (dispatch and the command bodies that are not the parameter and render
// commands), so these tests link before it lands.
#include "framework/base_filter.h"

namespace framework {

// Routes the parameter and render commands to the members that do that work and answers the rest
// with PF_Err_NONE. The other command members report success without reading their arguments, so a
// host session can run its whole command sequence against them. The render body is the exception
// and returns an error.
BaseFilter::~BaseFilter() = default;

PF_Err BaseFilter::dispatch(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                            PF_LayerDef* output, void* extra) {
    // What extra points to depends on cmd, and the static_cast checks nothing, so each smart
    // render case must name the struct that belongs to its command.
    switch (cmd) {
        case PF_Cmd_PARAMS_SETUP:
            return paramsSetup(in_data, out_data, params, output);
        case PF_Cmd_RENDER:
            return render(in_data, out_data, params, output);
        case PF_Cmd_SMART_PRE_RENDER:
            return smartPreRender(in_data, out_data, static_cast<PF_PreRenderExtra*>(extra));
        case PF_Cmd_SMART_RENDER:
            return smartRender(in_data, out_data, static_cast<PF_SmartRenderExtra*>(extra));
        // These commands succeed without reaching about, globalSetup and the other members below,
        // so an override of one of those is not run through this switch.
        default:
            return PF_Err_NONE;
    }
}

PF_Err BaseFilter::about(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    return PF_Err_NONE;
}
PF_Err BaseFilter::globalSetup(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    return PF_Err_NONE;
}
PF_Err BaseFilter::globalSetdown(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    return PF_Err_NONE;
}
PF_Err BaseFilter::userChangedParam(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, void*) {
    return PF_Err_NONE;
}
PF_Err BaseFilter::updateParamsUI(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    return PF_Err_NONE;
}
PF_Err BaseFilter::sequenceSetup(PF_InData*, PF_OutData*) {
    return PF_Err_NONE;
}
PF_Err BaseFilter::sequenceSetdown(PF_InData*, PF_OutData*) {
    return PF_Err_NONE;
}
PF_Err BaseFilter::sequenceFlatten(PF_InData*, PF_OutData*) {
    return PF_Err_NONE;
}
PF_Err BaseFilter::sequenceResetup(PF_InData*, PF_OutData*) {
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
// An error rather than success, so that a render which lands here cannot pass for one that filled
// its output.
PF_Err BaseFilter::renderBody(RenderContext*) {
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
}

}  // namespace framework
