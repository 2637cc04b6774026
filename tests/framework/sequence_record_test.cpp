// The sequence record's flattened form and how flattened bytes become a live
// record again.
#include "framework/sequence_record.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using framework::FlatSequence;
using framework::SequenceRecord;

const std::vector<uint8_t> kDefaultFlat = {0x71, 0x65, 0x73, 0x70, 0x01, 0x00, 0x00, 0x00,
                                           0x01, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00,
                                           0,    0,    0,    0,    0,    0,    0,    0};

std::vector<uint8_t> bytesOf(const SequenceRecord& r) {
    const auto* p = reinterpret_cast<const uint8_t*>(&r);
    return std::vector<uint8_t>(p, p + sizeof r);
}

TEST(SequenceRecordTest, DefaultRecordFlattensToItsFixedBytes) {
    const FlatSequence flat = framework::flattenSequence(SequenceRecord{});
    EXPECT_EQ(std::vector<uint8_t>(flat.begin(), flat.end()), kDefaultFlat);
    const std::vector<uint8_t> live = {0x71, 0x65, 0x73, 0x70, 0, 0, 0, 0, 0x18, 0, 0, 0,
                                       1,    0,    0,    0,    0, 0, 0, 0, 0,    0, 0, 0};
    EXPECT_EQ(bytesOf(SequenceRecord{}), live);
}

TEST(SequenceRecordTest, FlattenedBytesBecomeALiveRecordOrTheDefault) {
    std::vector<uint8_t> reservedSet = kDefaultFlat;
    std::iota(reservedSet.begin() + 16, reservedSet.end(), uint8_t{16});
    SequenceRecord withReserved;
    for (int i = 0; i < 8; ++i)
        withReserved.reserved[i] = static_cast<uint8_t>(16 + i);

    auto patched = [](std::size_t at, uint8_t value) {
        std::vector<uint8_t> b = kDefaultFlat;
        b[at] = value;
        return b;
    };
    std::vector<uint8_t> thirty = reservedSet;
    thirty.insert(thirty.end(), {9, 9, 9, 9, 9, 9});

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        SequenceRecord expected;
    };
    const Case cases[] = {
        {"no bytes", {}, SequenceRecord{}},
        {"3 bytes", {0x71, 0x65, 0x73}, SequenceRecord{}},
        {"23 bytes", std::vector<uint8_t>(kDefaultFlat.begin(), kDefaultFlat.end() - 1), SequenceRecord{}},
        {"24 bytes, reserved kept", reservedSet, withReserved},
        {"30 bytes, the rest ignored", thirty, withReserved},
        {"foreign tag", patched(0, 0x72), SequenceRecord{}},
        {"version 2", patched(8, 2), SequenceRecord{}},
        {"size 23", patched(12, 23), SequenceRecord{}},
        {"flat marker 7 reads as live", patched(4, 7), SequenceRecord{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SequenceRecord record;
        record.flat = 5;  // overwritten in every case
        framework::unflattenSequence(record, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(bytesOf(record), bytesOf(c.expected));
    }
    // Round trip of a record with its own reserved bytes.
    const FlatSequence flat = framework::flattenSequence(withReserved);
    SequenceRecord back;
    framework::unflattenSequence(back, flat.data(), flat.size());
    EXPECT_EQ(bytesOf(back), bytesOf(withReserved));
}

}  // namespace
