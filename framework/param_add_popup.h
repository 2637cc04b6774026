// A popup parameter: choices joined by "|", values 1-based.
#pragma once

#include "framework/base_param.h"

namespace framework {

class ParamAddPopup : public BaseParam {
  public:
    ParamAddPopup(int32_t valueOffset, int32_t valueSize, const char* name, A_short choiceCount, A_short dflt,
                  const char* choices, const PF_ParamDef* templateDef = nullptr);

    // The default from the INI key of the name (an integer kept as 16 bits),
    // else dflt.
    PF_Err addToHost(PF_InData* in_data, A_long id, const char* iniPath) const override;
    // "%d" of the record's value under the name.
    bool writeDefault(share::IniReplacement& ini, const PF_ParamDef& current) const override;

  private:
    A_short choiceCount_;
    A_short default_;
    const char* choices_;
};

}  // namespace framework
