// DO_DIALOG on Windows until the option dialog arrives: nothing shown, 0.
#include "framework/option_dialog.h"

namespace framework {

PF_Err showOptionDialog(PF_InData*, PF_ParamDef*[]) {
    return PF_Err_NONE;
}

}  // namespace framework
