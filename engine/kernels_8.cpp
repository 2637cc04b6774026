// The three 8-bit kernels.
#include "depth8.h"
#include "kernel_entry.h"
#include "kernels.h"
#include "key_mode.h"

namespace aa {

int antiAlias8(const AntiAliasParams& params) {
    return runKernel<Depth8, KeyOff>(params);
}
int antiAlias8Key(const AntiAliasParams& params) {
    // Keyed pixels reach the output with alpha 0 even when the scaled softness is 0, because the
    // frame tests softness only after keyedCopy.
    return runKernel<Depth8, KeyOn>(params);
}
int antiAlias8KeyInverted(const AntiAliasParams& params) {
    return runKernel<Depth8, KeyInverted>(params);
}

}  // namespace aa
