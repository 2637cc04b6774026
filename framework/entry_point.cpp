// The module's only export. Every command gets an error list of its own,
// starts the module up when it is not started, and reaches the filter's
// dispatch; failures recorded where no code could be returned, and every
// exception, become the command's host error code.
#include "framework/error_list.h"
#include "framework/exception_code.h"
#include "framework/plugin_state.h"
#include "framework/state_guard.h"
#include "host_api.h"

namespace {

using framework::BaseFilter;

// The command's result, or the first failure recorded while it ran when it
// returned 0.
PF_Err withPendingError(PF_Err result) {
    if (result != PF_Err_NONE || !framework::hasErrors()) return result;
    PF_Err codes[framework::ErrorList::kCapacity];
    framework::copyErrors(codes);
    return codes[0];
}

PF_Err dispatchTo(BaseFilter& filter, PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                  PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    framework::clearErrors();
    return withPendingError(filter.dispatch(cmd, in_data, out_data, params, output, extra));
}

// GLOBAL_SETDOWN: the filter's own answer, then the teardown, all with the
// state held alone. An exception leaves the state as it is.
PF_Err globalSetdown(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                     void* extra) {
    framework::ExclusiveStateLock lock;
    if (PF_Err err = framework::pluginStartup(in_data)) return err;
    framework::clearErrors();
    const PF_Err result =
        framework::startedFilter()->dispatch(PF_Cmd_GLOBAL_SETDOWN, in_data, out_data, params, output, extra);
    // Inside a shared hold of this thread (a re-entered call) the state cannot
    // be taken alone; the next GLOBAL_SETDOWN or the unload ends it.
    if (lock.exclusive()) framework::pluginShutdown();
    return withPendingError(result);
}

PF_Err runCommand(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                  PF_LayerDef* output, void* extra) {
    if (cmd == PF_Cmd_GLOBAL_SETDOWN) return globalSetdown(in_data, out_data, params, output, extra);
    {
        framework::SharedStateLock lock;
        if (BaseFilter* filter = framework::startedFilter()) {
            return dispatchTo(*filter, cmd, in_data, out_data, params, output, extra);
        }
    }
    // Not started: start up and run this command with the state held alone.
    framework::ExclusiveStateLock lock;
    if (PF_Err err = framework::pluginStartup(in_data)) return err;
    return dispatchTo(*framework::startedFilter(), cmd, in_data, out_data, params, output, extra);
}

}  // namespace

PF_EXPORT PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                PF_LayerDef* output, void* extra) {
    framework::ErrorList errors;
    framework::ErrorListScope scope(&errors);
    try {
        return runCommand(cmd, in_data, out_data, params, output, extra);
    } catch (...) {
        return framework::currentExceptionCode();
    }
}
