// main of the dialog test processes: reads "-L JP" before the tests run.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "dialog_process.h"

namespace aatest {

namespace {
bool gJapanese = false;
}  // namespace

bool japaneseProcess() {
    return gJapanese;
}

}  // namespace aatest

namespace {

TEST(DialogProcess, RunsInTheCodePageOfItsLanguage) {
    if (aatest::japaneseProcess()) {
        EXPECT_EQ(GetACP(), 932u) << "run the Japanese process with LC_ALL=ja_JP.UTF-8";
    } else {
        EXPECT_NE(GetACP(), 932u);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        if ((std::strcmp(argv[i], "-L") == 0 || std::strcmp(argv[i], "-l") == 0) &&
            (std::strcmp(argv[i + 1], "JP") == 0 || std::strcmp(argv[i + 1], "jp") == 0)) {
            aatest::gJapanese = true;
        }
    }
    return RUN_ALL_TESTS();
}
