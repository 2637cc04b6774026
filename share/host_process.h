// The two process services the language rule reads: the host's command line
// and the run-time library's multibyte code page.
#pragma once

namespace share {

// The host process's command line as a byte string (never null).
const char* hostCommandLine();

// The multibyte code page of the run-time library (932 is Japanese).
int multibyteCodePage();

}  // namespace share
