// The current records of every definition for one command: each definition,
// in host-index order (1 up to the first empty entry of the index table),
// checked out through a getter into a record of this command's own, and
// checked in again from that same record.
#pragma once

#include "framework/param_tables.h"
#include "host_api.h"

namespace framework {

class ParamGetter;
struct RenderContext;

class CheckedOutParams {
  public:
    explicit CheckedOutParams(ParamGetter& getter);
    // Checks in whatever is still checked out.
    ~CheckedOutParams();
    CheckedOutParams(const CheckedOutParams&) = delete;
    CheckedOutParams& operator=(const CheckedOutParams&) = delete;

    // Checks every definition out, copying the values into context (when not
    // null); the first failing checkout ends it and is the result. Call once.
    PF_Err checkoutAll(RenderContext* context);
    // Checks in, in host-index order, every definition checkoutAll checked
    // out; all of them are checked in, the first non-zero result is kept.
    PF_Err checkinAll();

    // The record of the definition at hostIndex after a successful checkout,
    // else null. Stays readable after checkinAll.
    const PF_ParamDef* record(int hostIndex) const;

  private:
    ParamGetter& getter_;
    int checkedOut_ = 0;  // host indices 1 .. checkedOut_ are checked out
    bool checkedIn_ = false;
    PF_ParamDef records_[kParamIndexSlots];
};

// Checks every definition out into context and in again at once, one record
// at a time; the first non-zero result ends it and is the result.
PF_Err copyParamValues(RenderContext* context, ParamGetter& getter);

}  // namespace framework
