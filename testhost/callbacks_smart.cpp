// The smart-render callbacks: checkout_layer at SMART_PRE_RENDER, and
// checkout_layer_pixels, checkout_output and checkin_layer_pixels at
// SMART_RENDER.
#include "host_impl.h"

namespace testhost {
namespace {

// Touching edges count as empty, and so does an all-zero rectangle; answerLayerCheckout then falls
// back to the full input.
bool isEmpty(const PF_LRect& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

PF_Err checkoutLayer(PF_ProgPtr ref, A_long index, A_long checkoutId, const PF_RenderRequest* req,
                     A_long whatTime, A_long timeStep, A_u_long timeScale, PF_CheckoutResult* result) {
    Host* host = Host::fromEffectRef(ref);
    if (!host || !req || !result) return PF_Err_BAD_CALLBACK_PARAM;
    // Recorded before the fault and index tests, so refused requests are seen too.
    host->checkouts().layerRequestSeen(LayerRequest{index, checkoutId, *req, whatTime, timeStep, timeScale});
    if (host->faults().checkoutLayer.trip()) {
        host->checkouts().layerCheckoutFailed();
        return host->faults().checkoutLayer.error();
    }
    // The only layer parameter is the input at index 0.
    if (index != 0) {
        host->checkouts().layerCheckoutFailed();
        return PF_Err_INVALID_INDEX;
    }
    return host->answerLayerCheckout(checkoutId, result);
}

PF_Err checkoutLayerPixels(PF_ProgPtr ref, A_long checkoutId, PF_EffectWorld** pixels) {
    Host* host = Host::fromEffectRef(ref);
    if (!host || !pixels) return PF_Err_BAD_CALLBACK_PARAM;
    if (host->faults().checkoutLayerPixels.trip()) {
        // Booked here because answerLayerPixels, which books its own failures, is not reached.
        host->checkouts().layerPixelsCheckoutFailed();
        return host->faults().checkoutLayerPixels.error();
    }
    return host->answerLayerPixels(checkoutId, pixels);
}

PF_Err checkinLayerPixels(PF_ProgPtr ref, A_long checkoutId) {
    Host* host = Host::fromEffectRef(ref);
    if (!host) return PF_Err_BAD_CALLBACK_PARAM;
    // Books the check-in first and keeps whether the id was known; a tripped fault's error takes
    // precedence over that result.
    const bool known = host->checkouts().layerPixelsCheckedIn(checkoutId);
    // A failed check-in still ends the checkout: the module cannot retry it.
    if (host->faults().checkinLayerPixels.trip()) return host->faults().checkinLayerPixels.error();
    return known ? PF_Err_NONE : PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err checkoutOutput(PF_ProgPtr ref, PF_EffectWorld** output) {
    Host* host = Host::fromEffectRef(ref);
    if (!host || !output) return PF_Err_BAD_CALLBACK_PARAM;
    if (host->faults().checkoutOutput.trip()) {
        host->checkouts().outputCheckoutFailed();
        return host->faults().checkoutOutput.error();
    }
    return host->answerOutput(output);
}

}  // namespace

// Answers from the current frame under smartMutex and remembers the id, which answerLayerPixels
// later demands. Without a frame or an input it still succeeds, with a reference size of 0 by 0.
PF_Err Host::answerLayerCheckout(A_long checkoutId, PF_CheckoutResult* result) {
    std::lock_guard<std::mutex> lock(impl_->smartMutex);
    Impl::SmartFrame* frame = impl_->frame();
    const PF_EffectWorld* in = frame ? frame->input : nullptr;
    // An input of 1920 by 1080 gives {0, 0, 1920, 1080}, the fallback for both rectangles below.
    const PF_LRect full{0, 0, in ? in->width : 0, in ? in->height : 0};
    *result = PF_CheckoutResult{};
    // A non-empty configured rectangle replaces the full one, each on its own; ref_width and
    // ref_height still come from the input.
    result->result_rect = isEmpty(layerAnswer_.resultRect) ? full : layerAnswer_.resultRect;
    result->max_result_rect = isEmpty(layerAnswer_.maxResultRect) ? full : layerAnswer_.maxResultRect;
    result->par = PF_RationalScale{1, 1};
    result->ref_width = full.right;
    result->ref_height = full.bottom;
    if (frame) frame->layerCheckoutIds.insert(checkoutId);
    checkouts_.layerCheckedOut();
    return PF_Err_NONE;
}

// Hands out the frame's own input world, not a copy, so writes through the pointer change the
// input. On failure pixels is left as it was.
PF_Err Host::answerLayerPixels(A_long checkoutId, PF_EffectWorld** pixels) {
    std::lock_guard<std::mutex> lock(impl_->smartMutex);
    Impl::SmartFrame* frame = impl_->frame();
    // Pixels only for a layer checked out at pre-render.
    if (!frame || !frame->input || !frame->layerCheckoutIds.count(checkoutId)) {
        checkouts_.layerPixelsCheckoutFailed();
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    *pixels = frame->input;
    // Booked under the id that checkinLayerPixels has to bring back.
    checkouts_.layerPixelsCheckedOut(checkoutId);
    return PF_Err_NONE;
}

// Needs a frame with an output but no earlier layer checkout; gives out the frame's own world, and
// leaves output alone on failure.
PF_Err Host::answerOutput(PF_EffectWorld** output) {
    std::lock_guard<std::mutex> lock(impl_->smartMutex);
    Impl::SmartFrame* frame = impl_->frame();
    if (!frame || !frame->output) {
        checkouts_.outputCheckoutFailed();
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    *output = frame->output;
    checkouts_.outputCheckedOut();
    return PF_Err_NONE;
}

PF_PreRenderCallbacks preRenderCallbackTable() {
    return PF_PreRenderCallbacks{checkoutLayer};
}

PF_SmartRenderCallbacks smartRenderCallbackTable() {
    // Filled by position: pixel checkout, pixel check-in, then output checkout.
    return PF_SmartRenderCallbacks{checkoutLayerPixels, checkinLayerPixels, checkoutOutput};
}

}  // namespace testhost
