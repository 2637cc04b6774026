// The checkbox: registration and its INI default.
#include "framework/param_add_checkbox.h"

#include "framework/param_ini.h"

namespace framework {

// Turns a checkbox definition into a host record and writes its current value back as a stored
// default. The label is kept as a pointer, not copied, so its text must outlive this object; a
// null label becomes an empty one.
ParamAddCheckbox::ParamAddCheckbox(int32_t valueOffset, int32_t valueSize, const char* name,
                                   const char* label, uint8_t dflt, PF_ParamFlags flags,
                                   const PF_ParamDef* templateDef)
    : BaseParam(name, templateDef, valueOffset, valueSize),
      label_(label ? label : ""),
      default_(dflt),
      flags_(flags) {}

PF_Err ParamAddCheckbox::addToHost(PF_InData* in_data, A_long id, const char* iniPath) const {
    // The cast keeps the low 8 bits: a stored 256 becomes 0 and -1 becomes 255.
    const uint8_t dflt = static_cast<uint8_t>(readIniInt(iniToRead(in_data, iniPath), name(), default_));
    PF_ParamDef record;
    if (PF_Err err = startRecord(in_data, PF_Param_CHECKBOX, id, true, record)) return err;
    PF_CheckBoxDef& bd = record.u.bd;
    bd.value = dflt;
    bd.dephault = static_cast<A_char>(dflt);
    bd.nameptr = label_;
    // Or-ed in, so that flags already in the started record survive.
    record.flags |= flags_;
    return registerRecord(in_data, record);
}

bool ParamAddCheckbox::writeDefault(share::IniReplacement& ini, const PF_ParamDef& current) const {
    return writeIniInt(ini, name(), current.u.bd.value);
}

}  // namespace framework
