// Sequence data: the 4-byte record through setup, flatten, resetup and
// setdown, records from saved projects that are not ours, and host faults.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "aa_module_session.h"

namespace {

using namespace aatest;
using Bytes = std::vector<uint8_t>;

// The first byte is the marker that resetup looks for; the other three are zero in a new record.
const Bytes kFresh = {1, 0, 0, 0};

// Does no setup of its own: some tests need the full setUp, others only globalSetup, so that no
// sequence record exists yet.
class SequenceTest : public ModuleTest {
  protected:
    void TearDown() override {
        // The return code is not examined, because tests end in different states, some with no
        // record left. The counts below must come out even in each case.
        fx.session.tearDown();
        const testhost::HandleStats s = fx.host.handles().stats();
        EXPECT_EQ(s.live, 0);
        EXPECT_EQ(s.lockedNow, 0);
        EXPECT_EQ(s.doubleFrees, 0);
        EXPECT_EQ(s.unknownHandles, 0);
        EXPECT_EQ(s.unbalancedUnlocks, 0);
        EXPECT_EQ(s.useAfterFree, 0);
        EXPECT_TRUE(fx.host.suites().balanced());
    }

    // Overwrites the live record in place, as a previous command might have.
    void writeLive(const Bytes& bytes) {
        PF_Handle h = fx.session.sequenceData();
        // Guards the memcpy below against writing past the handle. On failure it returns from this
        // helper alone, not from the test.
        ASSERT_GE(fx.host.handles().size(h), bytes.size());
        void* p = fx.host.handles().lock(h);
        std::memcpy(p, bytes.data(), bytes.size());
        fx.host.handles().unlock(h);
    }

