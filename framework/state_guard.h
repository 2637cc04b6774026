// The guard of the process-wide state: commands and the host's call of the
// pre-render delete function hold it shared, start-up and teardown hold it
// exclusively, so neither races with anything else. A thread that already
// holds it (a host callback that re-enters the module, e.g. a checkout that
// renders an upstream instance of the effect) is not blocked by its own hold:
// the inner lock then does nothing.
#pragma once

namespace framework {

class SharedStateLock {
  public:
    SharedStateLock();
    ~SharedStateLock();
    SharedStateLock(const SharedStateLock&) = delete;
    SharedStateLock& operator=(const SharedStateLock&) = delete;

  private:
    bool locked_;
};

class ExclusiveStateLock {
  public:
    ExclusiveStateLock();
    ~ExclusiveStateLock();
    ExclusiveStateLock(const ExclusiveStateLock&) = delete;
    ExclusiveStateLock& operator=(const ExclusiveStateLock&) = delete;

    // False inside a shared hold of the same thread, where the state cannot be
    // taken alone.
    bool exclusive() const noexcept;

  private:
    bool locked_;
};

}  // namespace framework
