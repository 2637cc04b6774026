// RENDER: the current parameter values and the frame in a RenderContext on
// the stack, handed to the effect's render body; in Premiere Pro a copy of
// the input.
#include "framework/base_filter.h"
#include "framework/checked_out_params.h"
#include "framework/param_getter.h"
#include "framework/param_tables.h"
#include "framework/query_pixel_format.h"

namespace framework {

PF_Err BaseFilter::render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                          PF_LayerDef* output) {
    if (!in_data) return PF_Err_BAD_CALLBACK_PARAM;
    // The input layer is entry 0 of the parameter array.
    if (!params || in_data->num_params < 1 || !params[0] || !output) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    PF_EffectWorld* input = &params[0]->u.ld;

    if (in_data->appl_id == PF_ApplId_PremierePro) {
        if (!in_data->utils || !in_data->utils->copy) return PF_Err_BAD_CALLBACK_PARAM;
        return in_data->utils->copy(in_data->effect_ref, input, output, nullptr, nullptr);
    }
    // A host that holds fewer parameters than the definitions (one that
    // renders after a failed PARAMS_SETUP) has no values to render with.
    if (in_data->num_params < paramIndexCounter()) return PF_Err_INTERNAL_STRUCT_DAMAGED;

    RenderContext context;
    context.inData = in_data;
    context.outData = out_data;
    context.inputWorld = input;
    context.outputWorld = output;
    context.rect = in_data->extent_hint;

    PF_Err err = queryPixelFormat(context.inputWorld, context.pixelFormat);
    GetParamByCheckout getter(in_data);
    CheckedOutParams checkedOut(getter);
    if (err == PF_Err_NONE) err = checkedOut.checkoutAll(&context);
    if (err == PF_Err_NONE) err = callRenderBody(&context);
    const PF_Err checkinErr = checkedOut.checkinAll();
    return err != PF_Err_NONE ? err : checkinErr;
}

PF_Err BaseFilter::callRenderBody(RenderContext* context) {
    return renderBody(context);
}

}  // namespace framework
