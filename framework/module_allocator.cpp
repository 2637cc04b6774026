// The module's global operator new and delete: every form the toolchain uses
// goes to host memory. Linked into the modules only, never into a test
// executable or a library.
#include <cstddef>
#include <new>

#include "framework/host_memory.h"

using framework::hostAllocate;
using framework::hostAllocateNoThrow;
using framework::hostFree;

// Replaces the global allocation operators so that new and delete expressions in the module use
// host memory. The throwing forms go to hostAllocate, the nothrow forms to hostAllocateNoThrow,
// and the aligned forms of both pass the alignment along. The delete forms all end in hostFree,
// which gets nothing but the pointer, so a block from either allocator, aligned or not, must be
// releasable from its address alone.
void* operator new(std::size_t size) {
    return hostAllocate(size);
}
void* operator new[](std::size_t size) {
    return hostAllocate(size);
}
// Being noexcept, this form would end the program if an exception left it, hence the other
// allocator. A null result makes the new expression skip the constructor and yield null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return hostAllocateNoThrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return hostAllocateNoThrow(size);
}
// Chosen by the compiler for types aligned more strictly than plain new guarantees; an alignas(64)
// type typically arrives here with 64.
void* operator new(std::size_t size, std::align_val_t alignment) {
    return hostAllocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return hostAllocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return hostAllocateNoThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return hostAllocateNoThrow(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* block) noexcept {
    hostFree(block);
}
void operator delete[](void* block) noexcept {
    hostFree(block);
}
// The size the compiler supplies is dropped, since hostFree takes none.
void operator delete(void* block, std::size_t) noexcept {
    hostFree(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    hostFree(block);
}
// Runs when a constructor throws inside a new (std::nothrow) expression; an ordinary delete
// expression does not pick this form.
void operator delete(void* block, const std::nothrow_t&) noexcept {
    hostFree(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    hostFree(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    hostFree(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    hostFree(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    hostFree(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    hostFree(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    hostFree(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    hostFree(block);
}
