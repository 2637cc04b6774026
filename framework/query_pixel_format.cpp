// The pixel format query of the render commands.
#include "framework/query_pixel_format.h"

#include "framework/suite_cache.h"
#include "share/basic_suite_ref.h"

namespace framework {

// Asks the host for the world's pixel format, with the world's own flags as the fallback; a null
// world leaves format untouched.
PF_Err queryPixelFormat(const PF_EffectWorld* world, PF_PixelFormat& format) {
    if (!world) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    share::BasicSuiteRef<PF_WorldSuite2> suite(suiteCacheBasic(), kPFWorldSuite, kPFWorldSuiteVersion2);
    if (!suite) {
        // The flag separates just two depths, so this path never answers a float format.
        format = (world->world_flags & PF_WorldFlag_DEEP) ? PF_PixelFormat_ARGB64 : PF_PixelFormat_ARGB32;
        return PF_Err_NONE;
    }
    const PF_Err err = suite->PF_GetPixelFormat(world, &format);
    // Released explicitly because its error becomes the answer when the query itself succeeded.
    const SPErr released = suite.release();
    return err != PF_Err_NONE ? err : static_cast<PF_Err>(released);
}

}  // namespace framework
