// Counts of parameter and layer checkouts and check-ins, so that tests can
// see they pair up.
#pragma once

#include <mutex>
#include <vector>

#include "smart_render.h"

namespace testhost {

// One checkout_layer request of SMART_PRE_RENDER, as the module made it.
struct LayerRequest {
    A_long index;
    A_long checkoutId;
    PF_RenderRequest request;
    A_long whatTime;
    A_long timeStep;
    A_u_long timeScale;
};

struct CheckoutStats {
    int paramCheckouts = 0;  // successful checkout_param calls
    int failedParamCheckouts = 0;
    int paramCheckins = 0;      // check-ins that matched an outstanding checkout
    int unmatchedCheckins = 0;  // check-ins of a record that was not checked out
    int layerCheckouts = 0;     // checkout_layer (pre-render), successful
    int failedLayerCheckouts = 0;
    int layerPixelCheckouts = 0;  // checkout_layer_pixels, successful
    int failedLayerPixelCheckouts = 0;
    int layerPixelCheckins = 0;
    int unmatchedLayerPixelCheckins = 0;
    int outputCheckouts = 0;
    int failedOutputCheckouts = 0;

    int outstandingParams() const { return paramCheckouts - paramCheckins; }
    int outstandingLayerPixels() const { return layerPixelCheckouts - layerPixelCheckins; }
};

class CheckoutLedger {
  public:
    CheckoutStats stats() const;
    std::vector<A_long> paramCheckoutIndices() const;  // index of every successful checkout
    std::vector<LayerRequest> layerRequests() const;   // every checkout_layer call, failed ones included
    void clear();

    // Called by the host callbacks.
    void paramCheckedOut(A_long index, const PF_ParamDef* record);
    void paramCheckoutFailed();
    void paramCheckedIn(const PF_ParamDef* record);
    void layerRequestSeen(const LayerRequest& request);  // every checkout_layer call
    void layerCheckedOut();
    void layerCheckoutFailed();
    void layerPixelsCheckedOut(A_long checkoutId);
    void layerPixelsCheckoutFailed();
    // False when the id has no outstanding pixel checkout.
    bool layerPixelsCheckedIn(A_long checkoutId);
    void outputCheckedOut();
    void outputCheckoutFailed();

  private:
    mutable std::mutex mutex_;
    CheckoutStats stats_;
    std::vector<A_long> paramIndices_;
    std::vector<const PF_ParamDef*> outstandingRecords_;
    std::vector<LayerRequest> layerRequests_;
    std::vector<A_long> outstandingPixelIds_;
};

}  // namespace testhost
