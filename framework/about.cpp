// ABOUT: no text yet; answers 0.
#include "framework/base_filter.h"

namespace framework {

PF_Err BaseFilter::about(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    return PF_Err_NONE;
}

}  // namespace framework
