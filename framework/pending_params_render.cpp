// TEMPORARY: stand-ins for the parameter and render commands, which replace
// this file. Parameters: none registered; RENDER hands an empty context to the
// render body; the smart commands have no pre-render data.
#include "framework/base_filter.h"
#include "framework/param_tables.h"

namespace framework {

void clearParamTables() {}

int paramIndexCounter() {
    return 1;
}

PF_Err BaseFilter::paramsSetup(PF_InData*, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
    if (out_data) out_data->num_params = paramIndexCounter();
    return PF_Err_NONE;
}

PF_Err BaseFilter::render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
    RenderContext context;
    context.inData = in_data;
    context.outData = out_data;
    return callRenderBody(&context);
}

PF_Err BaseFilter::smartPreRender(PF_InData* in_data, PF_OutData* out_data, PF_PreRenderExtra* extra) {
    return smartPreRenderWith(in_data, out_data, extra, false);
}

PF_Err BaseFilter::smartPreRenderWith(PF_InData*, PF_OutData*, PF_PreRenderExtra*, bool) {
    return PF_Err_NONE;
}

PF_Err BaseFilter::smartRender(PF_InData*, PF_OutData*, PF_SmartRenderExtra*) {
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
}

PF_Err BaseFilter::callRenderBody(RenderContext* context) {
    return renderBody(context);
}

}  // namespace framework
