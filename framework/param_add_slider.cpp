// The integer slider: registration and its INI default.
#include "framework/param_add_slider.h"

#include "framework/param_ini.h"

namespace framework {

// Registers an integer slider and stores its current value under the same key its default is read
// from. The constructor keeps the limits as given; addToHost copies them into the record next to
// the default.
ParamAddSlider::ParamAddSlider(int32_t valueOffset, int32_t valueSize, const char* name, A_long validMin,
                               A_long validMax, A_long sliderMin, A_long sliderMax, A_long dflt,
                               const PF_ParamDef* templateDef)
    : BaseParam(name, templateDef, valueOffset, valueSize),
      validMin_(validMin),
      validMax_(validMax),
      sliderMin_(sliderMin),
      sliderMax_(sliderMax),
      default_(dflt) {}

PF_Err ParamAddSlider::addToHost(PF_InData* in_data, A_long id, const char* iniPath) const {
    // The integer is used as read; the valid and slider ranges go to the host separately and do
    // not alter it here.
    const A_long dflt = readIniInt(iniToRead(in_data, iniPath), name(), default_);
    PF_ParamDef record;
    if (PF_Err err = startRecord(in_data, PF_Param_SLIDER, id, true, record)) return err;
    PF_SliderDef& sd = record.u.sd;
    // The value and the default below get the same number, so a parameter starts out at its
    // default.
    sd.value = dflt;
    // Both texts start as empty strings.
    sd.value_str[0] = '\0';
    sd.value_desc[0] = '\0';
    sd.valid_min = validMin_;
    sd.valid_max = validMax_;
    sd.slider_min = sliderMin_;
    sd.slider_max = sliderMax_;
    sd.dephault = dflt;
    return registerRecord(in_data, record);
}

bool ParamAddSlider::writeDefault(share::IniReplacement& ini, const PF_ParamDef& current) const {
    return writeIniInt(ini, name(), current.u.sd.value);
}

}  // namespace framework
