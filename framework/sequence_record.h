// The blur module's sequence data: a small tagged record with no effect
// settings, kept live in a 24-byte host handle, and its 24-byte flattened
// form (the one saved projects hold).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "host_api.h"

namespace framework {

constexpr uint32_t kSequenceTag = 0x70736571;  // 'pseq'; the bytes read "qesp"
constexpr std::size_t kSequenceRecordBytes = 24;

// The live form (little-endian words).
struct SequenceRecord {
    uint32_t tag = kSequenceTag;
    uint32_t flat = 0;  // 0 in the live form
    uint32_t size = kSequenceRecordBytes;
    uint32_t version = 1;
    uint8_t reserved[8] = {};
};
static_assert(sizeof(SequenceRecord) == kSequenceRecordBytes);

using FlatSequence = std::array<uint8_t, kSequenceRecordBytes>;

// The flattened bytes: tag, flat marker 1, version, size (the two middle words
// trade places), then the reserved bytes unchanged.
FlatSequence flattenSequence(const SequenceRecord& record);

// Fills a live record from count flattened bytes: fewer than 24, or a wrong
// tag, version or size, give the default record; bytes beyond 24 are ignored.
void unflattenSequence(SequenceRecord& record, const uint8_t* bytes, std::size_t count);

// True when the handle holds at least a tag and begins with it. False for a
// null handle or one that cannot be locked. Locks through the suite cache's
// Handle Suite (missing: the long PF_Err_BAD_CALLBACK_PARAM).
bool isSequenceRecord(PF_Handle handle);

}  // namespace framework
