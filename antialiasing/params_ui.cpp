// USER_CHANGED_PARAM and UPDATE_PARAMS_UI: greys out the colour-key
// parameters while the key is off, and everything in render-engine mode.
#include <initializer_list>

#include "handlers.h"
#include "host_api.h"
#include "param_indices.h"
#include "share/host_queries.h"

namespace {

// Hands the host a copy of one definition with changed UI flags.
class UiUpdater {
  public:
    UiUpdater(PF_InData* inData, PF_ParamDef** params, AEGP_SuiteHandler& suites)
        : inData_(inData), params_(params), suites_(suites) {}

    // Only the entries the host reports are read.
    const PF_ParamDef* at(A_long index) const {
        return index > 0 && index < inData_->num_params ? params_[index] : nullptr;
    }

    template <class Change>
    void update(A_long index, Change change) {
        const PF_ParamDef* def = at(index);
        if (!def) return;
        PF_ParamDef copy = *def;
        change(copy.ui_flags);
        // The host's answer changes nothing here.
        suites_.ParamUtilsSuite2()->PF_UpdateParamUI(inData_->effect_ref, index, &copy);
    }

  private:
    PF_InData* inData_;
    PF_ParamDef** params_;
    AEGP_SuiteHandler& suites_;
};

void setDisabled(PF_ParamUIFlags& flags) {
    flags |= PF_PUI_DISABLED;
}

}  // namespace

PF_Err handleParamsUpdate(PF_InData* in_data, PF_ParamDef** params) {
    if (!in_data || !params) return PF_Err_BAD_CALLBACK_PARAM;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    ParamIndices idx;
    if (PF_Err err = resolveParamIndices(params, in_data->num_params, idx)) return err;
    UiUpdater ui(in_data, params, suites);

    if (isRenderEngine(in_data)) {
        for (A_long index : {idx.threshold, idx.softness, idx.enable, idx.keyColor, idx.keyThreshold,
                             idx.invert, idx.bias, idx.groupStart, idx.groupEnd}) {
            ui.update(index, setDisabled);
        }
        return PF_Err_NONE;
    }

    // The plain layout sets the key parameters apart with a separator line, once.
    const PF_ParamDef* enable = ui.at(idx.enable);
    if (!enable) return PF_Err_NONE;
    if (idx.groupStart < 0 && !(enable->ui_flags & PF_PUI_ECW_SEPARATOR)) {
        ui.update(idx.enable, [](PF_ParamUIFlags& flags) { flags = PF_PUI_ECW_SEPARATOR; });
    }
    const bool keyOn = enable->u.bd.value != 0;
    for (A_long index : {idx.keyColor, idx.keyThreshold, idx.invert}) {
        ui.update(index, [keyOn](PF_ParamUIFlags& flags) {
            if (keyOn) {
                flags &= ~PF_PUI_DISABLED;
            } else {
                flags |= PF_PUI_DISABLED;
            }
        });
    }
    return PF_Err_NONE;
}
