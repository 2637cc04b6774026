// A checkbox parameter.
#pragma once

#include "framework/base_param.h"

namespace framework {

class ParamAddCheckbox : public BaseParam {
  public:
    // flags are added to the record's parameter flags.
    ParamAddCheckbox(int32_t valueOffset, int32_t valueSize, const char* name, const char* label,
                     uint8_t dflt, PF_ParamFlags flags, const PF_ParamDef* templateDef = nullptr);

    // The default from the INI key of the name (an integer kept as 8 bits),
    // else dflt.
    PF_Err addToHost(PF_InData* in_data, A_long id, const char* iniPath) const override;
    // "%d" of the record's value under the name.
    bool writeDefault(share::IniReplacement& ini, const PF_ParamDef& current) const override;

  private:
    const char* label_;
    uint8_t default_;
    PF_ParamFlags flags_;
};

}  // namespace framework
