// The engine's only entry: checks the basic suite, picks one of the nine
// kernels by pixel format and key mode, and runs it on the calling thread.
#include "anti_alias.h"
#include "in_out_data.h"
#include "kernels.h"
#include "suite_handler.h"

namespace {

// Rows: pixel format; columns: key off, key on, key inverted.
constexpr aa::Kernel kKernels[3][3] = {
    {aa::antiAlias8, aa::antiAlias8Key, aa::antiAlias8KeyInverted},
    {aa::antiAlias16, aa::antiAlias16Key, aa::antiAlias16KeyInverted},
    {aa::antiAliasF32, aa::antiAliasF32Key, aa::antiAliasF32KeyInverted},
};

int depthIndex(uint32_t pixelFormat) {
    switch (pixelFormat) {
        case kPixelFormatArgb32:
            return 0;
        case kPixelFormatArgb64:
            return 1;
        case kPixelFormatArgb128:
            return 2;
        default:
            return -1;
    }
}

int keyModeIndex(const AntiAliasSettings& s) {
    if (s.colorkeyEnable == 0) return 0;
    return s.colorkeyInvert == 0 ? 1 : 2;
}

}  // namespace

int renderAntiAlias(const AntiAliasParams& params) {
    // Throws A_long(516) when there is no basic suite, whatever the format.
    const AEGP_SuiteHandler suites(params.inData ? params.inData->pica_basicP : nullptr);
    const int depth = depthIndex(params.pixelFormat);
    if (depth < 0) return PF_Err_UNRECOGNIZED_PARAM_TYPE;
    return kKernels[depth][keyModeIndex(params.settings)](params);
}
