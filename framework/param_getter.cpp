// The two parameter getters.
#include "framework/param_getter.h"

#include <cstring>

namespace framework {

namespace {

// Supplies parameter records from two sources behind one interface: a copy out of the command's
// array, or a checkout through the host's callbacks. Both zero the record on failure, so a caller
// never sees stale contents. A record obtained by checkout has to go back through releaseParam.
void clear(PF_ParamDef& record) {
    std::memset(&record, 0, sizeof record);
}

}  // namespace

// A null argument gives a count of 0, so getParam refuses every index before touching params_.
GetParamFromArray::GetParamFromArray(const PF_InData* in_data, PF_ParamDef* const* params)
    : params_(params), count_(in_data && params ? in_data->num_params : 0) {}

PF_Err GetParamFromArray::getParam(A_long index, PF_ParamDef& record) {
    // The bounds come first because the last test reads the array; with a count of 5, indices 0 to
    // 4 get that far.
    if (index < 0 || index >= count_ || !params_[index]) {
        clear(record);
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    // A plain structure copy: pointers inside the record still refer to the original's data.
    record = *params_[index];
    return PF_Err_NONE;
}

PF_Err GetParamFromArray::releaseParam(PF_ParamDef&) {
    return PF_Err_NONE;
}

GetParamByCheckout::GetParamByCheckout(PF_InData* in_data) : inData_(in_data) {}

PF_Err GetParamByCheckout::getParam(A_long index, PF_ParamDef& record) {
    PF_Err err = PF_Err_BAD_CALLBACK_PARAM;
    // Checkin is required up front, so nothing is checked out that could not be handed back.
    if (inData_ && inData_->inter.checkout_param && inData_->inter.checkin_param) {
        err = inData_->inter.checkout_param(inData_->effect_ref, index, inData_->current_time,
                                            inData_->time_step, inData_->time_scale, &record);
    }
    if (err != PF_Err_NONE) clear(record);
    return err;
}

PF_Err GetParamByCheckout::releaseParam(PF_ParamDef& record) {
    if (!inData_ || !inData_->inter.checkin_param) return PF_Err_BAD_CALLBACK_PARAM;
    return inData_->inter.checkin_param(inData_->effect_ref, &record);
}

}  // namespace framework
