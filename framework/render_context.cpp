// The delete function of the smart-render pre-render data.
#include "framework/render_context.h"

#include "framework/state_guard.h"

namespace framework {

void deleteRenderContext(void* context) noexcept {
    try {
        // Shared with commands, so a teardown never runs under it.
        SharedStateLock lock;
        delete static_cast<RenderContext*>(context);
    } catch (...) {
        // Only the guard can fail; the block is then left to the host.
    }
}

}  // namespace framework
