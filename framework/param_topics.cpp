// Group start and group end: registered with their type (and the start with
// its name) only.
#include "framework/param_topics.h"

namespace framework {

ParamAddTopic::ParamAddTopic(const char* name, const PF_ParamDef* templateDef)
    : BaseParam(name, templateDef, 0, 0) {}

PF_Err ParamAddTopic::addToHost(PF_InData* in_data, A_long id, const char*) const {
    PF_ParamDef record;
    if (PF_Err err = startRecord(in_data, PF_Param_GROUP_START, id, true, record)) return err;
    return registerRecord(in_data, record);
}

ParamEndTopic::ParamEndTopic() : BaseParam("", nullptr, 0, 0) {}

PF_Err ParamEndTopic::addToHost(PF_InData* in_data, A_long id, const char*) const {
    PF_ParamDef record;
    if (PF_Err err = startRecord(in_data, PF_Param_GROUP_END, id, false, record)) return err;
    return registerRecord(in_data, record);
}

}  // namespace framework
