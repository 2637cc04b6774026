// The four sequence-data commands of BaseFilter. Handles are made and
// disposed of with the host's utility callbacks and locked through the suite
// cache's Handle Suite; a handle made for a command that then fails is
// disposed of again, and the host's own handles stay the host's.
#include <algorithm>
#include <cstring>

#include "framework/base_filter.h"
#include "framework/sequence_record.h"
#include "framework/suite_cache.h"
#include "share/locked_handle.h"

namespace framework {

namespace {

bool hasHandleCallbacks(const PF_InData* in_data) {
    return in_data && in_data->utils && in_data->utils->host_new_handle &&
           in_data->utils->host_dispose_handle;
}

// A new 24-byte handle holding bytes, stored in *out: 0; PF_Err_OUT_OF_MEMORY
// when the host gives none; PF_Err_INTERNAL_STRUCT_DAMAGED when it cannot be
// locked (it is then disposed of, *out untouched).
PF_Err newRecordHandle(const PF_UtilCallbacks& utils, const void* bytes, PF_Handle* out) {
    // The suite first: without it (the long PF_Err_BAD_CALLBACK_PARAM) no
    // handle has been made that would be left behind.
    const PF_HandleSuite2& hs = cachedHandleSuite();
    PF_Handle handle = utils.host_new_handle(kSequenceRecordBytes);
    if (!handle) return PF_Err_OUT_OF_MEMORY;
    {
        share::LockedHandle lock(hs, handle);
        if (!lock) {
            utils.host_dispose_handle(handle);
            return PF_Err_INTERNAL_STRUCT_DAMAGED;
        }
        std::memcpy(lock.data(), bytes, kSequenceRecordBytes);
    }
    *out = handle;
    return PF_Err_NONE;
}

}  // namespace

PF_Err BaseFilter::sequenceSetup(PF_InData* in_data, PF_OutData* out_data) {
    if (!hasHandleCallbacks(in_data) || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    const SequenceRecord record;
    return newRecordHandle(*in_data->utils, &record, &out_data->sequence_data);
}

PF_Err BaseFilter::sequenceSetdown(PF_InData* in_data, PF_OutData*) {
    // Disposing of the record needs the dispose callback alone.
    if (in_data && in_data->utils && in_data->utils->host_dispose_handle && in_data->sequence_data) {
        in_data->utils->host_dispose_handle(in_data->sequence_data);
    }
    return PF_Err_NONE;
}

PF_Err BaseFilter::sequenceFlatten(PF_InData* in_data, PF_OutData* out_data) {
    if (!hasHandleCallbacks(in_data) || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    // The host hands the live handle over in out_data; it stays the host's.
    PF_Handle live = out_data->sequence_data;
    if (!live) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    const PF_HandleSuite2& hs = cachedHandleSuite();
    // A live handle that is no tagged 24-byte record of ours is never read:
    // the default record is flattened in its place.
    SequenceRecord record;
    {
        share::LockedHandle lock(hs, live);
        if (!lock) return PF_Err_INTERNAL_STRUCT_DAMAGED;
        if (hs.host_get_handle_size(live) == kSequenceRecordBytes) {
            std::memcpy(&record, lock.data(), kSequenceRecordBytes);
            if (record.tag != kSequenceTag) record = SequenceRecord{};
        }
    }
    const FlatSequence flat = flattenSequence(record);
    return newRecordHandle(*in_data->utils, flat.data(), &out_data->sequence_data);
}

PF_Err BaseFilter::sequenceResetup(PF_InData* in_data, PF_OutData* out_data) {
    if (!hasHandleCallbacks(in_data) || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    PF_Handle old = in_data->sequence_data;
    if (!old || !isSequenceRecord(old)) return sequenceSetup(in_data, out_data);

    const PF_HandleSuite2& hs = cachedHandleSuite();
    share::LockedHandle oldLock(hs, old);
    if (!oldLock) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    const PF_Handle preset = out_data->sequence_data;
    if (PF_Err err = sequenceSetup(in_data, out_data)) return err;

    PF_Handle fresh = out_data->sequence_data;
    share::LockedHandle freshLock(hs, fresh);
    if (!freshLock) {
        in_data->utils->host_dispose_handle(fresh);
        out_data->sequence_data = preset;
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    // At most a record's worth of the old bytes is read.
    uint8_t bytes[kSequenceRecordBytes];
    const std::size_t count =
        static_cast<std::size_t>(std::min<A_u_longlong>(hs.host_get_handle_size(old), kSequenceRecordBytes));
    std::memcpy(bytes, oldLock.data(), count);
    SequenceRecord record;
    unflattenSequence(record, bytes, count);
    std::memcpy(freshLock.data(), &record, kSequenceRecordBytes);
    return PF_Err_NONE;
}

}  // namespace framework
