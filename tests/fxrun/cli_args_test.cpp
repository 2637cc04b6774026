// fxrun's command line: every mode parses, every bad argument is a
// UsageError whose one-line message names the problem.
#include "cli_args.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fxrun_error.h"

namespace fxrun {
namespace {

// Options may follow the module path in one call. Repeated --set options pile up in order, so a
// later one does not replace an earlier one. The split is at the first equals sign: "label=a=b"
// gives the name "label" and the value "a=b", and a name may hold a space.
TEST(CliArgs, ParsesARenderWithEveryOption) {
    const CliArgs a = parseCliArgs({"m.aex", "-i", "in.png", "-o", "out.png", "--depth", "16", "--smart",
                                    "--threads", "3", "--set", "softness=40", "--set", "key color=1,2,3",
                                    "--set", "label=a=b", "--repeat", "5"});
    EXPECT_EQ(a.module, "m.aex");
    EXPECT_EQ(a.mode, Mode::Render);
    EXPECT_EQ(a.input, "in.png");
    EXPECT_EQ(a.output, "out.png");
    EXPECT_EQ(a.depth, 16);
    EXPECT_TRUE(a.smart);
    EXPECT_EQ(a.threads, 3);
    EXPECT_EQ(a.repeat, 5);
    ASSERT_EQ(a.sets.size(), 3u);
    EXPECT_EQ(a.sets[0], (std::pair<std::string, std::string>{"softness", "40"}));
    EXPECT_EQ(a.sets[1], (std::pair<std::string, std::string>{"key color", "1,2,3"}));
    EXPECT_EQ(a.sets[2], (std::pair<std::string, std::string>{"label", "a=b"}));
}

// The module path is found by elimination, so it may stand before, between or after the options.
// Depth 0 is the value when --depth is absent.
TEST(CliArgs, DefaultsAndTheOtherModes) {
    const CliArgs r = parseCliArgs({"-i", "a.png", "m.aex", "-o", "b.png"});
    EXPECT_EQ(r.depth, 0);
    EXPECT_FALSE(usesSmartRender(r));
    EXPECT_EQ(r.repeat, 1);
    EXPECT_EQ(parseCliArgs({"m.aex", "--info"}).mode, Mode::Info);
    EXPECT_EQ(parseCliArgs({"--about", "m.aex"}).mode, Mode::About);
    // Help parses without a module, while an empty argument list is refused with "no module".
    EXPECT_TRUE(parseCliArgs({"--help"}).help);
    // A float render goes through smart render only.
    EXPECT_TRUE(usesSmartRender(parseCliArgs({"m.aex", "-i", "a", "-o", "b", "--depth", "32"})));
}

// Each row pairs an argument list with a piece of text its message must contain, so wording can
// change as long as that piece stays.
TEST(CliArgs, BadArgumentsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* names;
    };
    // "2x" begins with a valid number, so the whole value has to be checked, not just its leading
    // digits.
    const Case cases[] = {
        {{}, "no module"},
        {{"--info"}, "no module"},
        {{"m.aex"}, "no input"},
        {{"m.aex", "-i", "a.png"}, "no output"},
        {{"m.aex", "-i"}, "-i: missing value"},
        {{"m.aex", "-i", "a", "-o", "b", "--depth", "24"}, "--depth"},
        {{"m.aex", "-i", "a", "-o", "b", "--threads", "0"}, "--threads"},
        {{"m.aex", "-i", "a", "-o", "b", "--threads", "2x"}, "--threads"},
        {{"m.aex", "-i", "a", "-o", "b", "--repeat", "-1"}, "--repeat"},
        {{"m.aex", "-i", "a", "-o", "b", "--set", "softness"}, "NAME=VALUE"},
        {{"m.aex", "-i", "a", "-o", "b", "--set", "=5"}, "NAME=VALUE"},
        {{"m.aex", "-i", "a", "-o", "b", "--bogus"}, "--bogus"},
        {{"m.aex", "extra.aex", "--info"}, "extra.aex"},
        {{"m.aex", "--info", "--about"}, "exclude"},
        {{"m.aex", "--info", "-i", "a.png"}, "exclude"},
        {{"m.aex", "--about", "--depth", "8"}, "--about"},
    };
    for (const Case& c : cases) {
        try {
            parseCliArgs(c.args);
            // Reached only when parsing returned normally. An exception of another type passes the
            // catch below and fails the test too.
            ADD_FAILURE() << "accepted, expected: " << c.names;
        } catch (const UsageError& e) {
            const std::string msg = e.what();
            EXPECT_NE(msg.find(c.names), std::string::npos) << msg;
            EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
        }
    }
}

}  // namespace
}  // namespace fxrun
