// The kernel frame, one template for all nine kernels: size check, scaling,
// plain or keyed copy, edge map, first and second pass. Env abstracts the host
// (HostEnv in the modules, MemoryEnv natively):
//   template <class P> PF_Err copy(const PixelView<const P>& in, const PixelView<P>& out);
//   PF_Err newEdgeMapStorage(int width, int height, uint8_t** storage);
//       at least edgeMapBytes(width, height) bytes, contents undefined
//   void disposeEdgeMapStorage();
#pragma once

#include <cstddef>
#include <cstdint>

#include "anti_alias.h"
#include "edge_map.h"
#include "first_pass.h"
#include "host_types.h"
#include "kernel_context.h"
#include "keyed_copy.h"
#include "pixels.h"
#include "second_pass.h"

namespace aa {

// Larger sides than this are no real frame; refusing them keeps every index
// of the frame and its edge map far from overflow.
inline constexpr int kMaxFrameSide = 1 << 24;

namespace detail {

template <class P>
bool usableView(const PixelView<P>& v) {
    if (!v.base || v.width > kMaxFrameSide || v.height > kMaxFrameSide) return false;
    const ptrdiff_t rowSpan = static_cast<ptrdiff_t>(v.width) * static_cast<ptrdiff_t>(sizeof(P));
    const ptrdiff_t pitch = v.rowbytes < 0 ? -v.rowbytes : v.rowbytes;
    return v.height == 1 || pitch >= rowSpan;
}

template <class Env>
struct EdgeMapStorageGuard {
    Env& env;
    ~EdgeMapStorageGuard() { env.disposeEdgeMapStorage(); }
};

}  // namespace detail

template <class D, class K, class Env, class Trace>
PF_Err runKernelFrame(const PixelView<const typename D::Pixel>& in, const PixelView<typename D::Pixel>& out,
                      const AntiAliasSettings& settings, EdgeRule rule, Env& env, Trace& trace) {
    // Nothing is written before the sizes are known to match.
    if (in.width != out.width || in.height != out.height) return PF_Err_BAD_CALLBACK_PARAM;
    const KernelSettings<D> s = D::scale(settings, rule);
    const int w = in.width;
    const int h = in.height;
    if (w <= 0 || h <= 0) return PF_Err_NONE;
    if (!detail::usableView(in) || !detail::usableView(out)) return PF_Err_INTERNAL_STRUCT_DAMAGED;

    if constexpr (K::active) {
        keyedCopy<D, K>(in, out, s);
    } else if (const PF_Err err = env.copy(in, out)) {
        return err;
    }
    if (s.softness == 0) return PF_Err_NONE;

    uint8_t* storage = nullptr;
    if (const PF_Err err = env.newEdgeMapStorage(w, h, &storage)) return err;
    detail::EdgeMapStorageGuard<Env> guard{env};
    if (!storage) return PF_Err_INTERNAL_STRUCT_DAMAGED;

    KernelContext<D> ctx{in, out, makeEdgeMap(storage, w, h), s};
    firstPass(ctx);
    secondPass<D, K, Trace>(ctx, trace);
    releaseEdgeMap(ctx.map);
    return PF_Err_NONE;
}

}  // namespace aa
