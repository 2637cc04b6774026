// The host's basic suite: suites are acquired and released by name and version.
#pragma once

#include "host_types.h"

typedef A_long SPErr;
enum : SPErr { kSPNoError = 0, kSPSuiteNotFoundError = 0x53214e46 /* 'S!NF' */ };

struct SPBasicSuite {
    SPErr (*AcquireSuite)(const char* name, A_long version, const void** suite);
    SPErr (*ReleaseSuite)(const char* name, A_long version);
};
