// One effect parameter of the blur module, described once at start-up: how
// it registers itself with the host (default from the INI when there is
// one), how its current value reaches the RenderContext, and how that value
// is written back to the INI as the new default.
//
// Definitions are read-only once start-up has numbered them: every command
// works on PF_ParamDef records of its own (a copy of the template for
// PARAMS_SETUP, a checked-out record per definition for a render), so
// commands on several host threads never write a shared record.
#pragma once

#include <cstdint>

#include "framework/render_context.h"
#include "host_api.h"

namespace share {
class IniReplacement;
}  // namespace share

namespace framework {

class ParamGetter;

class BaseParam {
  public:
    virtual ~BaseParam();

    // Fills record with the parameter's current host record through getter
    // and, when that succeeds and context is not null, copies the first
    // valueSize bytes of its value part into context at valueOffset. A
    // definition without a value field (valueSize 0) answers 0 and reads
    // nothing.
    virtual PF_Err checkout(RenderContext* context, ParamGetter& getter, PF_ParamDef& record) const;
    // Hands back the record checkout filled (0 without a value field).
    virtual PF_Err checkin(ParamGetter& getter, PF_ParamDef& record) const;
    // Registers the parameter with the host as id, its default read from the
    // INI at iniPath (null: the built-in default); the host's answer.
    virtual PF_Err addToHost(PF_InData* in_data, A_long id, const char* iniPath) const = 0;
    // Writes the value of current (a record checkout filled) into the INI
    // being replaced as the new default. False when a key could not be
    // written (the base writes nothing and answers true).
    virtual bool writeDefault(share::IniReplacement& ini, const PF_ParamDef& current) const;

    const char* name() const { return name_; }
    // The template record the definition was made from.
    const PF_ParamDef& def() const { return def_; }
    // The parameter id (its slot in the id table); 0 until start-up numbers it.
    A_long id() const { return id_; }
    A_long hostIndex() const { return hostIndex_; }
    int32_t valueOffset() const { return valueOffset_; }
    int32_t valueSize() const { return valueSize_; }

    BaseParam(const BaseParam&) = delete;
    BaseParam& operator=(const BaseParam&) = delete;

  protected:
    // Takes the next host index from the counter. templateDef null: an
    // all-zero record. A value field that does not lie inside the
    // RenderContext, or is larger than a value part, throws the long
    // PF_Err_INTERNAL_STRUCT_DAMAGED (a definition table fault).
    BaseParam(const char* name, const PF_ParamDef* templateDef, int32_t valueOffset, int32_t valueSize);

    // The record a registration starts from: the template with the type and
    // the name (copied with the host's ANSI strcpy, cut to the record's name
    // buffer; copyName false leaves the name empty) and the id.
    PF_Err startRecord(PF_InData* in_data, PF_ParamType type, A_long id, bool copyName,
                       PF_ParamDef& record) const;
    // Hands the finished record to the host's add_param (index -1: append).
    static PF_Err registerRecord(PF_InData* in_data, PF_ParamDef& record);

  private:
    friend void finishParamTables();

    const char* name_;
    PF_ParamDef def_;
    A_long id_ = 0;
    A_long hostIndex_;
    int32_t valueOffset_;
    int32_t valueSize_;
};

}  // namespace framework
