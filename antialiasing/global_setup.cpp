// GLOBAL_SETUP: the version and the flags the host keeps for this effect.
#include "handlers.h"
#include "version.h"

PF_Err handleGlobalSetup(PF_InData* in_data, PF_OutData* out_data) {
    if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    out_data->my_version = aa_version::kMyVersion;
    out_data->out_flags = aa_version::kOutFlags;
    out_data->out_flags2 = aa_version::kOutFlags2;
    return PF_Err_NONE;
}
