/*
 * Plays an effect module inside the test process: the host calls fakeEffect with one command after
 * another, and the command selects what happens. Setup commands declare the version, flags and
 * parameters. A frame then takes one of two roads: plain render reads the params array, while
 * smart render first checks out the layer in a pre-render step and later fetches pixels and
 * parameters through callbacks. Both roads log the gain, honour the fail switch and copy the input
 * to the output. The log and the last suite pointer are globals shared by all calls, so tests that
 * compare the log must reset it first.
 */
#include "fake_effect.h"

#include <cstring>

#include "host_api.h"

namespace fxrun_test {
namespace {

// Grows with each call to fakeEffect, across hosts and sessions, until resetFakeEffect empties it.
FakeEffectLog gLog;
// Kept from the latest fakeEffect call because deletePreRender gets only a data pointer and has no
// other way to reach the handle suite.
const SPBasicSuite* gBasic = nullptr;

// The host calls this through the pointer stored during pre-render. The data must be the handle
// allocated there, and gBasic must still point to a live suite table.
void deletePreRender(void* data) {
    AEGP_SuiteHandler suites(gBasic);
    suites.HandleSuite2()->host_dispose_handle(static_cast<PF_Handle>(data));
}

// The order of the add_param calls fixes the indexes: gain is 1, fail is 2 and mode is 3, because
// index 0 is the input layer. The render code and the tests rely on these numbers.
PF_Err addParams(PF_InData* in, PF_OutData* out) {
    PF_ParamDef d;
    std::memset(&d, 0, sizeof d);
    d.param_type = PF_Param_SLIDER;
    d.uu.id = 1;
    in->utils->ansi.strcpy(d.name, "gain");
    d.u.sd.valid_min = d.u.sd.slider_min = 0;
    d.u.sd.valid_max = d.u.sd.slider_max = 200;
    d.u.sd.value = d.u.sd.dephault = 100;
    if (PF_Err err = in->inter.add_param(in->effect_ref, -1, &d)) return err;

    // The same struct is reused, so it is cleared to keep slider values out of the checkbox. The
    // zeroes also make the checkbox start off.
    std::memset(&d, 0, sizeof d);
    d.param_type = PF_Param_CHECKBOX;
    d.uu.id = 2;
    in->utils->ansi.strcpy(d.name, "fail");
    d.u.bd.nameptr = "";
    if (PF_Err err = in->inter.add_param(in->effect_ref, -1, &d)) return err;

    std::memset(&d, 0, sizeof d);
    d.param_type = PF_Param_POPUP;
    d.uu.id = 3;
    in->utils->ansi.strcpy(d.name, "mode");
    d.u.pd.namesptr = "copy|keep";
    d.u.pd.num_choices = 2;
    // Popup values count from 1: "copy" is 1 and "keep" is 2.
    d.u.pd.value = d.u.pd.dephault = 1;
    if (PF_Err err = in->inter.add_param(in->effect_ref, -1, &d)) return err;
    // Three added parameters plus the input layer.
    out->num_params = 4;
    return PF_Err_NONE;
}

// The slider and the checkbox at the current time.
PF_Err checkoutValues(PF_InData* in, A_long& gain, bool& fail) {
    PF_ParamDef p;
    for (A_long index : {1, 2}) {
        // Cleared before each checkout so nothing from the slider is left when the checkbox is
        // read.
        std::memset(&p, 0, sizeof p);
        if (PF_Err err = in->inter.checkout_param(in->effect_ref, index, in->current_time, in->time_step,
                                                  in->time_scale, &p)) {
            return err;
        }
        if (index == 1) gain = p.u.sd.value;
        if (index == 2) fail = p.u.bd.value != 0;
        // The value is copied out first, then each successful checkout is paired with a checkin. A
        // failed checkout returns above and has nothing to give back.
        in->inter.checkin_param(in->effect_ref, &p);
    }
    return PF_Err_NONE;
}

// The carriage return in the message lets tests check that it reaches the caller unchanged.
PF_Err refuse(PF_OutData* out) {
    std::strcpy(out->return_msg, "render\rrefused");
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
}

}  // namespace

FakeEffectLog& fakeLog() {
    return gLog;
}
// Assigns in place, so references already obtained from fakeLog stay valid and see the empty log.
void resetFakeEffect() {
    gLog = FakeEffectLog{};
}

PF_Err fakeEffect(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef* params[], PF_LayerDef* output,
                  void* extra) {
    // Logged before the dispatch, so commands that fail or do nothing are recorded as well.
    gLog.commands.push_back(cmd);
    gBasic = in->pica_basicP;
    // Suite access can throw an A_long error code. The catch turns it into the return value, so it
    // does not escape into the host's call.
    try {
        AEGP_SuiteHandler suites(in->pica_basicP);
        switch (cmd) {
            case PF_Cmd_GLOBAL_SETUP:
                out->my_version = PF_VERSION(2, 1, 3, PF_Stage_BETA, 7);
                out->out_flags = PF_OutFlag_DEEP_COLOR_AWARE;
                // Announces smart render and float colour, the road a 32-bit render needs.
                out->out_flags2 = PF_OutFlag2_SUPPORTS_SMART_RENDER | PF_OutFlag2_FLOAT_COLOR_AWARE;
                return PF_Err_NONE;
            case PF_Cmd_PARAMS_SETUP:
                return addParams(in, out);
            case PF_Cmd_SEQUENCE_SETUP:
                // The handle comes back in in->sequence_data at setdown, where it is released. A
                // null handle is reported as out of memory.
                out->sequence_data = suites.HandleSuite2()->host_new_handle(4);
                return out->sequence_data ? PF_Err_NONE : PF_Err_OUT_OF_MEMORY;
            case PF_Cmd_SEQUENCE_SETDOWN:
                if (in->sequence_data) suites.HandleSuite2()->host_dispose_handle(in->sequence_data);
                return PF_Err_NONE;
            case PF_Cmd_ABOUT:
                suites.ANSICallbacksSuite1()->sprintf(out->return_msg, "%s\r\r%s", "fake 2.1.3", "notice");
                return PF_Err_NONE;
            case PF_Cmd_RENDER:
                // Logged before the fail check, so a refused render still leaves its gain in the
                // log.
                gLog.gainAtRender.push_back(params[1]->u.sd.value);
                if (params[2]->u.bd.value) return refuse(out);
                in->inter.progress(in->effect_ref, 1, 1);
                return suites.WorldTransformSuite1()->copy(in->effect_ref, &params[0]->u.ld, output, nullptr,
                                                           nullptr);
            case PF_Cmd_SMART_PRE_RENDER: {
                auto* pre = static_cast<PF_PreRenderExtra*>(extra);
                PF_Handle data = suites.HandleSuite2()->host_new_handle(4);
                if (!data) return PF_Err_OUT_OF_MEMORY;
                // Handle and release function are stored before the layer checkout, so the handle
                // is still reachable through the output if that checkout fails.
                pre->output->pre_render_data = data;
                pre->output->delete_pre_render_data_func = deletePreRender;
                PF_CheckoutResult result{};
                // The second 0 is the checkout id. Smart render must use the same id to fetch and
                // return the pixels.
                const PF_Err err =
                    pre->cb->checkout_layer(in->effect_ref, 0, 0, &pre->input->output_request,
                                            in->current_time, in->time_step, in->time_scale, &result);
                // The output covers exactly the area the input layer can supply, since a copy
                // neither grows nor shrinks it.
                if (!err) pre->output->result_rect = pre->output->max_result_rect = result.result_rect;
                return err;
            }
            case PF_Cmd_SMART_RENDER: {
                auto* smart = static_cast<PF_SmartRenderExtra*>(extra);
                A_long gain = 0;
                bool fail = false;
                // Smart render gets its parameter values by checkout, unlike plain render, which
                // finds them in params.
                if (PF_Err err = checkoutValues(in, gain, fail)) return err;
                gLog.gainAtRender.push_back(gain);
                if (fail) return refuse(out);
                PF_EffectWorld* src = nullptr;
                PF_EffectWorld* dst = nullptr;
                if (PF_Err err = smart->cb->checkout_layer_pixels(in->effect_ref, 0, &src)) return err;
                if (PF_Err err = smart->cb->checkout_output(in->effect_ref, &dst)) return err;
                if (PF_Err err =
                        suites.WorldTransformSuite1()->copy(in->effect_ref, src, dst, nullptr, nullptr)) {
                    return err;
                }
                return smart->cb->checkin_layer_pixels(in->effect_ref, 0);
            }
            // Other commands, global setdown among them, succeed without work but are already in
            // the log.
            default:
                return PF_Err_NONE;
        }
    } catch (A_long e) {
        return e;
    }
}

}  // namespace fxrun_test
