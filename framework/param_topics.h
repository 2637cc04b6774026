// The two ends of a parameter group: the group start (with the group's name)
// and the group end (made only by addGroupEnd). Neither has a value.
#pragma once

#include "framework/base_param.h"

namespace framework {

class ParamAddTopic : public BaseParam {
  public:
    explicit ParamAddTopic(const char* name, const PF_ParamDef* templateDef = nullptr);

    PF_Err addToHost(PF_InData* in_data, A_long id, const char* iniPath) const override;
};

class ParamEndTopic : public BaseParam {
  public:
    // Empty name, all-zero record, no value.
    ParamEndTopic();

    PF_Err addToHost(PF_InData* in_data, A_long id, const char* iniPath) const override;
};

}  // namespace framework
