// SMART_RENDER: the pre-render's RenderContext completed with the command's
// records and the checked-out worlds, handed to the effect's render body.
#include "framework/base_filter.h"
#include "framework/query_pixel_format.h"
#include "share/layer_pixels.h"

namespace framework {

PF_Err BaseFilter::smartRender(PF_InData* in_data, PF_OutData* out_data, PF_SmartRenderExtra* extra) {
    if (!in_data || !extra || !extra->input) return PF_Err_BAD_CALLBACK_PARAM;
    auto* context = static_cast<RenderContext*>(extra->input->pre_render_data);
    if (!context) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    if (!extra->cb || !extra->cb->checkout_layer_pixels || !extra->cb->checkin_layer_pixels ||
        !extra->cb->checkout_output) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    context->inData = in_data;
    context->outData = out_data;

    share::LayerPixels input(in_data, *extra->cb);
    context->inputWorld = input.world();
    PF_Err err = input.error();
    context->outputWorld = nullptr;
    if (err == PF_Err_NONE) err = extra->cb->checkout_output(in_data->effect_ref, &context->outputWorld);
    if (context->inputWorld && context->outputWorld) {
        context->rect = {0, 0, context->inputWorld->width, context->inputWorld->height};
    }
    if (err != PF_Err_NONE) return err;
    // A host that answers a checkout with no world has nothing to render.
    if (!context->inputWorld || !context->outputWorld) return PF_Err_INTERNAL_STRUCT_DAMAGED;

    if (PF_Err formatErr = queryPixelFormat(context->inputWorld, context->pixelFormat)) return formatErr;
    err = callRenderBody(context);
    const PF_Err checkinErr = input.checkIn();
    return err != PF_Err_NONE ? err : checkinErr;
}

}  // namespace framework
