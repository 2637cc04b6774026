#include "share/error_message.h"

#include <cstdio>

namespace share {

void setErrorMessage(PF_InData* in_data, PF_OutData* out_data, const char* text) {
    if (!in_data || !out_data || !text) return;
    out_data->out_flags |= PF_OutFlag_DISPLAY_ERROR_MESSAGE;
    if (!in_data->utils || !in_data->utils->ansi.sprintf) return;
    // Cut here to the host's buffer size, then handed over whole.
    char bounded[PF_MAX_RETURN_MSG];
    std::snprintf(bounded, sizeof bounded, "%s", text);
    in_data->utils->ansi.sprintf(out_data->return_msg, "%s", bounded);
}

}  // namespace share
