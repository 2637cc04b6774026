// The "-L" option scan over whole command lines, and lines that end where a
// careless scan would read on.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "share/host_queries.h"

namespace {

constexpr uint32_t code(const char* s) {
    uint32_t c = 0;
    for (; *s; ++s)
        c = (c << 8) | static_cast<unsigned char>(*s);
    return c;
}

struct ScanCase {
    const char* line;
    uint32_t expected;
};

class ScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, FindsTheLanguageCode) {
    EXPECT_EQ(scanLanguageCode(GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScanTest,
    ::testing::Values(ScanCase{"host.exe -L JP", kLanguageCodeJapanese},
                      ScanCase{"host.exe -l jp", kLanguageCodeJapanese},
                      ScanCase{"host.exe -LJP", kLanguageCodeJapanese},
                      ScanCase{"host.exe -L \t  JP -x", kLanguageCodeJapanese},
                      ScanCase{"host.exe\t-L\tJP", kLanguageCodeJapanese},
                      ScanCase{"host.exe -L JPN", code("JPN")}, ScanCase{"host.exe -L en", code("EN")},
                      // Only the last four characters of a long code remain.
                      ScanCase{"host.exe -L abcdef", code("CDEF")},
                      ScanCase{"host.exe -L \xff\xfe\xfd\xfc\xfb", 0xFEFDFCFBu},
                      // The last option wins; other options are passed over.
                      ScanCase{"host.exe -L EN -x -L JP", kLanguageCodeJapanese},
                      ScanCase{"host.exe -L JP -L EN", code("EN")}, ScanCase{"host.exe -x JP", 0},
                      // The first character never starts an option; a '-' inside a word neither.
                      ScanCase{"-L JP", 0}, ScanCase{"host.exe a-L JP", 0}, ScanCase{"host.exe --L JP", 0},
                      // Quoted stretches are not examined.
                      ScanCase{"\"C:\\Program Files\\x -L JP\\host.exe\"", 0},
                      ScanCase{"\"C:\\Adobe\\host.exe\" -L JP", kLanguageCodeJapanese},
                      ScanCase{"host.exe \"-L JP\"", 0}, ScanCase{"host.exe \"unclosed -L JP", 0},
                      // Lines that end inside an option.
                      ScanCase{"host.exe -L", 0}, ScanCase{"host.exe -L ", 0}, ScanCase{"host.exe -", 0},
                      ScanCase{"host.exe -L JP -", kLanguageCodeJapanese}, ScanCase{"host.exe -L JP -L", 0},
                      ScanCase{"", 0}, ScanCase{" ", 0}, ScanCase{"\"", 0}));

TEST(Scan, NullLineIsNoCode) {
    EXPECT_EQ(scanLanguageCode(nullptr), 0u);
}

TEST(Scan, NeverReadsPastTheTerminator) {
    // Each line sits at the very end of its own allocation, so a read past
    // the terminator leaves the block (and the sanitizer build reports it).
    for (const char* line : {"x -", "x -L", "x -L ", "x -L\t", "x \"", "x \"-L JP", "x -LJP"}) {
        const size_t n = std::strlen(line) + 1;
        std::unique_ptr<char[]> block(new char[n]);
        std::memcpy(block.get(), line, n);
        const uint32_t c = scanLanguageCode(block.get());
        EXPECT_TRUE(c == 0 || c == kLanguageCodeJapanese) << line;
    }
}

}  // namespace
