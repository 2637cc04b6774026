// PF_InteractCallbacks: parameter checkout and check-in, add_param,
// progress and abort.
#include "host_impl.h"

namespace testhost {
namespace {

PF_Err checkoutParam(PF_ProgPtr ref, A_long index, A_long whatTime, A_long, A_u_long, PF_ParamDef* param) {
    Host* host = Host::fromEffectRef(ref);
    if (!host || !param) return PF_Err_BAD_CALLBACK_PARAM;
    // A tripped fault is booked as a failed checkout and returns before the lookup, leaving the
    // caller's struct untouched.
    if (host->faults().checkoutParam.trip()) {
        host->checkouts().paramCheckoutFailed();
        return host->faults().checkoutParam.error();
    }
    // The lookup fills a local copy, so an error never leaves param half written.
    PF_ParamDef copy{};
    const PF_Err err = host->params().checkoutAt(index, whatTime, &copy);
    if (err != PF_Err_NONE) {
        host->checkouts().paramCheckoutFailed();
        return err;
    }
    *param = copy;
    // Recorded with the caller's pointer, the only thing checkinParam passes on, so the check-in
    // must name the same struct.
    host->checkouts().paramCheckedOut(index, param);
    return PF_Err_NONE;
}

PF_Err checkinParam(PF_ProgPtr ref, PF_ParamDef* param) {
    Host* host = Host::fromEffectRef(ref);
    if (!host || !param) return PF_Err_BAD_CALLBACK_PARAM;
    // The answer is no error whatever param points to; only a null param or a ref that gives no
    // host is refused.
    host->checkouts().paramCheckedIn(param);
    return PF_Err_NONE;
}

PF_Err addParam(PF_ProgPtr ref, A_long index, PF_ParamDef* def) {
    Host* host = Host::fromEffectRef(ref);
    if (!host || !def) return PF_Err_BAD_CALLBACK_PARAM;
    // Tested before add, so a parameter refused by the fault is not registered.
    if (host->faults().addParam.trip()) return host->faults().addParam.error();
    return host->params().add(index, *def);
}

PF_Err abortCallback(PF_ProgPtr ref) {
    Host* host = Host::fromEffectRef(ref);
    if (!host) return PF_Err_BAD_CALLBACK_PARAM;
    return host->progress().abort(false);
}

PF_Err progressCallback(PF_ProgPtr ref, A_long current, A_long total) {
    Host* host = Host::fromEffectRef(ref);
    if (!host) return PF_Err_BAD_CALLBACK_PARAM;
    return host->progress().progress(current, total, host->settings().progressCancelAfter);
}

}  // namespace

PF_InteractCallbacks interactCallbackTable() {
    // Filled by position: the order must match the struct's members.
    return PF_InteractCallbacks{checkoutParam, checkinParam, addParam, abortCallback, progressCallback};
}

}  // namespace testhost
