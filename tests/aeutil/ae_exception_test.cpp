// The exception's message: "<file>(<line>): " and the formatted text, each
// piece bounded to 2048 characters.
#include "share/AEUtil/ae_exception.h"

#include <gtest/gtest.h>

#include <string>

namespace AEUtil {
namespace {

TEST(AEException, CarriesTheCodeAndPrefixesFileAndLine) {
    const AEException e(PF_Err_OUT_OF_MEMORY, ".\\x\\file", 42, "made %d of %s", 3, "worlds");
    EXPECT_EQ(e.code(), PF_Err_OUT_OF_MEMORY);
    EXPECT_STREQ(e.what(), ".\\x\\file(42): made 3 of worlds");
    const AEException copy(e);
    EXPECT_EQ(copy.code(), PF_Err_OUT_OF_MEMORY);
    EXPECT_STREQ(copy.what(), e.what());
    const std::exception& base = copy;
    EXPECT_STREQ(base.what(), e.what());
}

TEST(AEException, BoundsEachPiece) {
    const std::string longFile(3000, 'f');
    const std::string longText(5000, 't');
    const AEException e(517, longFile.c_str(), 7, "%s", longText.c_str());
    // Each piece keeps 2047 characters and its terminator.
    EXPECT_EQ(std::string(e.what()), std::string(2047, 'f') + std::string(2047, 't'));
}

}  // namespace
}  // namespace AEUtil
