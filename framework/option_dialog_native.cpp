// Native builds have no dialog: DO_DIALOG shows nothing and changes nothing.
#include "framework/option_dialog.h"

namespace framework {

PF_Err showOptionDialog(PF_InData*, PF_OutData*, PF_ParamDef*[]) {
    return PF_Err_NONE;
}

}  // namespace framework
