// The per-command error lists: pushes from several threads into one list,
// and lists of different commands that never meet.
#include "framework/error_list.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using framework::ErrorList;
using framework::ErrorListScope;

TEST(ErrorListTest, WorkersOfOneCommandPushIntoItsListUpToTheCapacity) {
    ErrorList list;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&list, t] {
            ErrorListScope scope(&list);
            for (int i = 0; i < 60; ++i)
                framework::pushError(i % 6 ? 1000 + t : PF_Err_NONE);  // zeros are not kept
        });
    }
    for (auto& t : threads)
        t.join();
    std::vector<PF_Err> codes(ErrorList::kCapacity + 1, -1);
    ASSERT_EQ(list.copy(codes.data()), ErrorList::kCapacity);  // 400 pushes, 256 kept
    for (int i = 0; i < ErrorList::kCapacity; ++i) {
        EXPECT_GE(codes[i], 1000);
        EXPECT_LT(codes[i], 1008);
    }
    EXPECT_EQ(codes[ErrorList::kCapacity], -1);
}

TEST(ErrorListTest, CommandsOnTwoThreadsSeeOnlyTheirOwnFailures) {
    std::vector<std::thread> threads;
    std::vector<int> foreign(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&foreign, t] {
            for (int round = 0; round < 500; ++round) {
                ErrorList list;
                ErrorListScope scope(&list);
                framework::clearErrors();
                if (round % 2) framework::pushError(100 + t);
                PF_Err codes[ErrorList::kCapacity];
                const int n = framework::copyErrors(codes);
                if (n != round % 2 || (n && codes[0] != 100 + t)) ++foreign[t];
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(foreign, std::vector<int>(4, 0));
    // Outside a command there is no list: nothing is kept, nothing reported.
    framework::pushError(PF_Err_OUT_OF_MEMORY);
    EXPECT_FALSE(framework::hasErrors());
    EXPECT_EQ(framework::copyErrors(nullptr), 0);
}

}  // namespace
