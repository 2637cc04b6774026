// The common part of every parameter definition: construction, checkout and
// check-in, and the steps every registration shares.
#include "framework/base_param.h"

#include <cstring>

#include "framework/param_getter.h"
#include "framework/param_tables.h"

namespace framework {

namespace {

// Holds a parameter's definition and the place of its value in a RenderContext, as a byte offset
// and size. The constructor checks that range once, and checkout relies on it when it copies the
// value in. For registration, startRecord builds a record from the definition and registerRecord
// hands it to the host.
bool valueFieldFits(int32_t offset, int32_t size) {
    if (offset < 0 || size < 0) return false;
    if (static_cast<std::size_t>(size) > sizeof(PF_ParamDefUnion)) return false;
    return static_cast<std::size_t>(offset) + static_cast<std::size_t>(size) <= sizeof(RenderContext);
}

}  // namespace

BaseParam::BaseParam(const char* name, const PF_ParamDef* templateDef, int32_t valueOffset, int32_t valueSize)
    : name_(name ? name : ""), valueOffset_(valueOffset), valueSize_(valueSize) {
    // The throw comes before takeParamIndex(), so a rejected parameter uses up no index.
    if (!valueFieldFits(valueOffset, valueSize)) throw A_long(PF_Err_INTERNAL_STRUCT_DAMAGED);
    if (templateDef) {
        def_ = *templateDef;
    } else {
        std::memset(&def_, 0, sizeof def_);
    }
    hostIndex_ = takeParamIndex();
}

BaseParam::~BaseParam() = default;

PF_Err BaseParam::checkout(RenderContext* context, ParamGetter& getter, PF_ParamDef& record) const {
    // Size 0 marks a parameter without a value; checkout and checkin both skip it, which keeps
    // their getter calls paired.
    if (valueSize_ == 0) return PF_Err_NONE;
    const PF_Err err = getter.getParam(hostIndex_, record);
    // With a null context the value is still fetched, only not copied, so the record needs its
    // checkin all the same.
    if (err == PF_Err_NONE && context) {
        // The value is the first field of every value part.
        std::memcpy(reinterpret_cast<unsigned char*>(context) + valueOffset_, &record.u, valueSize_);
    }
    return err;
}

PF_Err BaseParam::checkin(ParamGetter& getter, PF_ParamDef& record) const {
    if (valueSize_ == 0) return PF_Err_NONE;
    return getter.releaseParam(record);
}

bool BaseParam::writeDefault(share::IniReplacement&, const PF_ParamDef&) const {
    return true;
}

PF_Err BaseParam::startRecord(PF_InData* in_data, PF_ParamType type, A_long id, bool copyName,
                              PF_ParamDef& record) const {
    if (!in_data) return PF_Err_BAD_CALLBACK_PARAM;
    record = def_;
    record.param_type = type;
    if (copyName) {
        if (!in_data->utils || !in_data->utils->ansi.strcpy) return PF_Err_BAD_CALLBACK_PARAM;
        // The host's strcpy takes no size: hand it a name that fits.
        char bounded[sizeof record.name] = {};
        // Stopping one short of the zeroed buffer's size cuts a long name and keeps its
        // terminating null.
        std::strncpy(bounded, name_, sizeof bounded - 1);
        in_data->utils->ansi.strcpy(record.name, bounded);
    }
    // Set after the copy of def_, so this id replaces the one from the template.
    record.uu.id = id;
    return PF_Err_NONE;
}

PF_Err BaseParam::registerRecord(PF_InData* in_data, PF_ParamDef& record) {
    if (!in_data->inter.add_param) return PF_Err_BAD_CALLBACK_PARAM;
    // Index -1 appends the parameter, so the order of these calls sets the host's parameter order.
    return in_data->inter.add_param(in_data->effect_ref, -1, &record);
}

}  // namespace framework
