// The host error code of a caught exception.
#pragma once

#include "host_api.h"

namespace framework {

// Call inside a catch handler only. AEUtil::AEException: the code it carries;
// a thrown A_long: its value; any other standard exception (out of memory
// included) and anything else: PF_Err_INTERNAL_STRUCT_DAMAGED.
PF_Err currentExceptionCode() noexcept;

}  // namespace framework
