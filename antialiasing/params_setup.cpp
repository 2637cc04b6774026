// PARAMS_SETUP: registers the seven parameters, plainly or with the colour-key
// parameters in a "color key" group, with the defaults of the INI.
#include <cstring>

#include "anti_alias.h"
#include "handlers.h"
#include "host_api.h"
#include "messages.h"
#include "share/host_queries.h"

namespace {

// Builds each definition from a common template and appends it to the host's list.
class ParamAdder {
  public:
    // Copies base, so flags set on the caller's template afterwards reach no parameter.
    ParamAdder(PF_InData* inData, const PF_ParamDef& base) : inData_(inData), base_(base) {}

    PF_Err slider(A_long id, int nameId, A_long minimum, A_long maximum, A_long value) {
        PF_ParamDef def = start(PF_Param_SLIDER, id, nameId);
        def.u.sd.value = value;
        def.u.sd.dephault = value;
        def.u.sd.valid_min = def.u.sd.slider_min = minimum;
        def.u.sd.valid_max = def.u.sd.slider_max = maximum;
        return add(def);
    }

    // A checkbox is registered on (1) for any non-zero setting, off (0) for 0,
    // so its value and default byte agree with what the engine reads.
    PF_Err checkbox(A_long id, int nameId, int labelId, A_long setting, PF_ParamFlags extraFlags) {
        PF_ParamDef def = start(PF_Param_CHECKBOX, id, nameId);
        def.flags |= extraFlags;
        const A_long on = setting != 0 ? 1 : 0;
        def.u.bd.value = on;
        def.u.bd.dephault = static_cast<A_char>(on);
        def.u.bd.nameptr = getText(labelId);
        return add(def);
    }

    PF_Err color(A_long id, int nameId, const AntiAliasSettings& s) {
        PF_ParamDef def = start(PF_Param_COLOR, id, nameId);
        const PF_Pixel pixel = {255, static_cast<A_u_char>(s.keycolorR), static_cast<A_u_char>(s.keycolorG),
                                static_cast<A_u_char>(s.keycolorB)};
        def.u.cd.value = pixel;
        def.u.cd.dephault = pixel;
        return add(def);
    }

    PF_Err groupStart(A_long id, int nameId) {
        PF_ParamDef def = start(PF_Param_GROUP_START, id, nameId);
        // The template carries the collapsed flag into every definition, so it has to be cleared
        // here.
        def.flags &= ~PF_ParamFlag_START_COLLAPSED;  // the group opens expanded
        return add(def);
    }

    PF_Err groupEnd(A_long id) {
        PF_ParamDef def = start(PF_Param_GROUP_END, id, -1);
        return add(def);
    }

  private:
    // Starting from the zeroed template keeps the fields a type does not use at zero. A negative
    // nameId, as groupEnd passes, leaves the name empty.
    PF_ParamDef start(PF_ParamType type, A_long id, int nameId) const {
        PF_ParamDef def = base_;
        def.param_type = type;
        def.uu.id = id;
        if (nameId >= 0) inData_->utils->ansi.strcpy(def.name, getText(nameId));
        return def;
    }

    // Index -1 appends, so the order of the calls decides each parameter's host index.
    PF_Err add(PF_ParamDef& def) { return inData_->inter.add_param(inData_->effect_ref, -1, &def); }

    PF_InData* inData_;
    PF_ParamDef base_;
};

// Rows of the message table that name the parameters.
enum TextRow {
    kTextThreshold = 2,
    kTextSoftness = 3,
    kTextKeyEnable = 4,
    kTextKeyEnableLabel = 5,
    kTextKeyColor = 6,
    kTextKeyGroup = 7,
    kTextKeyThreshold = 8,
    kTextInvert = 9,
    kTextInvertLabel = 10,
    kTextBias = 11,
};

// The parameters in host order, each with its id; the first failure ends it.
PF_Err addParams(ParamAdder& add, const AntiAliasSettings& s) {
    // Host index 0 is the input layer, so the threshold gets 1. Index 4 is the group start when
    // grouped and the enable checkbox when plain, which is what resolveParamIndices looks at;
    // invert then lands at 8 or 7. Reordering these calls breaks that lookup.
    const bool grouped = s.colorkeyGroup != 0;
    PF_Err err = PF_Err_NONE;
    if ((err = add.slider(1, kTextThreshold, 1, 255, s.colorThreshold))) return err;
    if ((err = add.slider(2, kTextSoftness, 0, 100, s.softness))) return err;
    // Ids do not follow position: bias comes third but has id 7. The host matches saved values by
    // id, so a moved call must keep its number.
    if ((err = add.slider(7, kTextBias, 0, 100, s.bias))) return err;
    if (grouped && (err = add.groupStart(1000, kTextKeyGroup))) return err;
    // SUPERVISE makes the host report a change of this checkbox, so that handleParamsUpdate can
    // grey out or free the other key parameters.
    if ((err = add.checkbox(3, kTextKeyEnable, kTextKeyEnableLabel, s.colorkeyEnable,
                            PF_ParamFlag_SUPERVISE))) {
        return err;
    }
    if ((err = add.color(4, kTextKeyColor, s))) return err;
    if ((err = add.slider(5, kTextKeyThreshold, 0, 255, s.colorkeyThreshold))) return err;
    if ((err = add.checkbox(6, kTextInvert, kTextInvertLabel, s.colorkeyInvert, 0))) return err;
    if (grouped && (err = add.groupEnd(1001))) return err;
    return err;
}

}  // namespace

PF_Err handleParamsSetup(PF_InData* in_data, PF_OutData* out_data) {
    if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    if (!in_data->inter.add_param || !in_data->utils || !in_data->utils->ansi.strcpy) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }

    PF_ParamDef base;
    std::memset(&base, 0, sizeof base);
    base.flags = PF_ParamFlag_START_COLLAPSED;
    // Set in the template, so each parameter starts out disabled in a render engine.
    if (isRenderEngine(in_data)) base.ui_flags = PF_PUI_DISABLED;

    // INI values are registered as they are (a checkbox as on or off); the
    // engine clamps at its entry.
    AntiAliasSettings settings = AntiAliasSettings::builtIn();
    settings.loadFromIni(in_data);

    ParamAdder add(in_data, base);
    if (PF_Err err = addParams(add, settings)) return err;
    // The count includes the input layer: 1 + 7 = 8, and the group's start and end make it 10. It
    // must agree with what addParams registered.
    out_data->num_params = settings.colorkeyGroup != 0 ? 10 : 8;
    return PF_Err_NONE;
}
