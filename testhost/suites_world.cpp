// "PF World Suite" 1 and 2 and "PF World Transform Suite" 1.
#include "host_impl.h"

namespace testhost {
namespace {

PF_Err makeWorld(PF_ProgPtr ref, A_long width, A_long height, bool clear, PF_PixelFormat format,
                 PF_EffectWorld* world) {
    Host* host = Host::fromEffectRef(ref);
    if (!host || !world) return PF_Err_BAD_CALLBACK_PARAM;
    host->worlds().setFillByte(host->settings().uninitializedFill);
    host->worlds().setReuseMemory(host->settings().reuseWorldMemory);
    const PF_Err err = host->worlds().make(width, height, format, clear, host->settings().worldLayout, world);
    if (err == PF_Err_NONE) host->memory().worldMade(world->data, int64_t{world->rowbytes} * world->height);
    return err;
}

PF_Err disposeWorld(PF_ProgPtr ref, PF_EffectWorld* world) {
    Host* host = Host::fromEffectRef(ref);
    if (!host || !world) return PF_Err_BAD_CALLBACK_PARAM;
    host->worlds().setReuseMemory(host->settings().reuseWorldMemory);
    const void* pixels = world->data;
    const PF_Err err = host->worlds().dispose(world);
    if (err == PF_Err_NONE) host->memory().worldDisposed(pixels);
    return err;
}

// The format is written even on failure, so the caller then finds PF_PixelFormat_INVALID in it.
PF_Err getPixelFormat(const PF_EffectWorld* world, PF_PixelFormat* format) {
    if (!format) return PF_Err_BAD_CALLBACK_PARAM;
    *format = worldFormat(world);
    return *format == PF_PixelFormat_INVALID ? PF_Err_BAD_CALLBACK_PARAM : PF_Err_NONE;
}

// Version 1 has only a flag for depth, so it can ask for 8-bit or 16-bit pixels but not for float;
// newWorld2 takes the format itself.
PF_Err newWorld1(PF_ProgPtr ref, A_long width, A_long height, PF_WorldFlags flags, PF_EffectWorld* world) {
    const PF_PixelFormat format =
        (flags & PF_NewWorldFlag_DEEP_PIXELS) ? PF_PixelFormat_ARGB64 : PF_PixelFormat_ARGB32;
    return makeWorld(ref, width, height, (flags & PF_NewWorldFlag_CLEAR_PIXELS) != 0, format, world);
}

PF_Err newWorld2(PF_ProgPtr ref, A_long width, A_long height, PF_Boolean clear, PF_PixelFormat format,
                 PF_EffectWorld* world) {
    return makeWorld(ref, width, height, clear != 0, format, world);
}

// This host offers no compositing, blending or convolution.
PF_Err compositeRect(PF_ProgPtr, PF_Rect*, A_long, PF_EffectWorld*, A_long, A_long, PF_EffectWorld*) {
    return PF_Err_INVALID_CALLBACK;
}
PF_Err blend(PF_ProgPtr, const PF_EffectWorld*, const PF_EffectWorld*, PF_Fixed, PF_EffectWorld*) {
    return PF_Err_INVALID_CALLBACK;
}
PF_Err convolve(PF_ProgPtr, PF_EffectWorld*, const PF_Rect*, A_long, A_long, void*, void*, void*, void*,
                PF_EffectWorld*) {
    return PF_Err_INVALID_CALLBACK;
}

// The suite's function signature has no room for the kind of copy, so it is a template argument:
// each instantiation is a plain function with its own counter.
template <Host::CopyKind kKind>
PF_Err copyCallback(PF_ProgPtr ref, PF_EffectWorld* src, PF_EffectWorld* dst, PF_Rect* srcRect,
                    PF_Rect* dstRect) {
    Host* host = Host::fromEffectRef(ref);
    if (!host) return PF_Err_BAD_CALLBACK_PARAM;
    // Noted before the copy runs, so the counter holds attempts, including those that copyWorld
    // then rejects.
    host->noteCopy(kKind);
    return host->copyWorld(src, dst, srcRect, dstRect);
}

}  // namespace

const PF_WorldSuite1 gWorldSuite1 = {newWorld1, disposeWorld, getPixelFormat};
const PF_WorldSuite2 gWorldSuite2 = {newWorld2, disposeWorld, getPixelFormat};
// The unsupported operations still have functions in their slots, so a module calling them gets an
// error code and not a jump through a null pointer. Both copy slots move pixels in the same way
// and differ only in what is counted.
const PF_WorldTransformSuite1 gWorldTransformSuite1 = {compositeRect, blend, convolve,
                                                       copyCallback<Host::CopyKind::Suite>,
                                                       copyCallback<Host::CopyKind::HighQuality>};

}  // namespace testhost
