// PF_UtilCallbacks: handles, platform data, iterate_generic, pixel getters,
// the ANSI functions and the colour conversions.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "color_hls.h"
#include "host_impl.h"
#include "world_registry.h"

namespace testhost {

// Implements the functions an effect calls through a PF_UtilCallbacks table. Those that receive an
// effect_ref find their host through it. The handle functions and iterate_generic have no such
// argument and use the active host; with none active they return null, 0 or error 516, or do
// nothing. A world's pixel format is looked up in a registry by its data pointer, and the pixel
// getters rely on that lookup.
PF_PixelFormat worldFormat(const PF_EffectWorld* world) {
    return world && world->data ? registeredWorldFormat(world->data) : PF_PixelFormat_INVALID;
}

PF_Handle hostNewHandle(A_u_longlong size) {
    Host* host = Host::active();
    if (!host) return nullptr;
    // Set on each allocation, so a changed uninitializedFill takes effect with the next handle.
    host->handles().setFillByte(host->settings().uninitializedFill);
    return host->handles().newHandle(size);
}

void* hostLockHandle(PF_Handle h) {
    Host* host = Host::active();
    return host ? host->handles().lock(h) : nullptr;
}

void hostUnlockHandle(PF_Handle h) {
    if (Host* host = Host::active()) host->handles().unlock(h);
}

void hostDisposeHandle(PF_Handle h) {
    if (Host* host = Host::active()) host->handles().dispose(h);
}

A_u_longlong hostGetHandleSize(PF_Handle h) {
    Host* host = Host::active();
    return host ? host->handles().size(h) : 0;
}

A_long ansiSprintf(A_char* buffer, const A_char* format, ...) {
    if (!buffer || !format) return -1;
    va_list args;
    va_start(args, format);
    A_long written;
    Host* host = Host::active();
    PF_OutData* out = host ? host->currentOutData() : nullptr;
    // Tests whether the text goes into the current return_msg, also when buffer points into its
    // middle: starting at byte 6 leaves 256 - 6 = 250 bytes of room.
    if (out && buffer >= out->return_msg && buffer < out->return_msg + PF_MAX_RETURN_MSG) {
        // Into the return message: never past its end.
        const size_t room = static_cast<size_t>(out->return_msg + PF_MAX_RETURN_MSG - buffer);
        written = std::vsnprintf(buffer, room, format, args);
        // vsnprintf returns the full length the text needed, without the null. With room 250 a
        // result of 249 fits, while 250 has already lost its last character.
        if (written >= static_cast<A_long>(room)) host->noteTruncatedReturnMessage();
    } else {
        // The callback takes no buffer size, like the C function it stands for.
        written = std::vsprintf(buffer, format, args);
    }
    va_end(args);
    return written;
}

A_char* ansiStrcpy(A_char* dest, const A_char* src) {
    if (!dest || !src) return dest;
    return std::strcpy(dest, src);
}

namespace {

PF_Err utilCopy(PF_ProgPtr ref, PF_EffectWorld* src, PF_EffectWorld* dst, PF_Rect* srcRect,
                PF_Rect* dstRect) {
    Host* host = Host::fromEffectRef(ref);
    if (!host) return PF_Err_BAD_CALLBACK_PARAM;
    // Counted before the copy is tried, so failed copies are included.
    host->noteCopy(Host::CopyKind::Util);
    return host->copyWorld(src, dst, srcRect, dstRect);
}

PF_Err getPlatformData(PF_ProgPtr ref, PF_PlatDataID which, void* data) {
    Host* host = Host::fromEffectRef(ref);
    if (!host || !data) return PF_Err_BAD_CALLBACK_PARAM;
    const HostSettings& s = host->settings();
    switch (which) {
        case PF_PlatData_MAIN_WND:
            *static_cast<void**>(data) = s.mainWindow;
            return PF_Err_NONE;
        case PF_PlatData_EXE_FILE_PATH:
        case PF_PlatData_RES_FILE_PATH: {
            // The module path serves for RES_FILE_PATH, and for EXE_FILE_PATH too when no exe path
            // is set.
            const std::string& path =
                which == PF_PlatData_EXE_FILE_PATH && !s.exeFilePath.empty() ? s.exeFilePath : s.modulePath;
            // The caller's buffer holds 260 bytes.
            if (path.size() >= 260) {
                *static_cast<char*>(data) = '\0';
                // A path that is too long leaves an empty string, not a shortened path.
                return PF_Err_BAD_CALLBACK_PARAM;
            }
            // The extra byte is the terminating null: 259 characters fill the 260 bytes exactly.
            std::memcpy(data, path.c_str(), path.size() + 1);
            return PF_Err_NONE;
        }
        default:
            return PF_Err_BAD_CALLBACK_PARAM;
    }
}

PF_Err iterateGeneric(A_long iterations, void* refcon, PF_IteratePtr fn) {
    Host* host = Host::active();
    return host ? host->iterateGeneric(iterations, refcon, fn) : PF_Err_BAD_CALLBACK_PARAM;
}

// One body for both depths: kFormat is the world format whose pixels have type P. A given pixels
// pointer wins over world->data, but the format still comes from the world.
template <class P, PF_PixelFormat kFormat>
PF_Err pixelData(PF_EffectWorld* world, PF_PixelPtr pixels, P** out) {
    if (!out) return PF_Err_BAD_CALLBACK_PARAM;
    *out = nullptr;
    const PF_PixelFormat format = worldFormat(world);
    // Also catches a null world or one without data, so world->data can be read below.
    if (format == PF_PixelFormat_INVALID) return PF_Err_BAD_CALLBACK_PARAM;
    // A pointer only for a world of this depth.
    if (format == kFormat) *out = static_cast<P*>(pixels ? pixels : world->data);
    // Another depth is no error: the 8-bit getter on a 16-bit world returns PF_Err_NONE and leaves
    // *out null, so callers must test the pointer as well as the result.
    return PF_Err_NONE;
}

PF_Err getPixelData8(PF_EffectWorld* world, PF_PixelPtr pixels, PF_Pixel8** out) {
    return pixelData<PF_Pixel8, PF_PixelFormat_ARGB32>(world, pixels, out);
}

PF_Err getPixelData16(PF_EffectWorld* world, PF_PixelPtr pixels, PF_Pixel16** out) {
    return pixelData<PF_Pixel16, PF_PixelFormat_ARGB64>(world, pixels, out);
}

PF_Err rgbToHlsCallback(PF_ProgPtr ref, PF_Pixel* rgb, PF_HLS_Pixel hls) {
    Host* host = Host::fromEffectRef(ref);
    if (!host || !rgb || !hls) return PF_Err_BAD_CALLBACK_PARAM;
    if (host->faults().rgbToHls.trip()) return host->faults().rgbToHls.error();
    rgbToHls(*rgb, hls);
    return PF_Err_NONE;
}

PF_Err hlsToRgbCallback(PF_ProgPtr ref, PF_HLS_Pixel hls, PF_Pixel* rgb) {
    Host* host = Host::fromEffectRef(ref);
    if (!host || !rgb || !hls) return PF_Err_BAD_CALLBACK_PARAM;
    hlsToRgb(hls, *rgb);
    return PF_Err_NONE;
}

}  // namespace

const PF_UtilCallbacks& utilCallbackTable() {
    // Static, so the returned reference stays valid after the call. The entries are positional,
    // with the ANSI and colour functions in nested groups of their own.
    static const PF_UtilCallbacks table = {
        utilCopy,
        hostNewHandle,
        hostLockHandle,
        hostUnlockHandle,
        hostDisposeHandle,
        hostGetHandleSize,
        getPlatformData,
        iterateGeneric,
        getPixelData8,
        getPixelData16,
        {ansiSprintf, ansiStrcpy},
        {rgbToHlsCallback, hlsToRgbCallback},
    };
    return table;
}

}  // namespace testhost
