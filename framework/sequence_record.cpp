// The record's two forms.
#include "framework/sequence_record.h"

#include <cstring>

#include "framework/suite_cache.h"
#include "share/locked_handle.h"

namespace framework {

namespace {

// Converts the sequence record between its live struct and its flat bytes, and recognises a handle
// by its leading tag. Words are written and read lowest byte first by shifting, so 0x70736571 is
// stored as 71 65 73 70 whatever the machine's byte order.
void putWord(uint8_t* to, uint32_t word) {
    for (int i = 0; i < 4; ++i)
        to[i] = static_cast<uint8_t>(word >> (8 * i));
}

uint32_t getWord(const uint8_t* from) {
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word |= static_cast<uint32_t>(from[i]) << (8 * i);
    return word;
}

}  // namespace

FlatSequence flattenSequence(const SequenceRecord& record) {
    FlatSequence bytes{};
    putWord(&bytes[0], record.tag);
    putWord(&bytes[4], 1);
    putWord(&bytes[8], record.version);
    putWord(&bytes[12], record.size);
    std::memcpy(&bytes[16], record.reserved, sizeof record.reserved);
    return bytes;
}

void unflattenSequence(SequenceRecord& record, const uint8_t* bytes, std::size_t count) {
    record = SequenceRecord{};
    if (!bytes || count < kSequenceRecordBytes) return;
    SequenceRecord read;
    read.tag = getWord(&bytes[0]);
    read.version = getWord(&bytes[8]);
    read.size = getWord(&bytes[12]);
    std::memcpy(read.reserved, &bytes[16], sizeof read.reserved);
    // The live form fails here: its middle words read as version 24 and size 1. The caller's
    // record then keeps the defaults set above, never a partial mix.
    if (read.tag != kSequenceTag || read.version != 1 || read.size != kSequenceRecordBytes) return;
    read.flat = 0;
    record = read;
}

bool isSequenceRecord(PF_Handle handle) {
    if (!handle) return false;
    const PF_HandleSuite2& hs = cachedHandleSuite();
    // The tag read below needs four bytes; the full length is left to unflattenSequence to check.
    if (hs.host_get_handle_size(handle) < sizeof(uint32_t)) return false;
    share::LockedHandle lock(hs, handle);
    if (!lock) return false;
    return getWord(static_cast<const uint8_t*>(lock.data())) == kSequenceTag;
}

}  // namespace framework
