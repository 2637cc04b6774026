// TEMPORARY: the blur's render pipelines replace this file. Renders nothing.
#include "blur/custom_filter.h"

namespace blur {

PF_Err CustomFilter::renderBody(framework::RenderContext*) {
    return PF_Err_NONE;
}

}  // namespace blur
