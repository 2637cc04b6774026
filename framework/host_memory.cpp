// Blocks of host handles: allocate, lock, keep the handle in the header.
#include "framework/host_memory.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "framework/error_list.h"

namespace framework {

namespace {

// What the host's lock gives at least, as for the standard operator new.
constexpr std::size_t kHostAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

// The block, or null when the host has none for it. Needs the suite cache.
void* allocateBlock(std::size_t size, std::size_t alignment) {
    const std::size_t padding = alignment > kHostAlignment ? alignment - 1 : 0;
    if (size > kMaxHostBlock - padding) return nullptr;
    const PF_HandleSuite2& hs = cachedHandleSuite();
    PF_Handle handle = hs.host_new_handle(size + kHostBlockHeader + padding);
    if (!handle) return nullptr;
    auto* memory = static_cast<unsigned char*>(hs.host_lock_handle(handle));
    if (!memory) {
        hs.host_dispose_handle(handle);
        return nullptr;
    }
    auto address = reinterpret_cast<std::uintptr_t>(memory) + kHostBlockHeader;
    if (padding) address = (address + padding) & ~static_cast<std::uintptr_t>(alignment - 1);
    auto* block = reinterpret_cast<unsigned char*>(address);
    std::memcpy(block - kHostBlockHeader, &handle, sizeof handle);
    return block;
}

}  // namespace

void* hostAllocate(std::size_t size, std::size_t alignment) {
    if (!hasSuiteCache()) throw std::bad_alloc();
    if (void* block = allocateBlock(size, alignment)) return block;
    pushError(PF_Err_OUT_OF_MEMORY);
    throw std::bad_alloc();
}

void* hostAllocateNoThrow(std::size_t size, std::size_t alignment) noexcept {
    void* block = nullptr;
    if (hasSuiteCache()) {
        try {
            block = allocateBlock(size, alignment);
        } catch (...) {
            // No Handle Suite: as out of memory for this caller.
        }
    }
    if (!block) pushError(PF_Err_OUT_OF_MEMORY);
    return block;
}

void hostFree(void* block) noexcept {
    if (!block || !hasSuiteCache()) return;
    try {
        const PF_HandleSuite2& hs = cachedHandleSuite();
        PF_Handle handle = nullptr;
        std::memcpy(&handle, static_cast<unsigned char*>(block) - kHostBlockHeader, sizeof handle);
        if (!handle) return;
        hs.host_unlock_handle(handle);
        hs.host_dispose_handle(handle);
    } catch (...) {
        // Without the Handle Suite the block is left to the host.
    }
}

}  // namespace framework
