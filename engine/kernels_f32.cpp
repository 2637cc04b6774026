// The three float kernels.
#include "depth_f32.h"
#include "kernel_entry.h"
#include "kernels.h"
#include "key_mode.h"

namespace aa {

int antiAliasF32(const AntiAliasParams& params) {
    return runKernel<DepthF32, KeyOff>(params);
}
int antiAliasF32Key(const AntiAliasParams& params) {
    return runKernel<DepthF32, KeyOn>(params);
}
int antiAliasF32KeyInverted(const AntiAliasParams& params) {
    // KeyInverted::active is true, so keyedCopy replaces the host copy, and the host only supplies
    // edge-map storage, and only when softness is non-zero.
    return runKernel<DepthF32, KeyInverted>(params);
}

}  // namespace aa
