// SMART_PRE_RENDER: the current parameter values in a RenderContext that the
// host keeps as the pre-render data, and the input layer asked for over the
// requested area.
#include "framework/base_filter.h"
#include "framework/checked_out_params.h"
#include "framework/host_memory.h"
#include "framework/param_getter.h"
#include "framework/param_tables.h"
#include "share/rect_merge.h"

namespace framework {

PF_Err BaseFilter::smartPreRender(PF_InData* in_data, PF_OutData* out_data, PF_PreRenderExtra* extra) {
    return smartPreRenderWith(in_data, out_data, extra, false);
}

PF_Err BaseFilter::smartPreRenderWith(PF_InData* in_data, PF_OutData*, PF_PreRenderExtra* extra,
                                      bool preserveZeroAlphaRgb) {
    if (!in_data || !extra || !extra->input || !extra->output || !extra->cb || !extra->cb->checkout_layer) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    // Fewer parameters at the host than definitions: nothing to render with.
    if (in_data->num_params < paramIndexCounter()) return PF_Err_INTERNAL_STRUCT_DAMAGED;

    PF_RenderRequest request = extra->input->output_request;
    if (preserveZeroAlphaRgb) request.preserve_rgb_of_zero_alpha = 1;

    RenderContext* context = newIfStarted<RenderContext>();
    if (!context) return PF_Err_OUT_OF_MEMORY;
    // From here the host owns the context and frees it through the delete
    // function, whatever happens below.
    extra->output->pre_render_data = context;
    extra->output->delete_pre_render_data_func = deleteRenderContext;

    // Each record is checked in as soon as its value is copied.
    GetParamByCheckout getter(in_data);
    if (PF_Err err = copyParamValues(context, getter)) return err;

    PF_CheckoutResult result{};
    const PF_Err err = extra->cb->checkout_layer(in_data->effect_ref, 0, 0, &request, in_data->current_time,
                                                 in_data->time_step, in_data->time_scale, &result);
    if (err == PF_Err_NONE) {
        share::mergeRect(extra->output->result_rect, result.result_rect);
        share::mergeRect(extra->output->max_result_rect, result.max_result_rect);
    }
    return err;
}

}  // namespace framework
