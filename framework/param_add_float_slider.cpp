// The float slider: registration and its INI default.
#include "framework/param_add_float_slider.h"

#include "framework/param_ini.h"

namespace framework {

namespace {

// Registers a float slider with its ranges, precision and display settings, taking the default
// from the INI, and writes a current value back as text. The constructor only keeps the settings;
// addToHost reads the default, starts the record, fills the slider fields and registers it,
// stopping if the record cannot be started.
constexpr PF_FpShort kCurveTolerance = 0.05f;

}  // namespace

ParamAddFloatSlider::ParamAddFloatSlider(int32_t valueOffset, int32_t valueSize, const char* name,
                                         PF_FpShort validMin, PF_FpShort validMax, PF_FpShort sliderMin,
                                         PF_FpShort sliderMax, PF_FpShort dflt, A_short precision,
                                         PF_ValueDisplayFlags displayFlags, bool wantPhase,
                                         const PF_ParamDef* templateDef)
    : BaseParam(name, templateDef, valueOffset, valueSize),
      validMin_(validMin),
      validMax_(validMax),
      sliderMin_(sliderMin),
      sliderMax_(sliderMax),
      default_(dflt),
      precision_(precision),
      displayFlags_(displayFlags),
      wantPhase_(wantPhase) {}

PF_Err ParamAddFloatSlider::addToHost(PF_InData* in_data, A_long id, const char* iniPath) const {
    // The valid range serves only to replace numbers too large for a float: with a range of 0 to
    // 100, a stored 1e39 becomes 100, while a stored 250 stays 250.
    const PF_FpShort dflt = readIniFloat(iniToRead(in_data, iniPath), name(), default_, validMin_, validMax_);
    PF_ParamDef record;
    if (PF_Err err = startRecord(in_data, PF_Param_FLOAT_SLIDER, id, true, record)) return err;
    PF_FloatSliderDef& fs = record.u.fs_d;
    fs.value = dflt;
    fs.valid_min = validMin_;
    fs.valid_max = validMax_;
    fs.slider_min = sliderMin_;
    fs.slider_max = sliderMax_;
    fs.dephault = dflt;
    fs.precision = precision_;
    fs.display_flags = displayFlags_;
    // Adds the one bit and leaves the other slider flags of the started record as they are.
    if (wantPhase_) fs.fs_flags |= PF_FSliderFlag_WANT_PHASE;
    fs.curve_tolerance = kCurveTolerance;
    return registerRecord(in_data, record);
}

// The text has six decimals, so 0.0000004 is stored as zero.
bool ParamAddFloatSlider::writeDefault(share::IniReplacement& ini, const PF_ParamDef& current) const {
    return writeIniFloat(ini, name(), current.u.fs_d.value);
}

}  // namespace framework
