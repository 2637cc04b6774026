// PARAMS_SETUP: registers every definition with the host in host-index
// order, each with its default from the INI beside the module (none for an
// old host, or when the host reports no usable module path).
#include "framework/base_filter.h"
#include "framework/base_param.h"
#include "framework/param_tables.h"
#include "share/ini_path.h"

namespace framework {

PF_Err BaseFilter::paramsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
    if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    char iniPath[share::kModulePathMax];
    const bool haveIni =
        !share::isOldHost(in_data) && share::iniPathFromHost(in_data, PF_PlatData_EXE_FILE_PATH, iniPath);

    const int count = paramIndexCounter();
    PF_Err err = PF_Err_NONE;
    for (int i = 1; i < count && err == PF_Err_NONE; ++i) {
        const BaseParam* param = paramAtIndex(i);
        // Every entry below the counter holds a definition after a
        // successful start-up; a gap is a damaged table.
        err = param ? param->addToHost(in_data, param->id(), haveIni ? iniPath : nullptr)
                    : PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    out_data->num_params = count;
    return err;
}

}  // namespace framework
