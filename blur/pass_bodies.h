// The bodies of the blur's row and column passes, one template each over the
// pixel type, the window rule and the filter; the named callbacks of
// blur_passes.h are passCallback over these.
#pragma once

#include <cstddef>
#include <cstdint>

#include "blur/blur_line.h"
#include "blur/line_filter.h"
#include "blur/pass_runner.h"
#include "blur/scratch_block.h"
#include "blur/world_view.h"
#include "host_api.h"

namespace blur {

// Bytes of a column pass's scratch block for columns of `height` samples:
// H' mask bytes, then H' pixels, H' being height rounded up to a multiple of
// 64, so that the pixels start at a multiple of 64 from the block's start.
template <class P>
constexpr std::size_t columnBlockBytes(int height) {
    const std::size_t rounded = (std::size_t(height) + 63) & ~std::size_t(63);
    return rounded + rounded * sizeof(P);
}

template <class P, WindowRule rule, class Filter>
PF_Err blurRowSlice(const typename Filter::Pass& ctx, int first, int end) {
    const int length = rectWidth(ctx.rect);
    if (length == 0) return PF_Err_NONE;
    ScratchBlock sums(WindowSums<P>::bufferBytes(length));
    if (sums.failed()) return PF_Err_OUT_OF_MEMORY;
    const auto src = viewOf<P>(*ctx.source);
    const auto dst = viewOf<P>(*ctx.destination);
    for (int y = first; y < end; ++y) {
        if (ctx.keyMask.rowHit[y] == 0) continue;
        const LineSource<P> line{ctx.keyMask.row(y), src.row(ctx.rect.top + y) + ctx.rect.left, length};
        const LineTarget<P> target{reinterpret_cast<uint8_t*>(dst.row(ctx.rect.top + y) + ctx.rect.left),
                                   static_cast<ptrdiff_t>(sizeof(P))};
        filterLine<P, rule, Filter>(line, target, ctx, sums.get());
    }
    return PF_Err_NONE;
}

template <class P, WindowRule rule, class Filter>
PF_Err blurColumnSlice(const typename Filter::Pass& ctx, int first, int end) {
    const int length = rectHeight(ctx.rect);
    if (length == 0) return PF_Err_NONE;
    ScratchBlock column(columnBlockBytes<P>(length));
    if (column.failed()) return PF_Err_OUT_OF_MEMORY;
    ScratchBlock sums(WindowSums<P>::bufferBytes(length));
    if (sums.failed()) return PF_Err_OUT_OF_MEMORY;
    const std::size_t pixelOffset = columnBlockBytes<P>(length) / (1 + sizeof(P));
    unsigned char* mask = column.get();
    P* pixels = reinterpret_cast<P*>(column.get() + pixelOffset);
    const auto src = viewOf<P>(*ctx.source);
    const auto dst = viewOf<P>(*ctx.destination);
    for (int x = first; x < end; ++x) {
        if (ctx.keyMask.colHit[x] == 0) continue;
        const int wx = ctx.rect.left + x;
        for (int j = 0; j < length; ++j) {
            mask[j] = ctx.keyMask.row(j)[x];
            pixels[j] = src.row(ctx.rect.top + j)[wx];
        }
        const LineSource<P> line{mask, pixels, length};
        const LineTarget<P> target{reinterpret_cast<uint8_t*>(dst.row(ctx.rect.top) + wx), dst.rowbytes};
        filterLine<P, rule, Filter>(line, target, ctx, sums.get());
    }
    return PF_Err_NONE;
}

// The pass body for the axis.
template <PassAxis axis, class P, WindowRule rule, class Filter>
PF_Err blurSlice(const typename Filter::Pass& ctx, int first, int end) {
    if constexpr (axis == PassAxis::rows) {
        return blurRowSlice<P, rule, Filter>(ctx, first, end);
    } else {
        return blurColumnSlice<P, rule, Filter>(ctx, first, end);
    }
}

}  // namespace blur
