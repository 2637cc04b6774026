// The one seam between the blur's passes and the host's threads. Every pass
// is one iterate_generic iteration whose callback takes call i of k's slice
// of the lines by computeSlice, runs it in the default float mode with the
// command's error list bound, and turns anything thrown into a host error
// code: no exception crosses a host callback.
#pragma once

#include <new>

#include "blur/compute_slice.h"
#include "engine/float_mode.h"
#include "framework/error_list.h"
#include "host_api.h"

namespace blur {

// The lines of a pass: the rows of the context's rectangle or its columns.
enum class PassAxis { rows, columns };

// Filters lines [first, end) of the context's rectangle; a host error code.
template <class Ctx>
using PassBody = PF_Err (*)(const Ctx& context, int first, int end);

namespace detail {

template <class Ctx>
struct PassCall {
    const Ctx* context;
    framework::ErrorList* errors;  // the command's list, bound on each worker
};

template <class Ctx>
int passLines(const Ctx& context, PassAxis axis) {
    const PF_Rect& r = context.rect;
    const long long lines = axis == PassAxis::rows ? static_cast<long long>(r.bottom) - r.top
                                                   : static_cast<long long>(r.right) - r.left;
    return lines > 0 ? static_cast<int>(lines) : 0;
}

}  // namespace detail

// The iterate_generic callback of a pass over Ctx with the given body. Its
// refcon is the PassCall that runPass hands the host.
template <class Ctx, PassAxis axis, PassBody<Ctx> body>
PF_Err passCallback(void* refcon, A_long /*thread_index*/, A_long i, A_long k) noexcept {
    const auto* call = static_cast<const detail::PassCall<Ctx>*>(refcon);
    framework::ErrorListScope errors(call->errors);
    try {
        aa::DefaultFloatMode floatMode;
        const Slice slice = computeSlice(i, k, detail::passLines(*call->context, axis));
        if (slice.empty()) return PF_Err_NONE;
        return body(*call->context, slice.first, slice.end);
    } catch (A_long code) {
        return code;
    } catch (const std::bad_alloc&) {
        return PF_Err_OUT_OF_MEMORY;
    } catch (...) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}

// Runs one pass: iterate_generic(iterations, ...) with a callback made by
// passCallback for the same Ctx. PF_Err_BAD_CALLBACK_PARAM without the host's
// iterate_generic.
template <class Ctx>
PF_Err runPass(PF_InData* inData, A_long iterations, const Ctx& context, PF_IteratePtr callback) {
    if (!inData || !inData->utils || !inData->utils->iterate_generic) return PF_Err_BAD_CALLBACK_PARAM;
    detail::PassCall<Ctx> call{&context, framework::currentErrorList()};
    return inData->utils->iterate_generic(iterations, &call, callback);
}

}  // namespace blur
