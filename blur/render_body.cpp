// The blur's render body: the pipeline of the frame's pixel depth.
#include "blur/custom_filter.h"
#include "blur/render_pipeline.h"
#include "engine/pixels.h"

namespace blur {

PF_Err CustomFilter::renderBody(framework::RenderContext* context) {
    if (!context) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    switch (context->pixelFormat) {
        case PF_PixelFormat_ARGB32:
            return renderPipeline<aa::Pixel8>(context);
        case PF_PixelFormat_ARGB64:
            return renderPipeline<aa::Pixel16>(context);
        case PF_PixelFormat_ARGB128:
            return renderPipeline<aa::PixelF32>(context);
        default:
            return PF_Err_UNRECOGNIZED_PARAM_TYPE;
    }
}

}  // namespace blur
