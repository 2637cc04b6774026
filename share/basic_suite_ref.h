// A suite acquired directly from the basic suite (not through a suite
// handler) for one call, released when this object ends or by release().
// Empty when the host has none.
#pragma once

#include "host_api.h"

namespace share {

template <class Suite>
class BasicSuiteRef {
  public:
    BasicSuiteRef(const SPBasicSuite* basic, const char* name, A_long version)
        : basic_(basic), name_(name), version_(version) {
        const void* suite = nullptr;
        if (basic_ && basic_->AcquireSuite(name_, version_, &suite) == kSPNoError) {
            suite_ = static_cast<const Suite*>(suite);
            acquired_ = true;
        }
    }
    ~BasicSuiteRef() { release(); }
    BasicSuiteRef(const BasicSuiteRef&) = delete;
    BasicSuiteRef& operator=(const BasicSuiteRef&) = delete;

    explicit operator bool() const { return suite_ != nullptr; }
    const Suite* operator->() const { return suite_; }

    // Releases the suite now; the host's answer (kSPNoError when there was
    // nothing to release).
    SPErr release() {
        if (!acquired_) return kSPNoError;
        acquired_ = false;
        suite_ = nullptr;
        return basic_->ReleaseSuite(name_, version_);
    }

  private:
    const SPBasicSuite* basic_;
    const char* name_;
    A_long version_;
    const Suite* suite_ = nullptr;
    bool acquired_ = false;
};

}  // namespace share
