// The number rules of the INI defaults that need no INI file: what a read
// number becomes as a float default, and the bounded number text.
#include "framework/param_ini.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "framework/locale_number.h"

namespace {

TEST(FloatDefault, OnlyWhatAFloatCannotHoldIsMended) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double read;
        float expected;
    } cases[] = {
        {12.5, 12.5f},  {5000.0, 5000.0f},  // beyond the valid range, still a float: kept
        {-3.0, -3.0f},  {0.0, 0.0f},       {std::nan(""), 7.0f},  // NaN: the built-in default
        {inf, 1000.0f}, {-inf, -50.0f},    {1e39, 1000.0f},      {-1e39, -50.0f}, {3.0e38, 3.0e38f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(framework::toFloatDefault(c.read, 7.0f, -50.0f, 1000.0f), c.expected) << c.read;
    EXPECT_EQ(framework::toFloatDefault(inf, 7.0f, 10.0f, -10.0f), 10.0f);  // reversed range: the larger end
}

TEST(UserNumber, TheTextIsBoundedAndNeverUnterminated) {
    char out[16];
    ASSERT_TRUE(framework::formatUserDouble(15.0, out, sizeof out));
    const std::string text = out;
    EXPECT_EQ(text.size(), 9u);  // "15.000000", or with the user's decimal separator
    EXPECT_EQ(framework::parseUserDouble(out), 15.0);

    EXPECT_TRUE(framework::formatUserDouble(15.0, out, 10));  // nine characters and the terminator
    out[0] = 'x';
    EXPECT_FALSE(framework::formatUserDouble(15.0, out, 9));  // would fill the buffer
    EXPECT_STREQ(out, "");
    char big[256];
    EXPECT_FALSE(framework::formatUserDouble(1e300, big, sizeof big));
    EXPECT_STREQ(big, "");
    EXPECT_FALSE(framework::formatUserDouble(1.0, nullptr, 8));

    EXPECT_EQ(framework::parseUserDouble(nullptr), 0.0);
    EXPECT_EQ(framework::parseUserDouble("abc"), 0.0);
}

}  // namespace
