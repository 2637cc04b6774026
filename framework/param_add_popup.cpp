// The popup: registration and its INI default.
#include "framework/param_add_popup.h"

#include "framework/param_ini.h"

namespace framework {

// Registers a popup with its choices and an INI default, and stores the current choice as an
// integer. The choices text is kept as a pointer and handed on to the host record, so it must
// outlive this object; null becomes an empty text.
ParamAddPopup::ParamAddPopup(int32_t valueOffset, int32_t valueSize, const char* name, A_short choiceCount,
                             A_short dflt, const char* choices, const PF_ParamDef* templateDef)
    : BaseParam(name, templateDef, valueOffset, valueSize),
      choiceCount_(choiceCount),
      default_(dflt),
      choices_(choices ? choices : "") {}

PF_Err ParamAddPopup::addToHost(PF_InData* in_data, A_long id, const char* iniPath) const {
    // The cast keeps the low 16 bits: a stored 65537 becomes 1.
    const A_short dflt = static_cast<A_short>(readIniInt(iniToRead(in_data, iniPath), name(), default_));
    PF_ParamDef record;
    if (PF_Err err = startRecord(in_data, PF_Param_POPUP, id, true, record)) return err;
    PF_PopupDef& pd = record.u.pd;
    pd.value = dflt;
    pd.num_choices = choiceCount_;
    pd.dephault = dflt;
    pd.namesptr = choices_;
    return registerRecord(in_data, record);
}

bool ParamAddPopup::writeDefault(share::IniReplacement& ini, const PF_ParamDef& current) const {
    return writeIniInt(ini, name(), current.u.pd.value);
}

}  // namespace framework
