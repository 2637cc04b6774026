// The three 16-bit kernels.
#include "depth16.h"
#include "kernel_entry.h"
#include "kernels.h"
#include "key_mode.h"

namespace aa {

int antiAlias16(const AntiAliasParams& params) {
    // KeyOff::active is false, so the frame starts from the host's own world copy, and a failed
    // copy ends the call with its error code.
    return runKernel<Depth16, KeyOff>(params);
}
int antiAlias16Key(const AntiAliasParams& params) {
    return runKernel<Depth16, KeyOn>(params);
}
int antiAlias16KeyInverted(const AntiAliasParams& params) {
    return runKernel<Depth16, KeyInverted>(params);
}

}  // namespace aa
