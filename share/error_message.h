// A message for the user with a failing command, shared by both modules.
#pragma once

#include "host_api.h"

namespace share {

// Sets the display-error flag and text as out_data's return message (cut to
// its size), which the host shows with the command's error code. Without
// out_data or the host's sprintf nothing is set.
void setErrorMessage(PF_InData* in_data, PF_OutData* out_data, const char* text);

}  // namespace share
