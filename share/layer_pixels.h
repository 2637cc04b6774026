// The input layer's pixels of a SMART_RENDER, checked out at construction
// and checked in again when this object ends (or by checkIn), whenever the
// checkout succeeded.
#pragma once

#include "host_api.h"

namespace share {

class LayerPixels {
  public:
    LayerPixels(PF_InData* inData, PF_SmartRenderCallbacks& cb) : inData_(inData), cb_(cb) {
        error_ = cb_.checkout_layer_pixels(inData_->effect_ref, kInputCheckoutId, &world_);
    }
    ~LayerPixels() { checkIn(); }
    LayerPixels(const LayerPixels&) = delete;
    LayerPixels& operator=(const LayerPixels&) = delete;

    PF_Err error() const { return error_; }
    // The world the host answered with (null when it gave none).
    PF_EffectWorld* world() const { return world_; }

    // The host's answer to the check-in; 0 when there is nothing to check in.
    PF_Err checkIn() {
        if (error_ || checkedIn_) return PF_Err_NONE;
        checkedIn_ = true;
        return cb_.checkin_layer_pixels(inData_->effect_ref, kInputCheckoutId);
    }

  private:
    static constexpr A_long kInputCheckoutId = 0;
    PF_InData* inData_;
    PF_SmartRenderCallbacks& cb_;
    PF_EffectWorld* world_ = nullptr;
    PF_Err error_ = PF_Err_NONE;
    bool checkedIn_ = false;
};

}  // namespace share
