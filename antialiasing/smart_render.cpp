// SMART_RENDER: renders the checked-out input into the output with the
// values its pre-render recorded, at any of the three depths.
#include "handlers.h"
#include "locked_handle.h"
#include "render_frame.h"
#include "share/basic_suite_ref.h"

namespace {

// The input layer's pixels, checked in again when this object ends unless
// checkIn was called.
class LayerPixels {
  public:
    LayerPixels(PF_InData* inData, PF_SmartRenderCallbacks& cb) : inData_(inData), cb_(cb) {
        error_ = cb_.checkout_layer_pixels(inData_->effect_ref, kInputCheckoutId, &world_);
    }
    ~LayerPixels() { checkIn(); }
    LayerPixels(const LayerPixels&) = delete;
    LayerPixels& operator=(const LayerPixels&) = delete;

    PF_Err error() const { return error_; }
    PF_EffectWorld* world() const { return world_; }

    PF_Err checkIn() {
        if (error_ || checkedIn_) return PF_Err_NONE;
        checkedIn_ = true;
        return cb_.checkin_layer_pixels(inData_->effect_ref, kInputCheckoutId);
    }

  private:
    static constexpr A_long kInputCheckoutId = 0;
    PF_InData* inData_;
    PF_SmartRenderCallbacks& cb_;
    PF_EffectWorld* world_ = nullptr;
    PF_Err error_ = PF_Err_NONE;
    bool checkedIn_ = false;
};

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
        outData->out_flags |= PF_OutFlag_DISPLAY_ERROR_MESSAGE;
        if (inData->utils && inData->utils->ansi.sprintf) {
            inData->utils->ansi.sprintf(outData->return_msg, "%s", "Couldn't load suite.");
        }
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

    LayerPixels input(in_data, cb);
    if (input.error()) return input.error();
    record.inputWorld = input.world();
    if (PF_Err err = cb.checkout_output(in_data->effect_ref, &record.outputWorld)) return err;

    if (PF_Err err = renderWorlds(in_data, out_data, record)) return err;
    return input.checkIn();
}
