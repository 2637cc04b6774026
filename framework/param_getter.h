// How a definition obtains its current host record: from the command's
// parameter array, or by checking the parameter out.
#pragma once

#include "host_api.h"

namespace framework {

class ParamGetter {
  public:
    // Fills record with the current record of the parameter at index; on an
    // error the record is all zero.
    virtual PF_Err getParam(A_long index, PF_ParamDef& record) = 0;
    // Hands back a record getParam filled.
    virtual PF_Err releaseParam(PF_ParamDef& record) = 0;

  protected:
    ~ParamGetter() = default;
};

// From the command's parameter array. Only indices below in_data's
// num_params are read, and null entries never; any other index answers
// PF_Err_INTERNAL_STRUCT_DAMAGED.
class GetParamFromArray final : public ParamGetter {
  public:
    GetParamFromArray(const PF_InData* in_data, PF_ParamDef* const* params);

    PF_Err getParam(A_long index, PF_ParamDef& record) override;
    PF_Err releaseParam(PF_ParamDef& record) override;

  private:
    PF_ParamDef* const* params_;
    A_long count_;
};

// By the host's checkout_param at in_data's current time, and checkin_param.
// Without both callbacks every checkout answers PF_Err_BAD_CALLBACK_PARAM.
class GetParamByCheckout final : public ParamGetter {
  public:
    explicit GetParamByCheckout(PF_InData* in_data);

    PF_Err getParam(A_long index, PF_ParamDef& record) override;
    PF_Err releaseParam(PF_ParamDef& record) override;

  private:
    PF_InData* inData_;
};

}  // namespace framework
