// An integer slider parameter.
#pragma once

#include "framework/base_param.h"

namespace framework {

class ParamAddSlider : public BaseParam {
  public:
    ParamAddSlider(int32_t valueOffset, int32_t valueSize, const char* name, A_long validMin, A_long validMax,
                   A_long sliderMin, A_long sliderMax, A_long dflt, const PF_ParamDef* templateDef = nullptr);

    // The default from the INI key of the name (an integer), else dflt.
    PF_Err addToHost(PF_InData* in_data, A_long id, const char* iniPath) const override;
    // "%d" of the record's value under the name.
    bool writeDefault(share::IniReplacement& ini, const PF_ParamDef& current) const override;

  private:
    A_long validMin_, validMax_;
    A_long sliderMin_, sliderMax_;
    A_long default_;
};

}  // namespace framework
