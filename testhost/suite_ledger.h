// Acquire and release counts per suite of the basic suite.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "host_types.h"

namespace testhost {

struct SuiteCount {
    std::string name;
    A_long version = 0;
    int acquires = 0;  // successful AcquireSuite calls
    int releases = 0;  // ReleaseSuite calls
    int refusals = 0;  // AcquireSuite answered "not found" (missing or unknown)
};

class SuiteLedger {
  public:
    std::vector<SuiteCount> counts() const;  // every suite ever asked for
    int acquires(const std::string& name, A_long version) const;
    int releases(const std::string& name, A_long version) const;
    int refusals(const std::string& name, A_long version) const;
    int outstanding() const;  // sum of acquires - releases over all suites
    // Every suite released exactly as often as acquired.
    bool balanced() const;
    // Releases of a suite that had no outstanding acquisition.
    int unbalancedReleases() const;
    void clear();

    // Called by the basic suite.
    void acquired(const std::string& name, A_long version);
    void refused(const std::string& name, A_long version);
    void released(const std::string& name, A_long version);

  private:
    SuiteCount& entry(const std::string& name, A_long version);  // caller holds the lock
    const SuiteCount* find(const std::string& name, A_long version) const;

    mutable std::mutex mutex_;
    std::vector<SuiteCount> counts_;
    int unbalancedReleases_ = 0;
};

}  // namespace testhost
