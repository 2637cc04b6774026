// Kelvabrin's sequence record through the four sequence commands: its
// flattened bytes, round trips, flattened data of every length and kind, and
// live handles that are not its records.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "aa_module_session.h"

namespace {

using namespace aatest;
using Bytes = std::vector<uint8_t>;

// The definitions the module keeps from start-up to teardown, one block each.
constexpr int kKelvabrinParams = 29;

const Bytes kDefaultFlat = {0x71, 0x65, 0x73, 0x70, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                            0x18, 0x00, 0x00, 0x00, 0,    0,    0,    0,    0,    0,    0,    0};
const Bytes kDefaultLive = {0x71, 0x65, 0x73, 0x70, 0, 0, 0, 0, 0x18, 0, 0, 0,
                            1,    0,    0,    0,    0, 0, 0, 0, 0,    0, 0, 0};

Bytes withTail(Bytes b, const Bytes& tail, std::size_t from) {
    b.resize(from);
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

class KelvabrinSequenceTest : public ModuleTest {
  protected:
    KelvabrinSequenceTest() : fx(copy) {}
    ~KelvabrinSequenceTest() override {
        EXPECT_EQ(fx.session.tearDown(), kNone);
        const testhost::HandleStats s = fx.host.handles().stats();
        EXPECT_EQ(s.live, 0);
        EXPECT_EQ(
            s.doubleFrees + s.unknownHandles + s.unbalancedUnlocks + s.disposedWhileLocked + s.useAfterFree,
            0);
        EXPECT_EQ(s.lockedNow, 0);
    }
    // Overwrites the bytes of the live handle the host holds.
    void writeLive(const Bytes& bytes) {
        std::memcpy(*reinterpret_cast<void**>(fx.session.sequenceData()), bytes.data(), bytes.size());
    }

    Instance fx;
};

TEST_F(KelvabrinSequenceTest, SetupFlattenAndResetupRoundTrip) {
    ASSERT_EQ(fx.session.setUp(), kNone);
    EXPECT_EQ(fx.session.sequenceBytes(), kDefaultLive);
    ASSERT_EQ(fx.session.sequenceFlatten(), kNone);
    EXPECT_TRUE(fx.session.sequenceIsFlat());
    EXPECT_EQ(fx.session.sequenceBytes(), kDefaultFlat);
    ASSERT_EQ(fx.session.sequenceResetup(), kNone);
    EXPECT_FALSE(fx.session.sequenceIsFlat());
    EXPECT_EQ(fx.session.sequenceBytes(), kDefaultLive);

    // Reserved bytes of a live record survive flatten and rebuild.
    const Bytes reserved = {1, 2, 3, 4, 5, 6, 7, 8};
    writeLive(withTail(kDefaultLive, reserved, 16));
    ASSERT_EQ(fx.session.sequenceFlatten(), kNone);
    EXPECT_EQ(fx.session.sequenceBytes(), withTail(kDefaultFlat, reserved, 16));
    ASSERT_EQ(fx.session.sequenceResetup(), kNone);
    EXPECT_EQ(fx.session.sequenceBytes(), withTail(kDefaultLive, reserved, 16));
    // The filter, the parameter definitions and the live record.
    EXPECT_EQ(fx.host.handles().stats().live, 2 + kKelvabrinParams);
}

TEST_F(KelvabrinSequenceTest, ResetupOfFlatDataGivesItsRecordOrTheDefault) {
    const Bytes reserved = {9, 8, 7, 6, 5, 4, 3, 2};
    const Bytes valid = withTail(kDefaultFlat, reserved, 16);
    auto patched = [](std::size_t at, uint8_t value) {
        Bytes b = kDefaultFlat;
        b[at] = value;
        return b;
    };
    struct Case {
        const char* name;
        Bytes flat;
        Bytes live;
    };
    const Case cases[] = {
        {"0 bytes", {}, kDefaultLive},
        {"3 bytes", {0x71, 0x65, 0x73}, kDefaultLive},
        {"23 bytes", Bytes(kDefaultFlat.begin(), kDefaultFlat.end() - 1), kDefaultLive},
        {"24 bytes", valid, withTail(kDefaultLive, reserved, 16)},
        {"30 bytes", withTail(valid, {1, 1, 1, 1, 1, 1}, 24), withTail(kDefaultLive, reserved, 16)},
        {"foreign data", Bytes(40, 0x2A), kDefaultLive},
        {"version 2", patched(8, 2), kDefaultLive},
        {"size 25", patched(12, 25), kDefaultLive},
        {"a live record as flat data", kDefaultLive, kDefaultLive},
    };
    ASSERT_EQ(fx.session.globalSetup(), kNone);
    for (const Case& c : cases) {
        fx.session.setFlatSequenceData(c.flat);
        EXPECT_EQ(fx.session.sequenceResetup(), kNone) << c.name;
        EXPECT_EQ(fx.session.sequenceBytes(), c.live) << c.name;
        // The filter, the parameter definitions and the new record.
        EXPECT_EQ(fx.host.handles().stats().live, 2 + kKelvabrinParams) << c.name;
    }
}

TEST_F(KelvabrinSequenceTest, FlattenOfAForeignLiveHandleFlattensTheDefault) {
    ASSERT_EQ(fx.session.setUp(), kNone);
    writeLive(Bytes(24, 0x2A));
    ASSERT_EQ(fx.session.sequenceFlatten(), kNone);
    EXPECT_EQ(fx.session.sequenceBytes(), kDefaultFlat);

    // A tagged handle of another size is not one of ours either, whatever its
    // first 24 bytes hold.
    fx.session.setFlatSequenceData(withTail(withTail(kDefaultLive, Bytes(8, 0x11), 16), Bytes(8, 0x22), 24));
    ASSERT_EQ(fx.session.sequenceFlatten(), kNone);
    EXPECT_EQ(fx.session.sequenceBytes(), kDefaultFlat);
}

TEST_F(KelvabrinSequenceTest, WithoutSequenceDataSetdownDoesNothingAndFlattenFails) {
    ASSERT_EQ(fx.session.globalSetup(), kNone);
    const int64_t made = fx.host.handles().stats().allocations;
    EXPECT_EQ(fx.session.sequenceSetdown(), kNone);
    EXPECT_EQ(fx.session.sequenceFlatten(), kDamaged);
    EXPECT_EQ(fx.host.handles().stats().allocations, made);
    EXPECT_EQ(fx.host.handles().stats().disposals, 0);
}

}  // namespace
