// A host handle locked for the lifetime of this object (both modules).
#pragma once

#include "host_api.h"

namespace share {

class LockedHandle {
  public:
    LockedHandle(const PF_HandleSuite2& suite, PF_Handle handle)
        : suite_(suite), handle_(handle), data_(handle ? suite.host_lock_handle(handle) : nullptr) {}
    ~LockedHandle() { unlock(); }
    LockedHandle(const LockedHandle&) = delete;
    LockedHandle& operator=(const LockedHandle&) = delete;

    // False when the host gave no pointer (nothing to unlock then).
    explicit operator bool() const { return data_ != nullptr; }
    void* data() const { return data_; }

    void unlock() {
        if (data_) suite_.host_unlock_handle(handle_);
        data_ = nullptr;
    }

  private:
    const PF_HandleSuite2& suite_;
    PF_Handle handle_;
    void* data_;
};

}  // namespace share
