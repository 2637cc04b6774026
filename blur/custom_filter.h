// The blur effect's filter: the framework's BaseFilter with the blur's render
// body, a smart pre-render that keeps the colour of zero-alpha pixels, and a
// dynamic-flags answer.
#pragma once

#include "framework/base_filter.h"

namespace blur {

class CustomFilter : public framework::BaseFilter {
  public:
    PF_Err smartPreRender(PF_InData* in_data, PF_OutData* out_data, PF_PreRenderExtra* extra) override;
    PF_Err queryDynamicFlags(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                             PF_LayerDef* output) override;
    PF_Err renderBody(framework::RenderContext* context) override;
};

}  // namespace blur
