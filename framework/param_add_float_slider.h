// A floating-point slider parameter.
#pragma once

#include "framework/base_param.h"

namespace framework {

class ParamAddFloatSlider : public BaseParam {
  public:
    ParamAddFloatSlider(int32_t valueOffset, int32_t valueSize, const char* name, PF_FpShort validMin,
                        PF_FpShort validMax, PF_FpShort sliderMin, PF_FpShort sliderMax, PF_FpShort dflt,
                        A_short precision, PF_ValueDisplayFlags displayFlags, bool wantPhase,
                        const PF_ParamDef* templateDef = nullptr);

    // The default from the INI key of the name (a number in the user's
    // locale, see readIniFloat), else dflt.
    PF_Err addToHost(PF_InData* in_data, A_long id, const char* iniPath) const override;
    // "%f" of the record's value under the name, in the user's locale.
    bool writeDefault(share::IniReplacement& ini, const PF_ParamDef& current) const override;

  private:
    PF_FpShort validMin_, validMax_;
    PF_FpShort sliderMin_, sliderMax_;
    PF_FpShort default_;
    A_short precision_;
    PF_ValueDisplayFlags displayFlags_;
    bool wantPhase_;
};

}  // namespace framework
