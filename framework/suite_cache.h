// The process-wide suite cache of the blur module: made from the first
// command's basic suite, released at teardown. The suites it keeps for the
// whole process are acquired once, under a lock, so that commands and host
// worker threads that reach them first at the same time do not race.
#pragma once

#include "host_api.h"

namespace framework {

// Creates the cache once; does nothing when it exists or basic is null.
void createSuiteCache(const SPBasicSuite* basic);
// True between createSuiteCache and releaseSuiteCache.
bool hasSuiteCache() noexcept;
// The basic suite the cache was made from, or null without a cache.
const SPBasicSuite* suiteCacheBasic() noexcept;
// Releases every suite the cache acquired and forgets the basic suite.
void releaseSuiteCache() noexcept;

// The cached suites, acquired on first use. Without a cache, or when the host
// has no such suite, the long PF_Err_BAD_CALLBACK_PARAM (516) is thrown.
const PF_HandleSuite2& cachedHandleSuite();
const PF_WorldSuite1& cachedWorldSuite1();
const PF_WorldTransformSuite1& cachedWorldTransformSuite1();

}  // namespace framework
