// Checking every definition out and in, in host-index order.
#include "framework/checked_out_params.h"

#include <cstring>

#include "framework/base_param.h"

namespace framework {

// Only a reference is kept, so getter must outlive this object: the destructor may still check
// records in through it.
CheckedOutParams::CheckedOutParams(ParamGetter& getter) : getter_(getter) {}

CheckedOutParams::~CheckedOutParams() {
    checkinAll();
}

PF_Err CheckedOutParams::checkoutAll(RenderContext* context) {
    for (int i = 1; i < kParamIndexSlots; ++i) {
        const BaseParam* param = paramAtIndex(i);
        if (!param) break;
        // A definition without a value leaves its record all zero.
        std::memset(&records_[i], 0, sizeof records_[i]);
        if (PF_Err err = param->checkout(context, getter_, records_[i])) return err;
        // Advances only after a success, so a failing definition is not checked in: if index 3
        // fails, checkedOut_ stays 2, checkinAll handles 1 and 2, and record(3) is null.
        checkedOut_ = i;
    }
    return PF_Err_NONE;
}

PF_Err CheckedOutParams::checkinAll() {
    if (checkedIn_) return PF_Err_NONE;
    // Set before the loop so that the destructor's call after an explicit one does nothing; a
    // repeated call answers 0 even when the first one failed.
    checkedIn_ = true;
    PF_Err first = PF_Err_NONE;
    for (int i = 1; i <= checkedOut_; ++i) {
        const PF_Err err = paramAtIndex(i)->checkin(getter_, records_[i]);
        if (first == PF_Err_NONE) first = err;
    }
    return first;
}

const PF_ParamDef* CheckedOutParams::record(int hostIndex) const {
    return hostIndex >= 1 && hostIndex <= checkedOut_ ? &records_[hostIndex] : nullptr;
}

PF_Err copyParamValues(RenderContext* context, ParamGetter& getter) {
    for (int i = 1; i < kParamIndexSlots; ++i) {
        const BaseParam* param = paramAtIndex(i);
        if (!param) break;
        PF_ParamDef record;
        // A failing checkout returns without a checkin of its record; earlier ones are already
        // back.
        if (PF_Err err = param->checkout(context, getter, record)) return err;
        if (PF_Err err = param->checkin(getter, record)) return err;
    }
    return PF_Err_NONE;
}

}  // namespace framework
