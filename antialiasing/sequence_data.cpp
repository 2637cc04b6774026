// The four sequence-data commands. The record is a 4-byte host handle
// {marker 1, 0, 0, 0}, flattened byte for byte.
#include <cstring>

#include "handlers.h"
#include "share/host_queries.h"
#include "share/locked_handle.h"

using share::LockedHandle;

namespace {

constexpr A_u_longlong kRecordSize = 4;
constexpr uint8_t kMarker = 1;
using Record = uint8_t[kRecordSize];
constexpr Record kFreshRecord = {kMarker, 0, 0, 0};

// A new handle holding bytes: 0, 4 when the host has no memory, 512 when it
// cannot be locked (and is then disposed of again).
PF_Err newRecord(const PF_HandleSuite2& hs, const Record& bytes, PF_Handle* out) {
    PF_Handle h = hs.host_new_handle(kRecordSize);
    if (!h) return PF_Err_OUT_OF_MEMORY;
    {
        LockedHandle lock(hs, h);
        if (!lock) {
            hs.host_dispose_handle(h);
            return PF_Err_INTERNAL_STRUCT_DAMAGED;
        }
        std::memcpy(lock.data(), bytes, kRecordSize);
    }
    *out = h;
    return PF_Err_NONE;
}

// Whether a handle can hold one of our records. A handle of another size
// (from elsewhere, or damaged) is never read.
bool hasRecordSize(const PF_HandleSuite2& hs, PF_Handle h) {
    return hs.host_get_handle_size(h) == kRecordSize;
}

}  // namespace

PF_Err handleSequenceSetup(PF_InData* in_data, PF_OutData* out_data) {
    if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    return newRecord(*suites.HandleSuite2(), kFreshRecord, &out_data->sequence_data);
}

PF_Err handleSequenceResetup(PF_InData* in_data, PF_OutData* out_data) {
    if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    const PF_HandleSuite2& hs = *suites.HandleSuite2();
    if (PF_Err err = newRecord(hs, kFreshRecord, &out_data->sequence_data)) return err;

    // The old (flat) record is taken over only when it is one of ours; the
    // host disposes of it.
    PF_Handle old = in_data->sequence_data;
    if (!old || !hasRecordSize(hs, old)) return PF_Err_NONE;
    LockedHandle oldLock(hs, old);
    if (!oldLock) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    const auto* oldBytes = static_cast<const uint8_t*>(oldLock.data());
    if (oldBytes[0] != kMarker) return PF_Err_NONE;
    LockedHandle newLock(hs, out_data->sequence_data);
    if (!newLock) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    std::memcpy(newLock.data(), oldBytes, kRecordSize);
    return PF_Err_NONE;
}

PF_Err handleSequenceFlatten(PF_InData* in_data, PF_OutData* out_data) {
    if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    PF_Handle live = in_data->sequence_data;
    if (!live) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    const PF_HandleSuite2& hs = *suites.HandleSuite2();

    // A live handle that is not a record of ours is left alone and a fresh
    // record is flattened in its place.
    Record flat = {kMarker, 0, 0, 0};
    if (hasRecordSize(hs, live)) {
        LockedHandle lock(hs, live);
        if (!lock) return PF_Err_INTERNAL_STRUCT_DAMAGED;
        // The render engine keeps what the record holds; elsewhere it is reset.
        if (!isRenderEngine(in_data)) std::memcpy(lock.data(), kFreshRecord, kRecordSize);
        std::memcpy(flat, lock.data(), kRecordSize);
    }
    return newRecord(hs, flat, &out_data->sequence_data);
}

PF_Err handleSequenceSetdown(PF_InData* in_data) {
    if (!in_data || !in_data->sequence_data) return PF_Err_NONE;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    suites.HandleSuite2()->host_dispose_handle(in_data->sequence_data);
    return PF_Err_NONE;
}
