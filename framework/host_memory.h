// Host memory: every heap block of the module is a locked host handle of
// "PF Handle Suite" 2, reached through the suite cache. A block is the
// request plus a 32-byte header whose first 8 bytes hold the handle; the
// caller's memory begins after the header.
//
// The module's global operator new and delete (module_allocator.cpp) are
// these functions; unit tests call them directly.
#pragma once

#include <cstddef>
#include <utility>

#include "framework/suite_cache.h"

namespace framework {

constexpr std::size_t kHostBlockHeader = 32;
// The handle size goes to the host as a 32-bit signed count.
constexpr std::size_t kMaxHostBlock = 0x7FFFFFFF - kHostBlockHeader;  // 2^31 - 33

// A block of size bytes (size 0 included), aligned to alignment when that is
// above the host's own alignment. Throws std::bad_alloc without a suite cache
// (nothing recorded), and after recording PF_Err_OUT_OF_MEMORY in the
// command's error list when the request is above kMaxHostBlock or the host
// gives no handle or cannot lock it. A missing Handle Suite throws the long
// PF_Err_BAD_CALLBACK_PARAM.
void* hostAllocate(std::size_t size, std::size_t alignment = 0);

// As hostAllocate, but every failure records PF_Err_OUT_OF_MEMORY and answers
// null.
void* hostAllocateNoThrow(std::size_t size, std::size_t alignment = 0) noexcept;

// Unlocks and disposes of the block's handle. Null does nothing; without the
// suite cache or the Handle Suite the block is left to the host.
void hostFree(void* block) noexcept;

// new T(args...) for callers that answer a missing object with a code: null
// only without a suite cache (before start-up); a host failure still records
// PF_Err_OUT_OF_MEMORY and throws std::bad_alloc.
template <class T, class... A>
T* newIfStarted(A&&... args) {
    if (!hasSuiteCache()) return nullptr;
    return new T(std::forward<A>(args)...);
}

}  // namespace framework
