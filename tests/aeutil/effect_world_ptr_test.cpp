// World handles through the stand-in host: sharing, assignment and release
// give a world back exactly once, and only a world the host made; a failing
// creation throws the host's code and leaves nothing behind.
#include "share/AEUtil/effect_world_ptr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/suite_cache.h"
#include "host.h"
#include "share/AEUtil/ae_exception.h"

namespace AEUtil {
namespace {

// Gives every test its own host and a fresh suite cache. The checks in TearDown run after the test
// body's handles are gone, so a world that is leaked or disposed of twice fails the test even if
// its body does not look for it.
class EffectWorldPtrTest : public ::testing::Test {
  protected:
    void SetUp() override { framework::createSuiteCache(host.basicSuite()); }
    // The cache goes first, so that the suites it holds are handed back before the acquire and
    // release counts are compared.
    void TearDown() override {
        framework::releaseSuiteCache();
        EXPECT_TRUE(host.suites().balanced());
        EXPECT_EQ(host.worlds().stats().live, 0);
        EXPECT_EQ(host.worlds().stats().unknownDisposals, 0);
    }
    // The defaults make a small uncleared 8-bit world, so a test names only the arguments it
    // depends on.
    EffectWorldPtr make(A_long w = 5, A_long h = 3, char clear = 0, A_long format = PF_PixelFormat_ARGB32) {
        return WorldSuite::newWorld(host.effectRef(), w, h, clear, format);
    }
    int disposed() { return host.worlds().stats().disposed; }

