// DO_DIALOG of the blur module: the option dialog that stores the current
// parameter values as the defaults in the INI, or deletes the INI again.
#pragma once

#include "host_api.h"

namespace framework {

// Shows the dialog and carries out the user's choice; when the choice could
// not be carried out, a host error code with out_data's return message set
// for the host to show (0 otherwise, whatever was pressed).
PF_Err showOptionDialog(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]);

}  // namespace framework
