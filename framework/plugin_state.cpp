// Start-up and teardown of the process-wide state.
#include "framework/plugin_state.h"

#include "framework/effect_hooks.h"
#include "framework/param_tables.h"
#include "framework/suite_cache.h"

namespace framework {

namespace {
BaseFilter* gFilter = nullptr;  // written only under the exclusive guard
}  // namespace

PF_Err pluginStartup(PF_InData* in_data) {
    if (gFilter) return PF_Err_NONE;
    createSuiteCache(in_data ? in_data->pica_basicP : nullptr);
    defineParams(in_data);
    BaseFilter* filter = createEffectFilter();
    if (!filter) return PF_Err_OUT_OF_MEMORY;
    gFilter = filter;
    return PF_Err_NONE;
}

PF_Err pluginShutdown() noexcept {
    delete gFilter;
    gFilter = nullptr;
    clearParamTables();
    releaseSuiteCache();
    return PF_Err_NONE;
}

BaseFilter* startedFilter() noexcept {
    return gFilter;
}

}  // namespace framework
