// SMART_PRE_RENDER: records the frame's engine values in a host handle and
// asks the host for the input layer over the requested area.
#include <atomic>

#include "handlers.h"
#include "param_indices.h"
#include "render_frame.h"
#include "share/locked_handle.h"
#include "share/rect_merge.h"

using share::LockedHandle;

namespace {

// The host hands deletePreRenderData only the handle; the handle suite is
// reached through the basic suite of the pre-render that made it.
std::atomic<const SPBasicSuite*> gPreRenderBasicSuite{nullptr};

}  // namespace

PF_Err handleSmartPreRender(PF_InData* in_data, PF_PreRenderExtra* extra) {
    if (!in_data || !extra || !extra->input || !extra->output || !extra->cb || !extra->cb->checkout_layer) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    const PF_RenderRequest request = extra->input->output_request;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    const PF_HandleSuite2& hs = *suites.HandleSuite2();

    PF_Handle data = hs.host_new_handle(kPreRenderDataSize);
    if (!data) return PF_Err_OUT_OF_MEMORY;
    LockedHandle lock(hs, data);
    if (!lock) {
        hs.host_dispose_handle(data);
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    // From here the host owns the handle and disposes of it through the
    // delete function, whatever happens below.
    gPreRenderBasicSuite.store(in_data->pica_basicP);
    extra->output->pre_render_data = data;
    extra->output->delete_pre_render_data_func = deletePreRenderData;

    // Values not read (after a failing checkout) keep their built-in value.
    AntiAliasSettings settings = AntiAliasSettings::builtIn();
    const PF_Err settingsErr = checkoutSettings(settings, in_data);
    storeEngineValues(settings, lock.data());
    if (settingsErr) return settingsErr;

    PF_CheckoutResult result{};
    const PF_Err err = extra->cb->checkout_layer(in_data->effect_ref, 0, 0, &request, in_data->current_time,
                                                 in_data->time_step, in_data->time_scale, &result);
    if (!err) {
        share::mergeRect(extra->output->result_rect, result.result_rect);
        share::mergeRect(extra->output->max_result_rect, result.max_result_rect);
    }
    return err;
}

void deletePreRenderData(void* pre_render_data) {
    try {
        const SPBasicSuite* basic = gPreRenderBasicSuite.load();
        if (!pre_render_data || !basic) return;
        AEGP_SuiteHandler suites(basic);
        suites.HandleSuite2()->host_dispose_handle(static_cast<PF_Handle>(pre_render_data));
    } catch (...) {
        // Called by the host: nothing may escape.
    }
}
