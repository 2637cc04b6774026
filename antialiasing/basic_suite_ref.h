// A suite acquired directly from the basic suite (not through a suite
// handler) and released when this object ends. Empty when the host has none.
#pragma once

#include "host_api.h"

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
    ~BasicSuiteRef() {
        if (acquired_) basic_->ReleaseSuite(name_, version_);
    }
    BasicSuiteRef(const BasicSuiteRef&) = delete;
    BasicSuiteRef& operator=(const BasicSuiteRef&) = delete;

    explicit operator bool() const { return suite_ != nullptr; }
    const Suite* operator->() const { return suite_; }

  private:
    const SPBasicSuite* basic_;
    const char* name_;
    A_long version_;
    const Suite* suite_ = nullptr;
    bool acquired_ = false;
};
