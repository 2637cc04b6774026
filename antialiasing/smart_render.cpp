// SMART_RENDER: renders the checked-out input into the output with the
// values its pre-render recorded, at any of the three depths.
#include "handlers.h"
#include "render_frame.h"
#include "share/basic_suite_ref.h"
#include "share/error_message.h"
#include "share/layer_pixels.h"
#include "share/locked_handle.h"

using share::LockedHandle;

namespace {

// The values the pre-render recorded; 512 when there are none or they
// cannot be read.
PF_Err readPreRenderData(const PF_HandleSuite2& hs, void* data, AntiAliasSettings& settings) {
    PF_Handle h = static_cast<PF_Handle>(data);
    if (!h || hs.host_get_handle_size(h) < kPreRenderDataSize) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    LockedHandle lock(hs, h);
    if (!lock) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    loadEngineValues(lock.data(), settings);
    return PF_Err_NONE;
}

// The engine on the checked-out worlds; 516 with a message for the user when
// the host has no "PF World Suite" 2 to tell the pixel format.
PF_Err renderWorlds(PF_InData* inData, PF_OutData* outData, AntiAliasParams& record) {
    FrameCheck check;
    if (PF_Err err = checkFrame(record.inputWorld, record.outputWorld, check)) return err;
    if (check == FrameCheck::empty) return PF_Err_NONE;

    share::BasicSuiteRef<PF_WorldSuite2> worldSuite(inData->pica_basicP, kPFWorldSuite,
                                                    kPFWorldSuiteVersion2);
    if (!worldSuite) {
        share::setErrorMessage(inData, outData, "Couldn't load suite.");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    PF_PixelFormat format = PF_PixelFormat_INVALID;
    if (PF_Err err = worldSuite->PF_GetPixelFormat(record.inputWorld, &format)) return err;
    record.pixelFormat = static_cast<uint32_t>(format);
    return renderAntiAlias(record);
}

}  // namespace

PF_Err handleSmartRender(PF_InData* in_data, PF_OutData* out_data, PF_SmartRenderExtra* extra) {
    if (!in_data || !out_data || !extra || !extra->input || !extra->cb) return PF_Err_BAD_CALLBACK_PARAM;
    PF_SmartRenderCallbacks& cb = *extra->cb;
    if (!cb.checkout_layer_pixels || !cb.checkin_layer_pixels || !cb.checkout_output) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    AntiAliasParams record = engineRecord(in_data, nullptr, nullptr);
    if (PF_Err err =
            readPreRenderData(*suites.HandleSuite2(), extra->input->pre_render_data, record.settings)) {
        return err;
    }

    share::LayerPixels input(in_data, cb);
    if (input.error()) return input.error();
    record.inputWorld = input.world();
    if (PF_Err err = cb.checkout_output(in_data->effect_ref, &record.outputWorld)) return err;

    if (PF_Err err = renderWorlds(in_data, out_data, record)) return err;
    return input.checkIn();
}
