// What the blur's filter changes of the framework's commands.
#include "blur/custom_filter.h"

namespace blur {

PF_Err CustomFilter::smartPreRender(PF_InData* in_data, PF_OutData* out_data, PF_PreRenderExtra* extra) {
    // The blur reads the colour under zero alpha, so the host must keep it.
    return smartPreRenderWith(in_data, out_data, extra, true);
}

PF_Err CustomFilter::queryDynamicFlags(PF_InData* in_data, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    // Only fails early without a basic suite (the long
    // PF_Err_BAD_CALLBACK_PARAM); nothing is acquired. The PiPL does not ask
    // for this command, so the host never sends it.
    AEGP_SuiteHandler suites(in_data ? in_data->pica_basicP : nullptr);
    return PF_Err_NONE;
}

}  // namespace blur
