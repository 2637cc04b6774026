// One parameter checked out at in_data's current time, checked in again when
// this object ends.
#pragma once

#include <cstring>

#include "host_api.h"

class ParamCheckout {
  public:
    // inData must not be null, as it is dereferenced unchecked. Zeroing def_ first keeps def()
    // readable after a failure.
    ParamCheckout(PF_InData* inData, A_long index) : inData_(inData) {
        std::memset(&def_, 0, sizeof def_);
        // Both callbacks are required up front, since a checkout without a checkin could not be
        // undone.
        if (!inData_->inter.checkout_param || !inData_->inter.checkin_param) {
            error_ = PF_Err_BAD_CALLBACK_PARAM;
            return;
        }
        error_ = inData_->inter.checkout_param(inData_->effect_ref, index, inData_->current_time,
                                               inData_->time_step, inData_->time_scale, &def_);
    }
    ~ParamCheckout() {
        // Only a successful checkout is checked in.
        if (error_ == PF_Err_NONE) inData_->inter.checkin_param(inData_->effect_ref, &def_);
    }
    // A copy would check the same parameter in twice.
    ParamCheckout(const ParamCheckout&) = delete;
    ParamCheckout& operator=(const ParamCheckout&) = delete;

    PF_Err error() const { return error_; }
    const PF_ParamDef& def() const { return def_; }

  private:
    PF_InData* inData_;
    PF_ParamDef def_;
    PF_Err error_ = PF_Err_NONE;
};
