// Native builds have no host process: an empty command line and no multibyte
// code page, so the language is English.
#include "host_process.h"

namespace share {

const char* hostCommandLine() {
    return "";
}

int multibyteCodePage() {
    return 0;
}

}  // namespace share
