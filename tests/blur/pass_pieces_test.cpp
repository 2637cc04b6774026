// The pieces every pass shares: the slice rule, the shared arrays' counts and
// the progress record.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "blur/compute_slice.h"
#include "blur/render_progress.h"
#include "blur/shared_array.h"
#include "host.h"

namespace blur::test {
namespace {

TEST(ComputeSlice, ContiguousAscendingAndTheLargerFirst) {
    struct Case {
        int total, calls;
        std::vector<std::pair<int, int>> slices;
    };
    const Case cases[] = {
        {10, 4, {{0, 3}, {3, 6}, {6, 8}, {8, 10}}},
        {2, 4, {{0, 1}, {1, 2}, {2, 2}, {2, 2}}},
        {0, 3, {{0, 0}, {0, 0}, {0, 0}}},
        {7, 1, {{0, 7}}},
        {9, 64, {}},  // checked below: nine of one line, the rest empty
    };
    for (const Case& c : cases) {
        for (int i = 0; i < static_cast<int>(c.slices.size()); ++i) {
            const Slice s = computeSlice(i, c.calls, c.total);
            if (c.slices[i].first >= c.slices[i].second) {
                EXPECT_TRUE(s.empty()) << c.total << "/" << c.calls << " call " << i;
            } else {
                EXPECT_EQ(s.first, c.slices[i].first) << c.total << "/" << c.calls << " call " << i;
                EXPECT_EQ(s.end, c.slices[i].second) << c.total << "/" << c.calls << " call " << i;
            }
        }
    }
    int covered = 0;
    for (int i = 0; i < 64; ++i) {
        const Slice s = computeSlice(i, 64, 9);
        if (s.empty()) continue;
        EXPECT_EQ(s.first, covered);
        EXPECT_EQ(s.end - s.first, 1);
        covered = s.end;
    }
    EXPECT_EQ(covered, 9);
    EXPECT_TRUE(computeSlice(4, 4, 10).empty());  // outside the calls
}

// The array and its holder are freed through the (global) operator delete;
// counting the live holders shows when.
TEST(SharedArray, CopiesShareOneArrayFreedWithTheLastHandle) {
    SharedArray<unsigned short> a(16);
    ASSERT_NE(a.get(), nullptr);
    SharedCountBase* holder = a.holder;
    {
        SharedArray<unsigned short> b(a);
        SharedArray<unsigned short> c;
        c = b;
        EXPECT_EQ(holder->refCount, 3);
        EXPECT_EQ(c.get(), a.get());
        c = c;
        EXPECT_EQ(holder->refCount, 3);
        releaseSharedArray(b);  // then b's destructor frees nothing more
        EXPECT_EQ(holder->refCount, 2);
        EXPECT_EQ(b.get(), nullptr);
    }
    EXPECT_EQ(holder->refCount, 1);
    SharedArray<float> empty;
    EXPECT_EQ(empty.get(), nullptr);
    EXPECT_NE(empty.holder, nullptr);  // an empty handle owns a holder too
    SharedArray<unsigned char> none(0);
    EXPECT_EQ(none.get(), nullptr);
    // ASan sees any double free or leak of these at the end of the test.
}

TEST(RenderProgress, FiftyThenAHundredAndNeverMore) {
    testhost::Host host;
    PF_InData in = host.makeInData();
    RenderProgress two(&in, 2);
    EXPECT_EQ(two.step(), PF_Err_NONE);
    EXPECT_EQ(two.report(), PF_Err_NONE);
    EXPECT_EQ(two.step(), PF_Err_NONE);
    EXPECT_EQ(two.step(), PF_Err_NONE);
    RenderProgress none(&in, 0);
    EXPECT_EQ(none.report(), PF_Err_NONE);
    std::vector<A_long> seen;
    for (const testhost::ProgressReport& r : host.progress().reports()) {
        seen.push_back(r.current);
        EXPECT_EQ(r.total, 100);
    }
    EXPECT_EQ(seen, (std::vector<A_long>{50, 50, 100, 100, 100}));

    RenderProgress silent(nullptr, 2);
    EXPECT_EQ(silent.step(), PF_Err_NONE);
    EXPECT_EQ(silent.report(), PF_Err_NONE);
    EXPECT_EQ(host.progress().reports().size(), 5u);

    host.settings().progressCancelAfter = 6;
    EXPECT_EQ(two.report(), PF_Interrupt_CANCEL);
}

}  // namespace
}  // namespace blur::test
