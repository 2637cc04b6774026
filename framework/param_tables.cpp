// The parameter tables, the host-index counter and the steps that number and
// order the definitions at the end of defineParams.
#include "framework/param_tables.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "framework/base_param.h"
#include "framework/host_memory.h"
#include "framework/param_topics.h"

namespace framework {

namespace {

// Owns the definitions; empty slots are null.
BaseParam* ParamIdTable[kParamIdSlots] = {};
// Entry k: the definition with host index k (entry 0, the input layer, null).
BaseParam* ParamIndexTable[kParamIndexSlots] = {};
// The next host index.
A_long ParamIndexCounter = 1;

}  // namespace

void clearParamTables() {
    for (BaseParam*& slot : ParamIdTable) {
        delete slot;
        slot = nullptr;
    }
    std::fill(std::begin(ParamIndexTable), std::end(ParamIndexTable), nullptr);
    ParamIndexCounter = 1;
}

int paramIndexCounter() {
    return ParamIndexCounter;
}

A_long takeParamIndex() {
    return ParamIndexCounter++;
}

void storeParam(int id, BaseParam* param) {
    if (id < 0 || id >= kParamIdSlots) {
        delete param;
        throw A_long(PF_Err_INTERNAL_STRUCT_DAMAGED);
    }
    delete ParamIdTable[id];
    ParamIdTable[id] = param;
}

void addGroupEnd(int id) {
    storeParam(id, newIfStarted<ParamEndTopic>());
}

ParamGroupScope::ParamGroupScope(int startId)
    : startId_(startId), exceptionsAtStart_(std::uncaught_exceptions()) {}

ParamGroupScope::~ParamGroupScope() noexcept(false) {
    // Unwinding: the definitions are being abandoned, nothing is added.
    if (std::uncaught_exceptions() > exceptionsAtStart_) return;
    addGroupEnd(startId_ + 1);
}

int compareParamIndex(const BaseParam* a, const BaseParam* b) {
    if (!a || !b) return (a ? 0 : 1) - (b ? 0 : 1);
    if (a->hostIndex() < b->hostIndex()) return -1;
    return a->hostIndex() > b->hostIndex() ? 1 : 0;
}

void finishParamTables() {
    for (int i = 0; i < kParamIdSlots; ++i) {
        if (ParamIdTable[i]) ParamIdTable[i]->id_ = i;
        ParamIndexTable[i + 1] = ParamIdTable[i];
    }
    ParamIndexTable[0] = nullptr;
    // Empty entries are alike, so an unstable sort gives the same table; it
    // needs no scratch memory.
    std::sort(std::begin(ParamIndexTable) + 1, std::end(ParamIndexTable),
              [](const BaseParam* a, const BaseParam* b) { return compareParamIndex(a, b) < 0; });
}

const BaseParam* paramById(int id) {
    return id >= 0 && id < kParamIdSlots ? ParamIdTable[id] : nullptr;
}

const BaseParam* paramAtIndex(int hostIndex) {
    return hostIndex > 0 && hostIndex < kParamIndexSlots ? ParamIndexTable[hostIndex] : nullptr;
}

}  // namespace framework
