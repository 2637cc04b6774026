// Scratch memory of the passes and their threads: every scratch allocation
// that fails ends the driver with PF_Err_OUT_OF_MEMORY, throws nothing, leaves
// nothing allocated and writes nothing in that call; and the result has the
// same bytes whatever the number of threads.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>

#include "blur/scratch_block.h"
#include "driver_fixture.h"

namespace blur::test {
namespace {

// Counts the scratch blocks and fails the Nth allocation (0: none).
struct CountingScratch {
    static inline std::atomic<int> calls{0}, live{0}, failAt{0};
    static void* allocate(std::size_t bytes) noexcept {
        if (++calls == failAt) return nullptr;
        void* p = ::operator new(bytes, std::nothrow);
        if (p) ++live;
        return p;
    }
    static void release(void* block) noexcept {
        --live;
        ::operator delete(block);
    }

    explicit CountingScratch(int fail) : previous(setScratchHooks({&allocate, &release})) {
        calls = 0;
        live = 0;
        failAt = fail;
    }
    ~CountingScratch() { setScratchHooks(previous); }
    ScratchHooks previous;
};

struct Family {
    Kind kind;
    bool keepDivision;
    bool f32;
};
const Family kFamilies[] = {{Kind::gaussian, false, false}, {Kind::gaussian, true, false},
                            {Kind::gaussian, false, true},  {Kind::gaussian, true, true},
                            {Kind::box, false, false},      {Kind::box, true, false},
                            {Kind::box, false, true},       {Kind::box, true, true}};

template <class P>
void failEachAllocationInTurn(const Family& f) {
    const NaiveSettings s{f.kind, f.keepDivision, 0.5, {3, 120, 7, 1}, 2, 0};
    const auto source = randomImage<P>(45, 33, 3);
    const Mask mask = randomMask(45, 33, 4);
    testhost::HostSettings hs;
    hs.threads = 3;
    int total = 0;
    {
        testhost::Host host(hs);
        CountingScratch scratch(0);
        ASSERT_EQ(runDriver(host, s, source, mask).err, PF_Err_NONE);
        total = CountingScratch::calls;
        EXPECT_EQ(CountingScratch::live, 0);
    }
    // Repeat 2 runs rows, columns, rows on 3 calls each: line buffers per
    // call, and a column block per column call besides.
    EXPECT_EQ(total, 2 * 3 * 1 + 3 * 2);
    for (int n = 1; n <= total; ++n) {
        testhost::Host host(hs);
        CountingScratch scratch(n);
        PF_Err err = PF_Err_NONE;
        EXPECT_NO_THROW(err = runDriver(host, s, source, mask).err);
        EXPECT_EQ(err, PF_Err_OUT_OF_MEMORY) << "allocation " << n;
        EXPECT_EQ(CountingScratch::live, 0) << "allocation " << n;
    }
}

TEST(PassScratch, FailingEachAllocationInTurnAnswersOutOfMemory) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(std::string(f.kind == Kind::gaussian ? "gaussian" : "box") +
                     (f.keepDivision ? " keep" : "") + (f.f32 ? " float" : " 16-bit"));
        if (f.f32) {
            failEachAllocationInTurn<aa::PixelF32>(f);
        } else {
            failEachAllocationInTurn<aa::Pixel16>(f);
        }
    }
}

// One call per pass: the call whose block fails writes nothing.
TEST(PassScratch, TheFailingCallWritesNothing) {
    testhost::HostSettings hs;
    hs.threads = 1;
    hs.serialIterate = true;
    const auto source = randomImage<aa::PixelF32>(30, 20, 5);
    const Mask mask = randomMask(30, 20, 6);
    const NaiveSettings s{Kind::gaussian, false, 0, {4, 4, 4, 4}, 1, 0};
    // Allocations: 1 the row pass's line buffers (it writes scratch), 2 and 3
    // the column pass's block and line buffers (it writes the destination).
    for (int n = 1; n <= 3; ++n) {
        testhost::Host host(hs);
        CountingScratch scratch(n);
        const DriverRun<aa::PixelF32> run = runDriver(host, s, source, mask);
        EXPECT_EQ(run.err, PF_Err_OUT_OF_MEMORY);
        EXPECT_TRUE(samePixels(run.destination, source)) << n;
        EXPECT_EQ(samePixels(run.scratch, source), n == 1) << n;
    }
}

template <class P>
void expectSameBytesForAnyThreadCount(const Family& f) {
    const NaiveSettings s{f.kind, f.keepDivision, 0.5, {120, 9, 33, 1}, 3, 0};
    const auto source = randomImage<P>(157, 93, 8);
    const Mask mask = randomMask(157, 93, 9);
    DriverRun<P> first;
    for (int threads : {1, 3, 15, 64}) {
        testhost::HostSettings hs;
        hs.threads = threads;
        testhost::Host host(hs);
        const DriverRun<P> run = runDriver(host, s, source, mask);
        ASSERT_EQ(run.err, PF_Err_NONE);
        EXPECT_EQ(host.iterateStats().lastCount, threads);
        if (threads == 1) {
            first = run;
        } else {
            EXPECT_TRUE(samePixels(run.destination, first.destination)) << threads << " threads";
            EXPECT_TRUE(samePixels(run.scratch, first.scratch)) << threads << " threads";
        }
    }
}

TEST(PassScratch, SameBytesForOneThreeFifteenAndSixtyFourThreads) {
    for (const Family& f : kFamilies) {
        if (f.f32) {
            expectSameBytesForAnyThreadCount<aa::PixelF32>(f);
        } else {
            expectSameBytesForAnyThreadCount<aa::Pixel16>(f);
        }
    }
}

// Several renders at once share the host's pool, each with its passes on
// 1, 3, 15 or 64 calls (ThreadSanitizer watches the native build): every
// render gives the serial result.
TEST(PassScratch, ConcurrentRendersOnOneHostAgreeWithTheSerialResult) {
    const NaiveSettings s{Kind::box, true, 0.5, {40, 7, 21, 1}, 2, 0};
    const auto source = randomImage<aa::Pixel16>(61, 37, 14);
    const Mask mask = randomMask(61, 37, 15);
    for (int threads : {1, 3, 15, 64}) {
        testhost::HostSettings hs;
        hs.threads = threads;
        testhost::Host host(hs);
        const DriverRun<aa::Pixel16> serial = runDriver(host, s, source, mask);
        ASSERT_EQ(serial.err, PF_Err_NONE);
        constexpr int kRenders = 4;
        std::vector<DriverRun<aa::Pixel16>> runs(kRenders);
        std::vector<std::thread> renders;
        for (int r = 0; r < kRenders; ++r)
            renders.emplace_back([&, r] { runs[r] = runDriver(host, s, source, mask); });
        for (std::thread& t : renders)
            t.join();
        for (const DriverRun<aa::Pixel16>& run : runs) {
            EXPECT_EQ(run.err, PF_Err_NONE) << threads << " threads";
            EXPECT_TRUE(samePixels(run.destination, serial.destination)) << threads << " threads";
        }
    }
}

}  // namespace
}  // namespace blur::test
