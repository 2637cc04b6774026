// The bodies of the blur's row and column passes, one template each over the
// pixel type, the window rule and the filter; the named callbacks of
// blur_passes.h are passCallback over these.
#pragma once

#include <xmmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "blur/blur_line.h"
#include "blur/line_filter.h"
#include "blur/pass_runner.h"
#include "blur/scratch_block.h"
#include "blur/world_view.h"
#include "host_api.h"

namespace blur {

// A column pass gathers this many adjacent columns per sweep down the
// rectangle, so that every row's pixels of the group are read and written
// together.
inline constexpr int kColumnsPerSweep = 8;

// Rows far apart are not fetched ahead by the processor: a column sweep asks
// for the pixels of the row this many rows below while it copies one.
inline constexpr int kPrefetchRows = 12;

template <class P>
void prefetchGroup(const P* pixels, int group) {
    const char* p = reinterpret_cast<const char*>(pixels);
    for (std::size_t at = 0; at < group * sizeof(P); at += 64)
        _mm_prefetch(p + at, _MM_HINT_T0);
}

// H', a column's height rounded up to a multiple of 64.
constexpr std::size_t roundedHeight(int height) {
    return (std::size_t(height) + 63) & ~std::size_t(63);
}

// Bytes of a column pass's scratch block: for each column of a sweep H' mask
// bytes, then for each H' pixels, so that the pixels start at a multiple of
// 64 from the block's start.
template <class P>
constexpr std::size_t columnBlockBytes(int height) {
    return kColumnsPerSweep * roundedHeight(height) * (1 + sizeof(P));
}

template <class P, WindowRule rule, class Filter>
PF_Err blurRowSlice(const typename Filter::Pass& ctx, int first, int end) {
    const int length = rectWidth(ctx.rect);
    if (length == 0) return PF_Err_NONE;
    ScratchBlock buffers(ChannelLine<P>::bufferBytes(length));
    if (buffers.failed()) return PF_Err_OUT_OF_MEMORY;
    ChannelLine<P> work(buffers.get(), length);
    const auto src = viewOf<P>(*ctx.source);
    const auto dst = viewOf<P>(*ctx.destination);
    for (int y = first; y < end; ++y) {
        if (ctx.keyMask.rowHit[y] == 0) continue;
        const LineSource<P> line{ctx.keyMask.row(y), src.row(ctx.rect.top + y) + ctx.rect.left, length};
        const LineTarget<P> target{reinterpret_cast<uint8_t*>(dst.row(ctx.rect.top + y) + ctx.rect.left),
                                   static_cast<ptrdiff_t>(sizeof(P))};
        filterLine<P, rule, Filter>(line, target, ctx, work);
    }
    return PF_Err_NONE;
}

// Columns are taken kColumnsPerSweep at a time: their mask bytes and source
// pixels are copied into the scratch block and the destination's pixels into
// output columns beside the line buffers; each column with a marked pixel is
// filtered from the copy into its output column, and its marked pixels go
// back to the destination.
template <class P, WindowRule rule, class Filter>
PF_Err blurColumnSlice(const typename Filter::Pass& ctx, int first, int end) {
    const int length = rectHeight(ctx.rect);
    if (length == 0) return PF_Err_NONE;
    const std::size_t height = roundedHeight(length);
    ScratchBlock column(columnBlockBytes<P>(length));
    if (column.failed()) return PF_Err_OUT_OF_MEMORY;
    const std::size_t lineBytes = ChannelLine<P>::bufferBytes(length);
    ScratchBlock buffers(lineBytes + kColumnsPerSweep * height * sizeof(P));
    if (buffers.failed()) return PF_Err_OUT_OF_MEMORY;
    ChannelLine<P> work(buffers.get(), length);
    unsigned char* masks = column.get();
    P* pixels = reinterpret_cast<P*>(column.get() + kColumnsPerSweep * height);
    P* outputs = reinterpret_cast<P*>(buffers.get() + lineBytes);
    const KeyMask& keyMask = ctx.keyMask;
    const auto src = viewOf<P>(*ctx.source);
    const auto dst = viewOf<P>(*ctx.destination);
    const int left = ctx.rect.left, top = ctx.rect.top;
    for (int x0 = first; x0 < end; x0 += kColumnsPerSweep) {
        const int group = std::min(kColumnsPerSweep, end - x0);
        bool any = false;
        for (int g = 0; g < group; ++g)
            any = any || keyMask.colHit[x0 + g] != 0;
        if (!any) continue;
        for (int j = 0; j < length; ++j) {
            const unsigned char* m = keyMask.row(j) + x0;
            const P* s = src.row(top + j) + left + x0;
            const P* d = dst.row(top + j) + left + x0;
            if (j + kPrefetchRows < length) {
                const int ahead = j + kPrefetchRows;
                _mm_prefetch(reinterpret_cast<const char*>(keyMask.row(ahead) + x0), _MM_HINT_T0);
                prefetchGroup(src.row(top + ahead) + left + x0, group);
                prefetchGroup(dst.row(top + ahead) + left + x0, group);
            }
            for (int g = 0; g < group; ++g) {
                masks[g * height + j] = m[g];
                pixels[g * height + j] = s[g];
                outputs[g * height + j] = d[g];
            }
        }
        for (int g = 0; g < group; ++g) {
            if (keyMask.colHit[x0 + g] == 0) continue;
            const LineSource<P> line{masks + g * height, pixels + g * height, length};
            const LineTarget<P> target{reinterpret_cast<uint8_t*>(outputs + g * height),
                                       static_cast<ptrdiff_t>(sizeof(P))};
            filterLine<P, rule, Filter>(line, target, ctx, work);
        }
        for (int j = 0; j < length; ++j) {
            P* d = dst.row(top + j) + left + x0;
            if (j + kPrefetchRows < length)
                prefetchGroup(dst.row(top + j + kPrefetchRows) + left + x0, group);
            for (int g = 0; g < group; ++g)
                if (masks[g * height + j] != 0) d[g] = outputs[g * height + j];
        }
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
