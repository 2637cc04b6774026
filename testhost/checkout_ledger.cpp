/*
 * Keeps the books on checkouts and check-ins: the host callbacks report events here, and tests
 * read back the counters and lists. One mutex guards all of the state, and the methods take it
 * themselves, so none of them may call another while holding it. Counters and history lists grow
 * until clear(), while the two outstanding lists shrink again as check-ins find their match.
 */
#include "checkout_ledger.h"

#include <algorithm>

namespace testhost {

CheckoutStats CheckoutLedger::stats() const {
    // The getters return copies made under the lock, so a caller can walk the result while
    // callbacks go on recording. Two separate getter calls may still straddle an event.
    std::lock_guard<std::mutex> lock(mutex_);
    return stats_;
}

std::vector<A_long> CheckoutLedger::paramCheckoutIndices() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paramIndices_;
}

std::vector<LayerRequest> CheckoutLedger::layerRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return layerRequests_;
}

void CheckoutLedger::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Open checkouts are forgotten too: a check-in that arrives later for one of them counts as
    // unmatched.
    stats_ = CheckoutStats{};
    paramIndices_.clear();
    outstandingRecords_.clear();
    layerRequests_.clear();
    outstandingPixelIds_.clear();
}

void CheckoutLedger::paramCheckedOut(A_long index, const PF_ParamDef* record) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++stats_.paramCheckouts;
    paramIndices_.push_back(index);
    outstandingRecords_.push_back(record);
}

void CheckoutLedger::paramCheckoutFailed() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++stats_.failedParamCheckouts;
}

void CheckoutLedger::paramCheckedIn(const PF_ParamDef* record) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Matches by address and removes one entry, so a record checked out twice needs two check-ins;
    // a third would count as unmatched.
    auto it = std::find(outstandingRecords_.begin(), outstandingRecords_.end(), record);
    if (it == outstandingRecords_.end()) {
        ++stats_.unmatchedCheckins;
        return;
    }
    outstandingRecords_.erase(it);
    ++stats_.paramCheckins;
}

void CheckoutLedger::layerRequestSeen(const LayerRequest& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    layerRequests_.push_back(request);
}

void CheckoutLedger::layerCheckedOut() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++stats_.layerCheckouts;
}

void CheckoutLedger::layerCheckoutFailed() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++stats_.failedLayerCheckouts;
}

void CheckoutLedger::layerPixelsCheckedOut(A_long checkoutId) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++stats_.layerPixelCheckouts;
    outstandingPixelIds_.push_back(checkoutId);
}

void CheckoutLedger::layerPixelsCheckoutFailed() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++stats_.failedLayerPixelCheckouts;
}

bool CheckoutLedger::layerPixelsCheckedIn(A_long checkoutId) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The same id may be listed more than once; one check-in closes one entry.
    auto it = std::find(outstandingPixelIds_.begin(), outstandingPixelIds_.end(), checkoutId);
    if (it == outstandingPixelIds_.end()) {
        ++stats_.unmatchedLayerPixelCheckins;
        return false;
    }
    outstandingPixelIds_.erase(it);
    ++stats_.layerPixelCheckins;
    return true;
}

void CheckoutLedger::outputCheckedOut() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++stats_.outputCheckouts;
}

void CheckoutLedger::outputCheckoutFailed() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++stats_.failedOutputCheckouts;
}

}  // namespace testhost
