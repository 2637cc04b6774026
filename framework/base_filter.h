// The framework's effect class: one virtual operation per host command it
// answers, the dispatch that maps a command to them, and the render body
// through which a filled RenderContext reaches the effect.
#pragma once

#include "framework/render_context.h"
#include "host_api.h"

namespace framework {

class BaseFilter {
  public:
    virtual ~BaseFilter();

    virtual PF_Err dispatch(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                            PF_LayerDef* output, void* extra);
    virtual PF_Err about(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                         PF_LayerDef* output);
    virtual PF_Err globalSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                               PF_LayerDef* output);
    virtual PF_Err globalSetdown(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                 PF_LayerDef* output);
    virtual PF_Err paramsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                               PF_LayerDef* output);
    virtual PF_Err userChangedParam(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                    PF_LayerDef* output, void* extra);
    virtual PF_Err updateParamsUI(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                  PF_LayerDef* output);
    virtual PF_Err render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                          PF_LayerDef* output);
    virtual PF_Err smartPreRender(PF_InData* in_data, PF_OutData* out_data, PF_PreRenderExtra* extra);
    virtual PF_Err smartRender(PF_InData* in_data, PF_OutData* out_data, PF_SmartRenderExtra* extra);
    virtual PF_Err sequenceSetup(PF_InData* in_data, PF_OutData* out_data);
    virtual PF_Err sequenceSetdown(PF_InData* in_data, PF_OutData* out_data);
    virtual PF_Err sequenceFlatten(PF_InData* in_data, PF_OutData* out_data);
    virtual PF_Err sequenceResetup(PF_InData* in_data, PF_OutData* out_data);
    virtual PF_Err queryDynamicFlags(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                     PF_LayerDef* output);
    virtual PF_Err handleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                               PF_LayerDef* output, void* extra);
    virtual PF_Err arbitraryCallback(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                     PF_LayerDef* output, void* extra);
    // The effect's render: the framework's body answers
    // PF_Err_INTERNAL_STRUCT_DAMAGED.
    virtual PF_Err renderBody(RenderContext* context);

    // Shared by render and smart render.
    PF_Err callRenderBody(RenderContext* context);

  protected:
    // SMART_PRE_RENDER on a copy of the host's output request, with its
    // preserve_rgb_of_zero_alpha set when preserveZeroAlphaRgb is true (the
    // one thing an effect's override changes).
    PF_Err smartPreRenderWith(PF_InData* in_data, PF_OutData* out_data, PF_PreRenderExtra* extra,
                              bool preserveZeroAlphaRgb);
};

}  // namespace framework
