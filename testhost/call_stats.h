// Counts of the host's pixel services: iterate_generic and the copies.
#pragma once

#include <atomic>

namespace testhost {

struct IterateStats {
    int calls = 0;             // iterate_generic calls
    long long iterations = 0;  // callback calls made
    int failedCalls = 0;       // calls that answered a non-zero error
    int lastCount = 0;         // the iteration count of the last call (after -1 was resolved)
    int maxThreadIndex = -1;   // highest thread index handed to a callback
};

struct CopyStats {
    int utilCopies = 0;   // PF_UtilCallbacks copy
    int suiteCopies = 0;  // "PF World Transform Suite" copy
    int copiesHq = 0;     // "PF World Transform Suite" copy_hq
    int failed = 0;       // answered an error (format mismatch, bad rectangle, unknown world)
};

}  // namespace testhost