    testhost::Host host;
};

TEST_F(EffectWorldPtrTest, CopiesShareOneWorldGivenBackAtTheLastRelease) {
    {
        EffectWorldPtr a = make();
        ASSERT_NE(a.world(), nullptr);
        EXPECT_EQ(a.world()->width, 5);
        EXPECT_EQ(a.world()->height, 3);
        {
            // A copy of a copy joins the same count: three handles now share the world, and the
            // inner brace takes it back to one without a disposal.
            EffectWorldPtr b(a);
            EffectWorldPtr c(b);
            EXPECT_EQ(c.world(), a.world());
        }
        EXPECT_EQ(disposed(), 0);
        EXPECT_EQ(host.worlds().stats().live, 1);
    }
    EXPECT_EQ(disposed(), 1);
}

// The return value is the number of handles left on the world, or -1 when the handle was already
// empty. With two handles the results run 1, then 0 with the disposal, then -1.
TEST_F(EffectWorldPtrTest, ReleaseEmptiesTheHandleAndCountsDown) {
    EffectWorldPtr a = make();
    EffectWorldPtr b(a);
    EXPECT_EQ(b.release(), 1);
    EXPECT_EQ(b.world(), nullptr);
    EXPECT_EQ(b.release(), -1);  // already empty: nothing happens
    EXPECT_EQ(disposed(), 0);
    EXPECT_EQ(a.release(), 0);
    EXPECT_EQ(disposed(), 1);
    EXPECT_EQ(a.release(), -1);
    EffectWorldPtr empty;
    EXPECT_EQ(empty.release(), -1);
    // The destructors of the released handles give back nothing more.
}

TEST_F(EffectWorldPtrTest, AssignmentDropsTheOldWorldAndSurvivesSelfAssignment) {
    EffectWorldPtr a = make();
    EffectWorldPtr b = make(2, 2);
    // Kept as a raw pointer so that later checks can tell that the very same world survived, not
    // just one of equal size.
    PF_EffectWorld* second = b.world();
    a = b;  // a's first world has no other handle
    EXPECT_EQ(disposed(), 1);
    EXPECT_EQ(a.world(), second);
    EffectWorldPtr& alias = a;
    // Both sides are the same object here: dropping the old world before taking the new one would
    // dispose of the only world in use.
    a = alias;
    a = b;  // same block through another handle
    EXPECT_EQ(a.world(), second);
    EXPECT_EQ(disposed(), 1);
    // Assigning an empty handle drops b's share only; a still holds the world, so the count of
    // disposals stays at 1 until a is released.
    b = EffectWorldPtr();
    EXPECT_EQ(disposed(), 1);
    EXPECT_EQ(a.release(), 0);
    EXPECT_EQ(disposed(), 2);
}

TEST_F(EffectWorldPtrTest, ClearFlagGivesZeroPixelsAndEachFormatItsDepth) {
    for (const A_long format : {PF_PixelFormat_ARGB32, PF_PixelFormat_ARGB64, PF_PixelFormat_ARGB128}) {
        EffectWorldPtr cleared = make(7, 4, 1, format);
        EffectWorldPtr raw = make(7, 4, 0, format);
        PF_PixelFormat made = 0;
        const void* suite = nullptr;
        // Acquired directly from the host, not through the cache, so it needs its own release
        // below for the balance check in TearDown.
        ASSERT_EQ(host.basicSuite()->AcquireSuite(kPFWorldSuite, 2, &suite), kSPNoError);
        static_cast<const PF_WorldSuite2*>(suite)->PF_GetPixelFormat(cleared.world(), &made);
        host.basicSuite()->ReleaseSuite(kPFWorldSuite, 2);
        EXPECT_EQ(made, format);
        const PF_EffectWorld& w = *cleared.world();
        const int bytes = format == PF_PixelFormat_ARGB32 ? 4 : format == PF_PixelFormat_ARGB64 ? 8 : 16;
        for (int y = 0; y < w.height; ++y) {
            // Rows are stepped by rowbytes, which includes padding, but only the pixel bytes are
            // compared: 7 * 8 = 56 per row for ARGB64.
            const auto* row = static_cast<const unsigned char*>(w.data) + y * w.rowbytes;
            for (int i = 0; i < w.width * bytes; ++i)
                ASSERT_EQ(row[i], 0) << format << " at " << y << "," << i;
        }
        // One byte is enough to show that the uncleared world kept the host's fill pattern instead
        // of being zeroed.
        EXPECT_EQ(*static_cast<const unsigned char*>(raw.world()->data), host.settings().uninitializedFill);
    }
}

TEST_F(EffectWorldPtrTest, HostErrorThrowsItsCodeAndNothingIsDisposed) {
    host.worlds().makeFault().armWith(1, PF_Err_OUT_OF_MEMORY);
    try {
        make();
        FAIL() << "no exception";
    } catch (const AEException& e) {
        EXPECT_EQ(e.code(), PF_Err_OUT_OF_MEMORY);
        // The whole text is compared, including the line number and the function signature, so a
        // change to either in the thrown message must be made here too.
        EXPECT_STREQ(e.what(),
                     ".\\share\\AEUtil\\AEWorldSuite(151): AEUtil::EffectWorldPtr "
                     "AEUtil::WorldSuite::newWorld(PF_ProgressInfo *, long, long, char, long)");
    }
    EXPECT_EQ(host.worlds().stats().made, 0);
    EXPECT_EQ(disposed(), 0);
}

TEST_F(EffectWorldPtrTest, WithoutSuite2Version1MakesIntegerWorldsAndFloatThrows516) {
    // Done before the first world is made, so that no version 2 suite has been cached yet.
    host.settings().removeSuite(kPFWorldSuite, 2);
    {
        EffectWorldPtr deep = make(3, 3, 1, PF_PixelFormat_ARGB64);
        ASSERT_NE(deep.world(), nullptr);
        // Three pixels of 8 bytes make 24, plus the host's padding; the 8-bit world below has 12
        // plus the same padding.
        EXPECT_EQ(deep.world()->rowbytes, 3 * 8 + host.settings().worldLayout.paddingBytes);
        EffectWorldPtr plain = make(3, 3, 0, PF_PixelFormat_ARGB32);
        EXPECT_EQ(plain.world()->rowbytes, 3 * 4 + host.settings().worldLayout.paddingBytes);
        try {
            make(3, 3, 0, PF_PixelFormat_ARGB128);
            FAIL() << "no exception";
        } catch (A_long code) {
            EXPECT_EQ(code, PF_Err_BAD_CALLBACK_PARAM);
        }
    }
    // The two integer worlds ended with the block above; the refused float world adds nothing to
    // the count.
    EXPECT_EQ(disposed(), 2);                                // through version 1 as well
    EXPECT_EQ(host.suites().acquires(kPFWorldSuite, 1), 1);  // cached
    host.settings().removeSuite(kPFWorldSuite, 1);
    // The cache still holds version 1 from the earlier calls, so it is rebuilt to make the removal
    // take effect.
    framework::releaseSuiteCache();
    framework::createSuiteCache(host.basicSuite());
    try {
        make();
        FAIL() << "no exception";
    } catch (A_long code) {
        EXPECT_EQ(code, PF_Err_BAD_CALLBACK_PARAM);
    }
}

}  // namespace
}  // namespace AEUtil
