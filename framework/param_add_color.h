// A colour parameter (alpha always 255).
#pragma once

#include "framework/base_param.h"

namespace framework {

class ParamAddColor : public BaseParam {
  public:
    ParamAddColor(int32_t valueOffset, int32_t valueSize, const char* name, A_u_char red, A_u_char green,
                  A_u_char blue, const PF_ParamDef* templateDef = nullptr);

    // Red, green and blue from the INI keys name.r, name.g, name.b (each an
    // integer taken modulo 256), else the built-in colour; alpha 255.
    PF_Err addToHost(PF_InData* in_data, A_long id, const char* iniPath) const override;
    // Red, green, blue and alpha of the record under name.r, .g, .b, .a.
    bool writeDefault(share::IniReplacement& ini, const PF_ParamDef& current) const override;

  private:
    PF_Pixel default_;  // alpha, red, green, blue
};

}  // namespace framework
