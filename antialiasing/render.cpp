// RENDER: 8- and 16-bit frames through the engine; in Premiere Pro a copy.
#include "handlers.h"
#include "param_indices.h"
#include "render_frame.h"

namespace {

// Whether the host's getter gives pixel pointers of its depth for both worlds.
template <class Pixel>
PF_Err bothOfDepth(PF_Err (*getter)(PF_EffectWorld*, PF_PixelPtr, Pixel**), PF_EffectWorld* input,
                   PF_EffectWorld* output, bool& match) {
    match = false;
    if (!getter) return PF_Err_NONE;
    Pixel* in = nullptr;
    Pixel* out = nullptr;
    if (PF_Err err = getter(input, nullptr, &in)) return err;
    if (PF_Err err = getter(output, nullptr, &out)) return err;
    match = in && out;
    return PF_Err_NONE;
}

// "argb" or "ae16" when the getters recognise the worlds; a float frame stays
// "badf", which the engine refuses.
PF_Err learnPixelFormat(const PF_UtilCallbacks& utils, PF_EffectWorld* input, PF_EffectWorld* output,
                        uint32_t& format) {
    bool match = false;
    if (PF_Err err = bothOfDepth(utils.get_pixel_data8, input, output, match)) return err;
    if (match) {
        format = kPixelFormatArgb32;
        return PF_Err_NONE;
    }
    if (PF_Err err = bothOfDepth(utils.get_pixel_data16, input, output, match)) return err;
    if (match) format = kPixelFormatArgb64;
    return PF_Err_NONE;
}

}  // namespace

PF_Err handleRender(PF_InData* in_data, PF_ParamDef** params, PF_EffectWorld* output) {
    if (!in_data || !in_data->utils) return PF_Err_BAD_CALLBACK_PARAM;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    PF_EffectWorld* input = (params && in_data->num_params > 0 && params[0]) ? &params[0]->u.ld : nullptr;
    if (!input || !output) return PF_Err_INTERNAL_STRUCT_DAMAGED;

    // Premiere Pro gets the input unchanged.
    if (in_data->appl_id == PF_ApplId_PremierePro) {
        return suites.WorldTransformSuite1()->copy(in_data->effect_ref, input, output, nullptr, nullptr);
    }

    FrameCheck check;
    if (PF_Err err = checkFrame(input, output, check)) return err;
    if (check == FrameCheck::empty) return PF_Err_NONE;

    AntiAliasParams record = engineRecord(in_data, input, output);
    if (PF_Err err = readSettingsFromParams(record.settings, params, in_data->num_params)) return err;
    if (PF_Err err = learnPixelFormat(*in_data->utils, input, output, record.pixelFormat)) return err;
    return renderAntiAlias(record);
}
