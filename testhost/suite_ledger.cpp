/*
 * Counts acquire, refusal and release events per pair of suite name and version, creating a record
 * when a pair is first reported. Public methods take the mutex once and then use find() or
 * entry(), which take no lock themselves. The mutex is not recursive, so a public method must not
 * call another one while holding it.
 */
#include "suite_ledger.h"

namespace testhost {

const SuiteCount* SuiteLedger::find(const std::string& name, A_long version) const {
    for (const auto& c : counts_) {
        if (c.name == name && c.version == version) return &c;
    }
    return nullptr;
}

// The reference points into counts_, so it holds only until the next push_back or clear(); callers
// finish with it under the same lock.
SuiteCount& SuiteLedger::entry(const std::string& name, A_long version) {
    for (auto& c : counts_) {
        if (c.name == name && c.version == version) return c;
    }
    counts_.push_back(SuiteCount{name, version, 0, 0, 0});
    return counts_.back();
}

std::vector<SuiteCount> SuiteLedger::counts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return counts_;
}

int SuiteLedger::acquires(const std::string& name, A_long version) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const SuiteCount* c = find(name, version);
    return c ? c->acquires : 0;
}

int SuiteLedger::releases(const std::string& name, A_long version) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const SuiteCount* c = find(name, version);
    return c ? c->releases : 0;
}

int SuiteLedger::refusals(const std::string& name, A_long version) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const SuiteCount* c = find(name, version);
    return c ? c->refusals : 0;
}

int SuiteLedger::outstanding() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int sum = 0;
    for (const auto& c : counts_)
        sum += c.acquires - c.releases;
    return sum;
}

// Matching counts alone are not enough, because surplus releases are kept out of them.
bool SuiteLedger::balanced() const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& c : counts_) {
        if (c.acquires != c.releases) return false;
    }
    return unbalancedReleases_ == 0;
}

int SuiteLedger::unbalancedReleases() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return unbalancedReleases_;
}

// A suite still held at this point loses its acquire count, so its later release is counted as
// unbalanced.
void SuiteLedger::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    counts_.clear();
    unbalancedReleases_ = 0;
}

void SuiteLedger::acquired(const std::string& name, A_long version) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++entry(name, version).acquires;
}

void SuiteLedger::refused(const std::string& name, A_long version) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++entry(name, version).refusals;
}

void SuiteLedger::released(const std::string& name, A_long version) {
    std::lock_guard<std::mutex> lock(mutex_);
    SuiteCount& c = entry(name, version);
    // Keeps releases from passing acquires, so outstanding() cannot go negative. One acquire and
    // two releases give acquires 1, releases 1 and unbalancedReleases_ 1: nothing is outstanding,
    // yet balanced() is false.
    if (c.releases >= c.acquires) {
        ++unbalancedReleases_;
        return;
    }
    ++c.releases;
}

}  // namespace testhost
