// UPDATE_PARAMS_UI: the parameters that have no effect in the current
// settings are shown disabled. Each update is a copy of the host's record with
// the disabled flag set or cleared, handed to "PF Param Utils Suite" 2.
#include "blur/param_ids.h"
#include "framework/base_param.h"
#include "framework/effect_hooks.h"
#include "framework/param_tables.h"
#include "host_api.h"
#include "share/host_queries.h"

namespace framework {

namespace {

class ParamStates {
  public:
    ParamStates(PF_InData* in_data, PF_ParamDef* params[])
        : suites_(in_data ? in_data->pica_basicP : nullptr),
          utils_(suites_.ParamUtilsSuite2()),
          in_(in_data),
          params_(params) {}

    // The host's record at a host index, or null: only indices below
    // in_data's num_params are read, and a null entry is skipped.
    const PF_ParamDef* record(A_long index) const {
        if (!params_ || index < 1 || index >= in_->num_params) return nullptr;
        return params_[index];
    }
    const PF_ParamDef* recordOf(int id) const {
        const BaseParam* def = paramById(id);
        return def ? record(def->hostIndex()) : nullptr;
    }

    // A value of a checkbox or popup (both begin with their 32-bit value), or
    // fallback when the host gave no record.
    A_long value(int id, A_long fallback) const {
        const PF_ParamDef* r = recordOf(id);
        return r ? r->u.pd.value : fallback;
    }

    void setDisabledAt(A_long index, bool disabled) const {
        const PF_ParamDef* r = record(index);
        if (!r || !utils_->PF_UpdateParamUI) return;
        PF_ParamDef copy = *r;
        copy.ui_flags = disabled ? (copy.ui_flags | PF_PUI_DISABLED) : (copy.ui_flags & ~PF_PUI_DISABLED);
        // A failing update leaves that parameter as it was; the others still run.
        (void)utils_->PF_UpdateParamUI(in_->effect_ref, index, &copy);
    }
    void setDisabled(int id, bool disabled) const {
        if (const BaseParam* def = paramById(id)) setDisabledAt(def->hostIndex(), disabled);
    }

  private:
    AEGP_SuiteHandler suites_;
    const PF_ParamUtilsSuite2* utils_;
    PF_InData* in_;
    PF_ParamDef** params_;
};

}  // namespace

PF_Err updateParamStates(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef*) {
    const ParamStates states(in_data, params);
    if (isRenderEngine(in_data)) {
        const A_long count = out_data ? out_data->num_params : 0;
        for (A_long index = 1; index < count; ++index)
            states.setDisabledAt(index, true);
        return PF_Err_NONE;
    }
    const bool disableAll = states.value(blur::kIdMode, 1) == 3;
    for (int k = 0; k < 4; ++k)
        states.setDisabled(blur::keyEnableId(k), disableAll);
    states.setDisabled(blur::kIdInvert, disableAll);
    states.setDisabled(blur::kIdKeepDivision, disableAll);

    states.setDisabled(blur::kIdAmountA, states.value(blur::kIdAutoAlpha, 1) != 0);

    bool anyKey = false;
    for (int k = 0; k < 4; ++k) {
        const bool on = states.value(blur::keyEnableId(k), 0) != 0;
        anyKey = anyKey || on;
        states.setDisabled(blur::keyColorId(k), !on || disableAll);
        states.setDisabled(blur::keyRangeId(k), !on || disableAll);
    }
    const bool keying = !disableAll && anyKey;
    states.setDisabled(blur::kIdInvert, !keying);
    states.setDisabled(blur::kIdKeepDivision, !keying);
    return PF_Err_NONE;
}

}  // namespace framework
