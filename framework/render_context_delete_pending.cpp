// Stand-in until the start-up guard lands: the pre-render data's delete
// function.
#include "framework/render_context.h"

namespace framework {

void deleteRenderContext(void* context) noexcept {
    delete static_cast<RenderContext*>(context);
}

}  // namespace framework
