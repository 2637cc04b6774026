// One kernel as the host sees it: its own suite handler, the two worlds
// unwrapped into plain views, the host environment, then the kernel frame in
// the default floating-point mode.
#pragma once

#include "anti_alias.h"
#include "effect_world.h"
#include "float_mode.h"
#include "host_env.h"
#include "in_out_data.h"
#include "kernel_context.h"
#include "kernel_frame.h"
#include "pixels.h"
#include "suite_handler.h"

namespace aa {

template <class P>
PixelView<P> viewOfWorld(const PF_EffectWorld& world) {
    return {static_cast<uint8_t*>(world.data), world.rowbytes, world.width, world.height};
}

template <class D, class K>
int runKernel(const AntiAliasParams& params) {
    using P = typename D::Pixel;
    const DefaultFloatMode floatMode;
    AEGP_SuiteHandler suites(params.inData ? params.inData->pica_basicP : nullptr);
    if (!params.inputWorld || !params.outputWorld) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    HostEnv env(suites, params.inData->effect_ref, params.inputWorld, params.outputWorld);
    NoTrace trace;
    return runKernelFrame<D, K>(viewOfWorld<const P>(*params.inputWorld), viewOfWorld<P>(*params.outputWorld),
                                params.settings, params.edgeRule, env, trace);
}

}  // namespace aa