    Instance fx{copy};
};

TEST_F(SequenceTest, SetupMakesAFreshFourByteRecord) {
    ASSERT_EQ(fx.session.setUp(), kNone);
    EXPECT_EQ(fx.session.sequenceBytes(), kFresh);
    // The record is the one handle that setup leaves behind.
    EXPECT_EQ(fx.host.handles().stats().live, 1);
}

// A record read back from a project: what the module makes of it.
struct ResetupCase {
    // Also becomes the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* what;
    Bytes saved;
    Bytes expected;
};

class ResetupTest : public SequenceTest, public ::testing::WithParamInterface<ResetupCase> {};

TEST_P(ResetupTest, TakesOverOnlyItsOwnRecords) {
    ASSERT_EQ(fx.session.setUp(), kNone);
    // Puts the saved bytes in the place of the record that setUp made, as if the host had just
    // loaded a project.
    fx.session.setFlatSequenceData(GetParam().saved);
    EXPECT_EQ(fx.session.sequenceResetup(), kNone);
    EXPECT_EQ(fx.session.sequenceBytes(), GetParam().expected);
    EXPECT_FALSE(fx.session.sequenceIsFlat());
}

// A record is kept when it is exactly four bytes long and starts with 1. The sevens show whether
// the bytes were carried over: {1, 7, 7, 7} stays as it is, while the same bytes followed by four
// more are replaced by kFresh.
INSTANTIATE_TEST_SUITE_P(Records, ResetupTest,
                         ::testing::Values(ResetupCase{"own", {1, 7, 7, 7}, {1, 7, 7, 7}},
                                           ResetupCase{"marker0", {0, 7, 7, 7}, kFresh},
                                           ResetupCase{"marker2", {2, 0, 0, 0}, kFresh},
                                           ResetupCase{"truncated", {1, 7}, kFresh},
                                           ResetupCase{"empty", {}, kFresh},
                                           ResetupCase{"longer", {1, 7, 7, 7, 9, 9, 9, 9}, kFresh}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SequenceTest, ResetupWithoutOldRecordMakesAFreshOne) {
    // Without sequenceSetup there is no record at all, and resetup must cope with that instead of
    // failing.
    ASSERT_EQ(fx.session.globalSetup(), kNone);
    EXPECT_EQ(fx.session.sequenceResetup(), kNone);
    EXPECT_EQ(fx.session.sequenceBytes(), kFresh);
}

TEST_F(SequenceTest, FlattenResetsTheLiveRecordOutsideTheRenderEngine) {
    ASSERT_EQ(fx.session.setUp(), kNone);
    // Sevens after the marker tell a copied record from a newly made one.
    writeLive({1, 7, 7, 7});
    PF_Handle live = fx.session.sequenceData();
    ASSERT_EQ(fx.session.sequenceFlatten(), kNone);
    EXPECT_TRUE(fx.session.sequenceIsFlat());
    // Flatten hands back a new handle and does not turn the live one into the flat one. The live
    // count in TearDown shows that the old handle was released.
    EXPECT_NE(fx.session.sequenceData(), live);
    EXPECT_EQ(fx.session.sequenceBytes(), kFresh);
    // Flat, then set up again from the flat record: a round trip.
    ASSERT_EQ(fx.session.sequenceResetup(), kNone);
    EXPECT_EQ(fx.session.sequenceBytes(), kFresh);
}

TEST_F(SequenceTest, RenderEngineFlattensTheRecordAsItIs) {
    // The same steps as the test before, but with the host acting as a render engine. The sevens
    // now survive both flatten and resetup.
    fx.host.settings().renderEngine = true;
    ASSERT_EQ(fx.session.setUp(), kNone);
    writeLive({1, 7, 7, 7});
    ASSERT_EQ(fx.session.sequenceFlatten(), kNone);
    EXPECT_EQ(fx.session.sequenceBytes(), (Bytes{1, 7, 7, 7}));
    ASSERT_EQ(fx.session.sequenceResetup(), kNone);
    EXPECT_EQ(fx.session.sequenceBytes(), (Bytes{1, 7, 7, 7}));
}

TEST_F(SequenceTest, FlattenOfAForeignLiveHandleNeverReadsIt) {
    ASSERT_EQ(fx.session.globalSetup(), kNone);
    fx.session.setFlatSequenceData({1, 7});  // too small to be a record
    PF_Handle foreign = fx.session.sequenceData();
    // locks is a running total, so it is noted here and subtracted below. A second lock would mean
    // that the module had opened the foreign handle.
    const int64_t locksBefore = fx.host.handles().stats().locks;
    ASSERT_EQ(fx.session.sequenceFlatten(), kNone);
    EXPECT_NE(fx.session.sequenceData(), foreign);
    EXPECT_EQ(fx.session.sequenceBytes(), kFresh);
    // Only the new flat record was locked.
    EXPECT_EQ(fx.host.handles().stats().locks - locksBefore, 1);
}

TEST_F(SequenceTest, FlattenWithoutSequenceDataIsDamageAndSetdownIsNot) {
    ASSERT_EQ(fx.session.globalSetup(), kNone);
    // Flatten has to produce a record from something, so a missing one is an error. Setdown has
    // nothing to dispose of and succeeds.
    EXPECT_EQ(fx.session.sequenceFlatten(), kDamaged);
    EXPECT_EQ(fx.session.sequenceSetdown(), kNone);
}

TEST_F(SequenceTest, SetdownDisposesOfTheRecord) {
    ASSERT_EQ(fx.session.setUp(), kNone);
    ASSERT_EQ(fx.host.handles().stats().live, 1);
    EXPECT_EQ(fx.session.sequenceSetdown(), kNone);
    EXPECT_EQ(fx.host.handles().stats().live, 0);
    EXPECT_EQ(fx.host.handles().stats().disposals, 1);
}

// Host faults on the record's handle: the command's error, and no handle left
// behind by the module.
TEST_F(SequenceTest, HostMemoryFaults) {
    ASSERT_EQ(fx.session.globalSetup(), kNone);
    testhost::HandleLedger& handles = fx.host.handles();

    handles.allocationFault().arm(1);
    EXPECT_EQ(fx.session.sequenceSetup(), kOutOfMemory);
    // The allocation works and the lock fails, so the module holds a handle it cannot fill. The
    // live count of 0 shows that it was disposed of.
    handles.lockFault().arm(1);
    EXPECT_EQ(fx.session.sequenceSetup(), kDamaged);
    EXPECT_EQ(handles.stats().live, 0);

    ASSERT_EQ(fx.session.sequenceSetup(), kNone);
    handles.allocationFault().arm(1);
    EXPECT_EQ(fx.session.sequenceFlatten(), kOutOfMemory);
    // Flatten locks the live record first and the new copy second, so the number armed picks the
    // handle that fails. Changing that order means changing these numbers.
    handles.lockFault().arm(2);  // the flat copy
    EXPECT_EQ(fx.session.sequenceFlatten(), kDamaged);
    handles.lockFault().arm(1);  // the live record
    EXPECT_EQ(fx.session.sequenceFlatten(), kDamaged);
    // After three failed flattens the original record is still there and the unfinished copies are
    // gone.
    EXPECT_EQ(handles.stats().live, 1);

    ASSERT_EQ(fx.session.sequenceFlatten(), kNone);
    handles.allocationFault().arm(1);
    EXPECT_EQ(fx.session.sequenceResetup(), kOutOfMemory);
    // In resetup the second lock is the flat record's, so by then a new record exists and must be
    // released again.
    handles.lockFault().arm(2);  // the flat record
    EXPECT_EQ(fx.session.sequenceResetup(), kDamaged);
    // A failed resetup must leave the flat record in place and readable, so that the data is not
    // lost.
    EXPECT_EQ(fx.session.sequenceBytes(), kFresh);
}

TEST_F(SequenceTest, MissingHandleSuite) {
    ASSERT_EQ(fx.session.setUp(), kNone);
    fx.host.settings().removeSuite(kPFHandleSuite, kPFHandleSuiteVersion2);
    EXPECT_EQ(fx.session.sequenceFlatten(), kBadParam);
    EXPECT_EQ(fx.session.sequenceResetup(), kBadParam);
    // The suite returns before the record is read and before TearDown disposes of it. The failed
    // commands must have left it unchanged.
    fx.host.settings().restoreSuite(kPFHandleSuite, kPFHandleSuiteVersion2);
    EXPECT_EQ(fx.session.sequenceBytes(), kFresh);
}

}  // namespace
