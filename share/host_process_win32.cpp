// Windows: the command line of the process and the CRT's multibyte code page.
#include <mbctype.h>
#include <windows.h>

#include "host_process.h"

namespace share {

const char* hostCommandLine() {
    const char* line = GetCommandLineA();
    return line ? line : "";
}

int multibyteCodePage() {
    return _getmbcp();
}

}  // namespace share
