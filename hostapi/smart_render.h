// Records of SMART_PRE_RENDER and SMART_RENDER (the extra pointer).
#pragma once

#include "effect_world.h"
#include "host_types.h"
#include "in_out_data.h"

// Holds the records for rendering in two steps. At pre-render the effect reads the request, checks
// out its input layers under ids it chooses and reports the rectangles it will produce. At render
// it fetches pixels by those same ids, checks out the output world and draws. The effect's own
// state goes from the first step to the second in pre_render_data.
typedef A_long PF_ChannelMask;
enum : PF_ChannelMask {
    PF_ChannelMask_ALPHA = 1,
    PF_ChannelMask_RED = 2,
    PF_ChannelMask_GREEN = 4,
    PF_ChannelMask_BLUE = 8,
    // 1 + 2 + 4 + 8 = 15, the four channel bits together.
    PF_ChannelMask_ARGB = 15
};

struct PF_RenderRequest {
    PF_LRect rect;
    PF_Field field;
    PF_ChannelMask channel_mask;
    PF_Boolean preserve_rgb_of_zero_alpha;
    A_char unused[3];
    A_long reserved[4];
};

struct PF_CheckoutResult {
    // What this request yields, while max_result_rect is the largest area the layer could yield
    // for any request.
    PF_LRect result_rect;
    PF_LRect max_result_rect;
    PF_RationalScale par;
    A_long solid;
    PF_Boolean opaque;
    A_char reserved[3];
    A_long ref_width;
    A_long ref_height;
};

// Called by the host with the pre-render data when it is done with it.
typedef void (*PF_DeletePreRenderDataFunc)(void* pre_render_data);

struct PF_PreRenderInput {
    PF_RenderRequest output_request;
    A_short bitdepth;
    const void* gpu_data;
    A_u_long device_index;
};

struct PF_PreRenderOutput {
    PF_LRect result_rect;
    PF_LRect max_result_rect;
    PF_Boolean solid;
    PF_Boolean reserved;
    A_long flags;
    // Comes back as PF_SmartRenderInput::pre_render_data, so it has to outlive the pre-render
    // call; the function below frees it.
    void* pre_render_data;
    PF_DeletePreRenderDataFunc delete_pre_render_data_func;
};

struct PF_PreRenderCallbacks {
    // checkout_id is the key that checkout_layer_pixels takes later, so each checkout of a frame
    // needs its own.
    PF_Err (*checkout_layer)(PF_ProgPtr effect_ref, A_long index, A_long checkout_id,
                             const PF_RenderRequest* req, A_long what_time, A_long time_step,
                             A_u_long time_scale, PF_CheckoutResult* result);
};

struct PF_PreRenderExtra {
    PF_PreRenderInput* input;
    PF_PreRenderOutput* output;
    PF_PreRenderCallbacks* cb;
};

struct PF_SmartRenderInput {
    PF_RenderRequest output_request;
    A_short bitdepth;
    void* pre_render_data;
    const void* gpu_data;
    A_u_long device_index;
};

struct PF_SmartRenderCallbacks {
    PF_Err (*checkout_layer_pixels)(PF_ProgPtr effect_ref, A_long checkout_id, PF_EffectWorld** pixels);
    PF_Err (*checkin_layer_pixels)(PF_ProgPtr effect_ref, A_long checkout_id);
    PF_Err (*checkout_output)(PF_ProgPtr effect_ref, PF_EffectWorld** output);
};

struct PF_SmartRenderExtra {
    PF_SmartRenderInput* input;
    PF_SmartRenderCallbacks* cb;
};
