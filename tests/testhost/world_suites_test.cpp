// The basic suite's counts and missing suites, the world suites, the pixel
// getters and the copies.
#include <gtest/gtest.h>

#include <cstring>

#include "host.h"
#include "pixel_format.h"
#include "suite_handler.h"

namespace testhost {
namespace {

// Asks the host's basic suite for one version of a suite and returns null when it is refused. The
// cast from void is unchecked, so S has to be the struct that belongs to this name and version.
// Each non-null result leaves one acquire outstanding, which the caller pays back with
// ReleaseSuite under the same name and version.
template <class S>
const S* acquire(Host& host, const char* name, A_long version) {
    const void* suite = nullptr;
    if (host.basicSuite()->AcquireSuite(name, version, &suite) != kSPNoError) return nullptr;
    return static_cast<const S*>(suite);
}

TEST(BasicSuite, CountsAcquiresAndReleasesAndRefusesMissingSuites) {
    Host host;
    // Removed before the handler exists, so version 2 is already missing when the handler asks for
    // it, while version 1 of the same suite stays available.
    host.settings().removeSuite(kPFWorldSuite, 2);
    {
        // The handler lives in its own block because its destructor gives back what it acquired.
        // The release counts and balanced() below hold only once it has gone.
        AEGP_SuiteHandler handler(host.basicSuite());
        EXPECT_NE(handler.WorldSuite1(), nullptr);
        EXPECT_NE(handler.HandleSuite2(), nullptr);
        EXPECT_NE(handler.HandleSuite2(), nullptr);  // cached: one acquire
        // The handler turns a refusal into a thrown A_long. The host books it under refusals and
        // not as an acquire, so it does not upset the balance.
        EXPECT_THROW(handler.WorldSuite2(), A_long);
    }
    EXPECT_EQ(host.suites().acquires(kPFWorldSuite, 1), 1);
    EXPECT_EQ(host.suites().releases(kPFWorldSuite, 1), 1);
    EXPECT_EQ(host.suites().acquires(kPFHandleSuite, 2), 1);
    EXPECT_EQ(host.suites().refusals(kPFWorldSuite, 2), 1);
    EXPECT_TRUE(host.suites().balanced());

    const void* s = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite("No Such Suite", 1, &s), kSPSuiteNotFoundError);
    EXPECT_EQ(s, nullptr);
    // Name and version are matched together: version 5 is refused although version 6 of the same
    // suite is there.
    EXPECT_EQ(host.basicSuite()->AcquireSuite(kPFAppSuite, 5, &s), kSPSuiteNotFoundError);
    ASSERT_EQ(host.basicSuite()->AcquireSuite(kPFAppSuite, 6, &s), kSPNoError);
    EXPECT_FALSE(host.suites().balanced());
    EXPECT_EQ(host.suites().outstanding(), 1);
    host.basicSuite()->ReleaseSuite(kPFAppSuite, 6);
    // The first release settles the one outstanding acquire and this one has nothing to match.
    // balanced() stays false afterwards, so it looks at surplus releases as well as at what is
    // still held.
    host.basicSuite()->ReleaseSuite(kPFAppSuite, 6);  // one too many
    EXPECT_EQ(host.suites().unbalancedReleases(), 1);
    EXPECT_FALSE(host.suites().balanced());
}

TEST(AppSuite, ReportsRenderEngineMode) {
    Host host;
    const auto* app = acquire<PF_AppSuite6>(host, kPFAppSuite, 6);
    ASSERT_NE(app, nullptr);
    // 7 is neither of the expected answers, so reading 0 afterwards proves that the call wrote the
    // result.
    PF_Boolean engine = 7;
    ASSERT_EQ(app->PF_IsRenderEngine(&engine), PF_Err_NONE);
    EXPECT_EQ(engine, 0);
    // The setting is changed after the suite was acquired, and the same suite pointer must report
    // it: the mode is looked up at each call.
    host.settings().renderEngine = true;
    app->PF_IsRenderEngine(&engine);
    EXPECT_EQ(engine, 1);
    host.basicSuite()->ReleaseSuite(kPFAppSuite, 6);
}

TEST(WorldSuites, MakeWorldsOfEveryDepthWithPaddingAndCheckGuards) {
    HostSettings settings;
    // The first number is the padding added to each row, so rows of 5 pixels take 20 + 24 = 44, 40
    // + 24 = 64 and 80 + 24 = 104 bytes at the three depths.
    settings.worldLayout = WorldLayout{24, 32};
    Host host(settings);
    const auto* w1 = acquire<PF_WorldSuite1>(host, kPFWorldSuite, 1);
    const auto* w2 = acquire<PF_WorldSuite2>(host, kPFWorldSuite, 2);
    ASSERT_TRUE(w1 && w2);
    PF_ProgPtr ref = host.effectRef();

    PF_EffectWorld a{}, b{}, c{};
    ASSERT_EQ(w1->new_world(ref, 5, 3, 0, &a), PF_Err_NONE);
    // Version 1 packs depth and clearing into one flags argument, whereas version 2 takes a clear
    // switch and a pixel format.
    ASSERT_EQ(w1->new_world(ref, 5, 3, PF_NewWorldFlag_DEEP_PIXELS | PF_NewWorldFlag_CLEAR_PIXELS, &b),
              PF_Err_NONE);
    ASSERT_EQ(w2->PF_NewWorld(ref, 5, 3, 1, PF_PixelFormat_ARGB128, &c), PF_Err_NONE);
    EXPECT_EQ(a.rowbytes, 5 * 4 + 24);
    EXPECT_EQ(b.rowbytes, 5 * 8 + 24);
    EXPECT_EQ(c.rowbytes, 5 * 16 + 24);
    EXPECT_EQ(b.world_flags & PF_WorldFlag_DEEP, PF_WorldFlag_DEEP);
    EXPECT_EQ(static_cast<uint8_t*>(a.data)[0], 0xCD) << "uncleared pixels hold the fill byte";
    EXPECT_EQ(static_cast<uint8_t*>(b.data)[0], 0);

    PF_PixelFormat f = 0;
    // Worlds made through one version are read through the other, here and for c below, so both
    // versions must share one record of live worlds.
    EXPECT_EQ(w2->PF_GetPixelFormat(&a, &f), PF_Err_NONE);
    EXPECT_EQ(f, PF_PixelFormat_ARGB32);
    w2->PF_GetPixelFormat(&b, &f);
    EXPECT_EQ(f, PF_PixelFormat_ARGB64);
    w1->get_pixel_format(&c, &f);
    EXPECT_EQ(f, PF_PixelFormat_ARGB128);
    EXPECT_EQ(host.worlds().stats().live, 3);

    // One byte past the last row of c lands in its guard.
    static_cast<uint8_t*>(c.data)[3 * c.rowbytes] = 0;
    EXPECT_EQ(w1->dispose_world(ref, &a), PF_Err_NONE);
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(w2->PF_DisposeWorld(ref, &b), PF_Err_NONE);
    // The damaged guard is counted when the world is disposed of, yet the disposal itself still
    // succeeds. The second call finds no such world, returns an error and must not push the live
    // count below zero.
    EXPECT_EQ(w2->PF_DisposeWorld(ref, &c), PF_Err_NONE);
    EXPECT_EQ(w2->PF_DisposeWorld(ref, &c), PF_Err_BAD_CALLBACK_PARAM);
    const WorldStats s = host.worlds().stats();
    EXPECT_EQ(s.live, 0);
    EXPECT_EQ(s.guardViolations, 1);
    EXPECT_EQ(s.unknownDisposals, 1);

    EXPECT_EQ(w2->PF_NewWorld(ref, 4, 4, 0, PF_PixelFormat_INVALID, &a), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(w1->new_world(ref, -1, 4, 0, &a), PF_Err_BAD_CALLBACK_PARAM);
    // Arming with 1 makes the next creation fail, even though its arguments are valid.
    host.worlds().makeFault().arm(1);
    EXPECT_EQ(w1->new_world(ref, 4, 4, 0, &a), PF_Err_OUT_OF_MEMORY);
    host.basicSuite()->ReleaseSuite(kPFWorldSuite, 1);
    host.basicSuite()->ReleaseSuite(kPFWorldSuite, 2);
    EXPECT_TRUE(host.suites().balanced());
}

// Checks whole rows, padding included, so a world passes only if its padding was filled too. A
// world with no rows passes.
bool allBytes(const PF_EffectWorld& w, uint8_t b) {
    const auto* p = static_cast<const uint8_t*>(w.data);
    for (size_t i = 0; i < static_cast<size_t>(w.rowbytes) * w.height; ++i) {
        if (p[i] != b) return false;
    }
    return true;
}

TEST(WorldSuites, ReusedMemoryIsANewWorldToTheLedgerCallersAndGuards) {
    HostSettings settings;
    settings.reuseWorldMemory = true;
    Host host(settings);
    const auto* w2 = acquire<PF_WorldSuite2>(host, kPFWorldSuite, 2);
    ASSERT_TRUE(w2);
    PF_ProgPtr ref = host.effectRef();

    PF_EffectWorld a{};
    ASSERT_EQ(w2->PF_NewWorld(ref, 10, 3, 0, PF_PixelFormat_ARGB32, &a), PF_Err_NONE);
    // Disposal clears the data pointer, so the address is saved here and the full header is copied
    // to stale below for the later checks.
    void* const block = a.data;
    std::memset(a.data, 0x11, static_cast<size_t>(a.rowbytes) * 3);
    static_cast<uint8_t*>(a.data)[-1] = 0;  // a guard byte before the pixels
    const PF_EffectWorld stale = a;
    ASSERT_EQ(w2->PF_DisposeWorld(ref, &a), PF_Err_NONE);
    EXPECT_EQ(host.worlds().keptBlocks(), 1u);
    PF_PixelFormat f = 0;
    EXPECT_EQ(w2->PF_GetPixelFormat(&stale, &f), PF_Err_BAD_CALLBACK_PARAM) << "a kept block is no world";

    // A fault fires before the pool is asked: the block stays kept.
    host.worlds().makeFault().arm(1);
    EXPECT_EQ(w2->PF_NewWorld(ref, 10, 3, 0, PF_PixelFormat_ARGB32, &a), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(host.worlds().keptBlocks(), 1u);

    // 5 x 8 + 16 = 10 x 4 + 16 bytes a row: the same block, now a 16-bit world.
    struct Case {
        A_long width;
        PF_Boolean clear;
        PF_PixelFormat format;
        uint8_t bytes;
    };
    // Both cases need 56 bytes a row, 168 for three rows, so each takes the block that the round
    // before gave back. The first must show the fill byte and not the old 0x11, the second zeros
    // and not the 0x22 written at the end of the first round.
    for (const Case c : {Case{5, 0, PF_PixelFormat_ARGB64, 0xCD}, Case{10, 1, PF_PixelFormat_ARGB32, 0}}) {
        PF_EffectWorld w{};
        ASSERT_EQ(w2->PF_NewWorld(ref, c.width, 3, c.clear, c.format, &w), PF_Err_NONE);
        EXPECT_EQ(w.data, block);
        EXPECT_TRUE(allBytes(w, c.bytes)) << "pixels of a new world, not the old ones";
        ASSERT_EQ(w2->PF_GetPixelFormat(&w, &f), PF_Err_NONE);
        EXPECT_EQ(f, c.format);
        std::memset(w.data, 0x22, static_cast<size_t>(w.rowbytes) * 3);
        ASSERT_EQ(w2->PF_DisposeWorld(ref, &w), PF_Err_NONE);
    }
    PF_EffectWorld other{};
    // 11 x 4 + 16 = 60 bytes a row, 180 in all, does not match the kept 168.
    ASSERT_EQ(w2->PF_NewWorld(ref, 11, 3, 0, PF_PixelFormat_ARGB32, &other), PF_Err_NONE);
    EXPECT_NE(other.data, block) << "only a block of the same size is reused";
    ASSERT_EQ(w2->PF_DisposeWorld(ref, &other), PF_Err_NONE);

    WorldStats s = host.worlds().stats();
    // The four are the first world, the two loop rounds and the wider one. The armed failure is
    // counted apart, and the two reuses are also included in made.
    EXPECT_EQ(s.made, 4);
    EXPECT_EQ(s.reused, 2);
    EXPECT_EQ(s.failedMakes, 1);
    EXPECT_EQ(s.disposed, 4);
    EXPECT_EQ(s.live, 0);
    EXPECT_EQ(s.guardViolations, 1) << "the reused block's guards were written again";
    EXPECT_EQ(host.worlds().keptBlocks(), 2u);

    // Off again: the kept blocks are freed and new worlds get fresh memory.
    host.settings().reuseWorldMemory = false;
    ASSERT_EQ(w2->PF_NewWorld(ref, 10, 3, 0, PF_PixelFormat_ARGB32, &a), PF_Err_NONE);
    // Checked after a creation, by which time the changed setting has emptied the pool. The
    // disposal that follows must not refill it.
    EXPECT_EQ(host.worlds().keptBlocks(), 0u);
    ASSERT_EQ(w2->PF_DisposeWorld(ref, &a), PF_Err_NONE);
    EXPECT_EQ(host.worlds().keptBlocks(), 0u);
    s = host.worlds().stats();
    EXPECT_EQ(s.reused, 2);
    host.basicSuite()->ReleaseSuite(kPFWorldSuite, 2);
}

TEST(PixelGetters, GiveAPointerOnlyForTheirDepth) {
    Host host;
    World w8(2, 2, 8), w16(2, 2, 16), wf(2, 2, 32);
    PF_UtilCallbacks* u = host.utilCallbacks();
    PF_Pixel8* p8 = nullptr;
    PF_Pixel16* p16 = nullptr;
    EXPECT_EQ(u->get_pixel_data8(w8.get(), nullptr, &p8), PF_Err_NONE);
    EXPECT_EQ(p8, w8.get()->data);
    // A depth mismatch is no error: the call returns PF_Err_NONE with a null pointer, so callers
    // have to test the pointer and not just the result.
    EXPECT_EQ(u->get_pixel_data16(w8.get(), nullptr, &p16), PF_Err_NONE);
    EXPECT_EQ(p16, nullptr);
    EXPECT_EQ(u->get_pixel_data16(w16.get(), nullptr, &p16), PF_Err_NONE);
    EXPECT_EQ(p16, w16.get()->data);
    EXPECT_EQ(u->get_pixel_data8(w16.get(), nullptr, &p8), PF_Err_NONE);
    EXPECT_EQ(p8, nullptr);
    // Non-null markers show that the getters write null for a float world and do not merely leave
    // the pointer alone.
    p8 = reinterpret_cast<PF_Pixel8*>(1);
    p16 = reinterpret_cast<PF_Pixel16*>(1);
    u->get_pixel_data8(wf.get(), nullptr, &p8);
    u->get_pixel_data16(wf.get(), nullptr, &p16);
    EXPECT_EQ(p8, nullptr);
    EXPECT_EQ(p16, nullptr);
}

TEST(WorldCopy, CopiesWholeWorldsAndRectsAndRefusesMismatches) {
    Host host;
    // other differs from src only in depth and small only in size, so each refusal below has a
    // single cause.
    World src(4, 3, 16), dst(4, 3, 16), other(4, 3, 8), small(2, 2, 16);
    src.fillNoise(3);
    const auto* t = acquire<PF_WorldTransformSuite1>(host, kPFWorldTransformSuite, 1);
    ASSERT_NE(t, nullptr);
    PF_ProgPtr ref = host.effectRef();

    ASSERT_EQ(t->copy(ref, src.get(), dst.get(), nullptr, nullptr), PF_Err_NONE);
    EXPECT_TRUE(dst.samePixels(src));
    EXPECT_TRUE(dst.guardsIntact());

    // Right and bottom are exclusive, so both rectangles are 2 x 2 and source pixel (1, 1) lands
    // on (0, 0), (2, 2) on (1, 1).
    PF_Rect from{1, 1, 3, 3}, to{0, 0, 2, 2};
    ASSERT_EQ(t->copy_hq(ref, src.get(), small.get(), &from, &to), PF_Err_NONE);
    EXPECT_EQ(std::memcmp(&small.pixel16(0, 0), &src.pixel16(1, 1), sizeof(PF_Pixel16)), 0);
    EXPECT_EQ(std::memcmp(&small.pixel16(1, 1), &src.pixel16(2, 2), sizeof(PF_Pixel16)), 0);

    // Overlapping rectangles of one world.
    World before = src.clone();
    PF_Rect a{0, 0, 3, 2}, b{1, 1, 4, 3};
    // Everything moves one pixel right and down. Copying rows from the top would overwrite row 1
    // before it is read, and (3, 2) would then get the old (1, 0) where the old (2, 1) belongs.
    ASSERT_EQ(host.utilCallbacks()->copy(ref, src.get(), src.get(), &a, &b), PF_Err_NONE);
    EXPECT_EQ(std::memcmp(&src.pixel16(3, 2), &before.pixel16(2, 1), sizeof(PF_Pixel16)), 0);
    EXPECT_EQ(std::memcmp(&src.pixel16(1, 1), &before.pixel16(0, 0), sizeof(PF_Pixel16)), 0);

    PF_Rect outside{0, 0, 5, 3};
    EXPECT_EQ(t->copy(ref, src.get(), other.get(), nullptr, nullptr), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(t->copy(ref, src.get(), small.get(), nullptr, nullptr), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(t->copy(ref, src.get(), dst.get(), &outside, &outside), PF_Err_BAD_CALLBACK_PARAM);
    // The header is a valid copy of dst's and only the data address is foreign, so the host must
    // recognise worlds by their pixel memory and not by size or depth.
    PF_EffectWorld unknown = *dst.get();
    unknown.data = &unknown;
    EXPECT_EQ(t->copy(ref, src.get(), &unknown, nullptr, nullptr), PF_Err_BAD_CALLBACK_PARAM);

    const CopyStats s = host.copyStats();
    // One good copy plus the four refused ones: attempts are counted whether or not they succeed,
    // and copy_hq and the callback copy have counters of their own.
    EXPECT_EQ(s.suiteCopies, 5);
    EXPECT_EQ(s.copiesHq, 1);
    EXPECT_EQ(s.utilCopies, 1);
    EXPECT_EQ(s.failed, 4);
    host.basicSuite()->ReleaseSuite(kPFWorldTransformSuite, 1);
}

}  // namespace
}  // namespace testhost
