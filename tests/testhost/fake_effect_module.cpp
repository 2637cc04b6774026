// A tiny effect module for the host's loader tests: it answers GLOBAL_SETUP
// and PARAMS_SETUP, and ABOUT reports what it sees of the process (Shift
// key, multibyte code page, its path from the host).
#include <windows.h>

#include <cstdio>

#include "entry.h"

extern "C" int __cdecl _getmbcp(void);

PF_EXPORT PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef*[], PF_LayerDef*,
                                void*) {
    switch (cmd) {
        case PF_Cmd_GLOBAL_SETUP:
            out->my_version = PF_VERSION(1, 0, 8, PF_Stage_RELEASE, 1);
            out->out_flags = 0x06000030;
            out->out_flags2 = 0x00001418;
            return PF_Err_NONE;
        case PF_Cmd_PARAMS_SETUP: {
            PF_ParamDef d{};
            d.param_type = PF_Param_CHECKBOX;
            in->utils->ansi.strcpy(d.name, "enable");
            d.u.bd.nameptr = "";
            out->num_params = 2;
            return in->inter.add_param(in->effect_ref, -1, &d);
        }
        case PF_Cmd_ABOUT: {
            char path[260] = {};
            const PF_Err err = in->utils->get_platform_data(in->effect_ref, PF_PlatData_RES_FILE_PATH, path);
            in->utils->ansi.sprintf(out->return_msg, "shift=%d mbcp=%d path=%s",
                                    (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, _getmbcp(), err ? "?" : path);
            return PF_Err_NONE;
        }
        default:
            return PF_Err_NONE;
    }
}
