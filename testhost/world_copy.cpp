// The host's world copy (utility copy, copy and copy_hq): whole worlds or
// rectangles of equal size, between worlds of the same pixel format.
#include <cstring>
#include <vector>

#include "host_impl.h"
#include "pixel_format.h"

namespace testhost {
namespace {

// right and bottom are exclusive, so they may equal the world's size, and empty rectangles pass.
// The ordering checks keep width and height from going negative before they are turned into byte
// counts.
bool insideWorld(const PF_Rect& r, const PF_EffectWorld& w) {
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom && r.right <= w.width &&
           r.bottom <= w.height;
}

}  // namespace

// Counts calls by entry point, whatever their outcome; failures are counted separately in
// copyWorld.
void Host::noteCopy(CopyKind kind) {
    std::lock_guard<std::mutex> lock(impl_->statsMutex);
    switch (kind) {
        case CopyKind::Util:
            ++impl_->copies.utilCopies;
            break;
        case CopyKind::Suite:
            ++impl_->copies.suiteCopies;
            break;
        case CopyKind::HighQuality:
            ++impl_->copies.copiesHq;
            break;
    }
}

// Every error return goes through fail(), so the failed counter covers injected faults and
// rejected arguments alike. No pixel is written before all checks have passed.
PF_Err Host::copyWorld(PF_EffectWorld* src, PF_EffectWorld* dst, PF_Rect* srcRect, PF_Rect* dstRect) {
    auto fail = [this](PF_Err err) {
        std::lock_guard<std::mutex> lock(impl_->statsMutex);
        ++impl_->copies.failed;
        return err;
    };
    // Tested ahead of the arguments, so an injected fault decides the error code even when the
    // arguments are bad too.
    if (faults_.copy.trip()) return fail(faults_.copy.error());
    const PF_PixelFormat format = worldFormat(src);
    if (format == PF_PixelFormat_INVALID || worldFormat(dst) != format)
        return fail(PF_Err_BAD_CALLBACK_PARAM);
    // A null rectangle stands for the whole world. With only one given, it must be as large as the
    // other world.
    const PF_Rect s = srcRect ? *srcRect : PF_Rect{0, 0, src->width, src->height};
    const PF_Rect d = dstRect ? *dstRect : PF_Rect{0, 0, dst->width, dst->height};
    if (!insideWorld(s, *src) || !insideWorld(d, *dst)) return fail(PF_Err_BAD_CALLBACK_PARAM);
    const A_long w = s.right - s.left, h = s.bottom - s.top;
    // This host does not scale: both rectangles must have the same size.
    if (w != d.right - d.left || h != d.bottom - d.top) return fail(PF_Err_BAD_CALLBACK_PARAM);
    const size_t px = static_cast<size_t>(pixelBytes(format));
    const size_t bytes = static_cast<size_t>(w) * px;
    // y counts from the top of the rectangle, not of the world. With top 5, left 2 and 4-byte
    // pixels, srcRow(0) is 5 * rowbytes + 8 bytes into the data.
    auto srcRow = [&](A_long y) {
        return static_cast<const uint8_t*>(src->data) + static_cast<ptrdiff_t>(s.top + y) * src->rowbytes +
               s.left * px;
    };
    auto dstRow = [&](A_long y) {
        return static_cast<uint8_t*>(dst->data) + static_cast<ptrdiff_t>(d.top + y) * dst->rowbytes +
               d.left * px;
    };
    if (src->data == dst->data) {
        // Same world: go through a copy so overlapping rectangles come out right.
        std::vector<uint8_t> tmp(bytes * static_cast<size_t>(h));
        // All rows are read before any is written. Copying rows 0..2 directly onto 1..3 would
        // overwrite row 1 before it was read, and memcpy does not allow overlap within a row
        // either.
        for (A_long y = 0; y < h; ++y)
            std::memcpy(tmp.data() + y * bytes, srcRow(y), bytes);
        for (A_long y = 0; y < h; ++y)
            std::memcpy(dstRow(y), tmp.data() + y * bytes, bytes);
    } else {
        for (A_long y = 0; y < h; ++y)
            std::memcpy(dstRow(y), srcRow(y), bytes);
    }
    return PF_Err_NONE;
}

}  // namespace testhost
