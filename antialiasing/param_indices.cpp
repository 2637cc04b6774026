// The parameter layout as the host holds it, and the two readers of the nine
// engine values: from the parameter array, or by checkout.
#include "param_indices.h"

#include <atomic>
#include <initializer_list>

#include "param_checkout.h"

namespace {

// The parameter whose type tells the layouts apart: "color key enable" in the
// plain layout, the group start in the grouped one.
constexpr A_long kLayoutProbeIndex = 4;

enum Layout : int { kUnknown = -1, kPlain = 0, kGrouped = 1 };

// The last layout learned. One atomic word, so a reader sees a complete
// layout or none; the indices are built from it, never half-filled.
std::atomic<int> gLayout{kUnknown};

Layout layoutOfProbe(PF_ParamType type) {
    if (type == PF_Param_CHECKBOX) return kPlain;
    if (type == PF_Param_GROUP_START) return kGrouped;
    return kUnknown;
}

ParamIndices indicesOf(Layout layout) {
    return layout == kUnknown ? ParamIndices{} : paramIndicesFor(layout == kGrouped);
}

ParamIndices publish(Layout layout) {
    if (layout != kUnknown && gLayout.load(std::memory_order_acquire) != layout) {
        gLayout.store(layout, std::memory_order_release);
    }
    return indicesOf(layout);
}

// The layout's indices when the host's numParams entries hold all of it;
// a shorter array is damaged and resolves nothing.
PF_Err publishFitting(Layout layout, A_long numParams, ParamIndices& indices) {
    if (indicesOf(layout).paramCount() > numParams) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    indices = publish(layout);
    return PF_Err_NONE;
}

// The nine engine values, by the parameter that holds them.
enum class Field { threshold, softness, bias, enable, keyColor, keyThreshold, invert };

A_long indexOf(const ParamIndices& idx, Field f) {
    switch (f) {
        case Field::threshold:
            return idx.threshold;
        case Field::softness:
            return idx.softness;
        case Field::bias:
            return idx.bias;
        case Field::enable:
            return idx.enable;
        case Field::keyColor:
            return idx.keyColor;
        case Field::keyThreshold:
            return idx.keyThreshold;
        case Field::invert:
            return idx.invert;
    }
    return -1;
}

// Takes the value of def into its field; a definition of another type than
// the field's parameter is not read.
void store(const PF_ParamDef& def, Field f, AntiAliasSettings& s) {
    switch (f) {
        case Field::threshold:
        case Field::softness:
        case Field::bias:
        case Field::keyThreshold: {
            if (def.param_type != PF_Param_SLIDER) return;
            int32_t& value = f == Field::threshold  ? s.colorThreshold
                             : f == Field::softness ? s.softness
                             : f == Field::bias     ? s.bias
                                                    : s.colorkeyThreshold;
            value = def.u.sd.value;
            return;
        }
        case Field::enable:
        case Field::invert:
            // A checkbox is on or off: any non-zero value is 1.
            if (def.param_type != PF_Param_CHECKBOX) return;
            (f == Field::enable ? s.colorkeyEnable : s.colorkeyInvert) = def.u.bd.value != 0 ? 1 : 0;
            return;
        case Field::keyColor:
            // Red, green and blue of the colour; its alpha is not used.
            if (def.param_type != PF_Param_COLOR) return;
            s.keycolorR = def.u.cd.value.red;
            s.keycolorG = def.u.cd.value.green;
            s.keycolorB = def.u.cd.value.blue;
            return;
    }
}

// Checks one parameter out, takes its value and checks it in again. An index
// the host does not report is not asked for.
PF_Err checkoutInto(PF_InData* inData, A_long index, Field f, AntiAliasSettings& s) {
    if (index < 0) return PF_Err_NONE;
    if (index >= inData->num_params) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    ParamCheckout param(inData, index);
    if (param.error()) return param.error();
    store(param.def(), f, s);
    return PF_Err_NONE;
}

}  // namespace

ParamIndices paramIndicesFor(bool grouped) {
    ParamIndices idx;
    idx.resolved = 0;
    idx.threshold = 1;
    idx.softness = 2;
    idx.bias = 3;
    if (grouped) {
        idx.groupStart = 4;
        idx.enable = 5;
    } else {
        idx.enable = 4;
    }
    idx.keyColor = idx.enable + 1;
    idx.keyThreshold = idx.enable + 2;
    idx.invert = idx.enable + 3;
    if (grouped) idx.groupEnd = idx.enable + 4;
    return idx;
}

PF_Err resolveParamIndices(PF_ParamDef** params, A_long numParams, ParamIndices& indices) {
    indices = {};
    if (!params || numParams <= kLayoutProbeIndex || !params[kLayoutProbeIndex]) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    return publishFitting(layoutOfProbe(params[kLayoutProbeIndex]->param_type), numParams, indices);
}

PF_Err resolveParamIndices(PF_InData* in_data, ParamIndices& indices) {
    indices = {};
    if (!in_data) return PF_Err_BAD_CALLBACK_PARAM;
    if (in_data->num_params <= kLayoutProbeIndex) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    ParamCheckout probe(in_data, kLayoutProbeIndex);
    if (probe.error()) return probe.error();
    return publishFitting(layoutOfProbe(probe.def().param_type), in_data->num_params, indices);
}

ParamIndices cachedParamIndices() {
    return indicesOf(static_cast<Layout>(gLayout.load(std::memory_order_acquire)));
}

PF_Err readSettingsFromParams(AntiAliasSettings& settings, PF_ParamDef** params, A_long numParams) {
    ParamIndices idx;
    if (PF_Err err = resolveParamIndices(params, numParams, idx)) return err;
    if (idx.resolved != 0) return PF_Err_NONE;
    // Every index below is under numParams: the layout fits the array.
    for (Field f : {Field::threshold, Field::softness, Field::bias, Field::enable, Field::keyColor,
                    Field::keyThreshold, Field::invert}) {
        if (const PF_ParamDef* def = params[indexOf(idx, f)]) store(*def, f, settings);
    }
    return PF_Err_NONE;
}

PF_Err checkoutSettings(AntiAliasSettings& settings, PF_InData* in_data) {
    if (!in_data) return PF_Err_BAD_CALLBACK_PARAM;
    // "color threshold", "softness" and "bias" sit at the same index in both
    // layouts; the layout is checked before the key parameters are read.
    const ParamIndices fixed = paramIndicesFor(false);
    for (Field f : {Field::threshold, Field::softness, Field::bias}) {
        if (PF_Err err = checkoutInto(in_data, indexOf(fixed, f), f, settings)) return err;
    }
    ParamIndices idx;
    if (PF_Err err = resolveParamIndices(in_data, idx)) return err;
    for (Field f : {Field::keyThreshold, Field::invert, Field::enable, Field::keyColor}) {
        if (PF_Err err = checkoutInto(in_data, indexOf(idx, f), f, settings)) return err;
    }
    return PF_Err_NONE;
}
