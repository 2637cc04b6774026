// The render sequence fxrun sends, the depth it renders at, and how module
// errors and bad --set values end a run: through a small in-process effect.
#include "render_frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fake_effect.h"
#include "fxrun_error.h"
#include "host.h"

namespace fxrun {
namespace {

using fxrun_test::fakeEffect;
using fxrun_test::fakeLog;

// Every run through renderFrame in these tests begins with these three commands and ends with the
// two in kSetDown.
const std::vector<PF_Cmd> kSetUp = {PF_Cmd_GLOBAL_SETUP, PF_Cmd_PARAMS_SETUP, PF_Cmd_SEQUENCE_SETUP};
const std::vector<PF_Cmd> kSetDown = {PF_Cmd_SEQUENCE_SETDOWN, PF_Cmd_GLOBAL_SETDOWN};

// An empty middle gives a run that was set up and closed without a render, as expected for a
// refused --set.
std::vector<PF_Cmd> sequence(const std::vector<PF_Cmd>& middle) {
    std::vector<PF_Cmd> all = kSetUp;
    all.insert(all.end(), middle.begin(), middle.end());
    all.insert(all.end(), kSetDown.begin(), kSetDown.end());
    return all;
}

// Makes a small frame with varied samples. The first two are set to 0 and the maximum so that both
// ends of the range are tested.
PngImage frame(int bits) {
    PngImage img;
    img.width = 7;
    img.height = 5;
    img.bits = bits;
    img.rgba.resize(7 * 5 * 4);
    for (size_t i = 0; i < img.rgba.size(); ++i)
        img.rgba[i] = uint16_t((i * 2654435761u >> 7) % (img.maxValue() + 1));
    img.rgba[0] = 0;
    img.rgba[1] = uint16_t(img.maxValue());
    return img;
}

// Depth 0 means that the render follows the depth of the input file.
CliArgs renderArgs(int depth = 0, bool smart = false) {
    CliArgs a;
    a.module = "fake.aex";
    a.input = "in.png";
    a.output = "out.png";
    a.depth = depth;
    a.smart = smart;
    return a;
}

class RenderFrameTest : public ::testing::Test {
  protected:
    // The effect's log is global, so commands from an earlier test would otherwise be counted
    // here.
    void SetUp() override { fxrun_test::resetFakeEffect(); }
    // After a run, whether it succeeded or threw, no handle may be live, each acquired suite must
    // be released and no parameter may remain checked out.
    void expectHostClean() {
        EXPECT_EQ(host.handles().stats().live, 0);
        EXPECT_TRUE(host.suites().balanced());
        EXPECT_EQ(host.checkouts().stats().outstandingParams(), 0);
    }
    // The session is built on the host, so the host is declared first: members are constructed in
    // this order and destroyed in reverse.
    testhost::Host host;
    testhost::Session session{host, fakeEffect};
};

TEST_F(RenderFrameTest, DepthPicksTheRoadAndTheFileWidth) {
    struct Case {
        int inBits, depth;
        bool smart;
        PF_Cmd road;
        int outBits;
        int maxError;  // against the input at the output's width
    };
    // The effect only copies, so differences come from depth conversion alone. The 16-bit host
    // range has 32769 values and cannot hold each file value, hence an error of 1. Depth 32 takes
    // the smart road without the smart flag and writes 16 bits.
    const Case cases[] = {
        {8, 0, false, PF_Cmd_RENDER, 8, 0},          {16, 0, false, PF_Cmd_RENDER, 16, 1},
        {8, 16, false, PF_Cmd_RENDER, 16, 1},        {16, 8, false, PF_Cmd_RENDER, 8, 0},
        {8, 8, true, PF_Cmd_SMART_RENDER, 8, 0},     {8, 32, false, PF_Cmd_SMART_RENDER, 16, 0},
        {16, 32, false, PF_Cmd_SMART_RENDER, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.inBits << "-bit file at depth " << c.depth << (c.smart ? " smart" : ""));
        // Each case gets an empty log and its own host and session, so nothing carries over from
        // the case before.
        fxrun_test::resetFakeEffect();
        testhost::Host h;
        testhost::Session s(h, fakeEffect);
        const PngImage in = frame(c.inBits);
        const RenderOutcome r = renderFrame(s, renderArgs(c.depth, c.smart), in);

        // The smart road is two commands, with pre-render first.
        const std::vector<PF_Cmd> road =
            c.road == PF_Cmd_RENDER ? std::vector<PF_Cmd>{PF_Cmd_RENDER}
                                    : std::vector<PF_Cmd>{PF_Cmd_SMART_PRE_RENDER, PF_Cmd_SMART_RENDER};
        EXPECT_EQ(fakeLog().commands, sequence(road));
        ASSERT_EQ(r.image.bits, c.outBits);
        ASSERT_EQ(r.image.width, in.width);
        ASSERT_EQ(r.image.height, in.height);
        int worst = 0;
        for (size_t i = 0; i < in.rgba.size(); ++i) {
            // The input scaled to the output's width, rounded.
            const double scaled = double(in.rgba[i]) * r.image.maxValue() / in.maxValue();
            // Rounds the difference to a whole step. Going from 16 to 8 bits can differ by at most
            // 128 / 257 = 0.498, which counts as 0.
            worst = std::max(worst, int(std::abs(r.image.rgba[i] - scaled) + 0.5));
        }
        EXPECT_LE(worst, c.maxError);
        EXPECT_EQ(r.renderMs.size(), 1u);
    }
}

TEST_F(RenderFrameTest, SetValuesReachTheModuleAndRepeatRendersEachTime) {
    CliArgs a = renderArgs();
    a.sets = {{"gain", "150"}, {"mode", "keep"}};
    a.repeat = 3;
    const RenderOutcome r = renderFrame(session, a, frame(8));
    // Repeating adds render commands only: setup and setdown are still sent once.
    EXPECT_EQ(fakeLog().commands, sequence({PF_Cmd_RENDER, PF_Cmd_RENDER, PF_Cmd_RENDER}));
    EXPECT_EQ(fakeLog().gainAtRender, (std::vector<A_long>{150, 150, 150}));
    EXPECT_EQ(r.renderMs.size(), 3u);
    // Parameter 3 is the popup, and "keep" is its second item.
    EXPECT_EQ(session.params().current(3).u.pd.value, 2);
    expectHostClean();
}

TEST_F(RenderFrameTest, AHostErrorCarriesCodeAndMessageAndSetsDown) {
    // Both passes use the fixture's session, so a failed run must leave it fit for another full
    // setup.
    for (bool smart : {false, true}) {
        SCOPED_TRACE(smart ? "smart" : "plain");
        fxrun_test::resetFakeEffect();
        CliArgs a = renderArgs(0, smart);
        a.sets = {{"fail", "on"}};
        try {
            renderFrame(session, a, frame(8));
            ADD_FAILURE() << "no error";
        } catch (const CommandError& e) {
            EXPECT_EQ(e.command(), smart ? "SMART_RENDER" : "RENDER");
            EXPECT_EQ(e.code(), PF_Err_INTERNAL_STRUCT_DAMAGED);
            // The carriage return is still there: the error carries the module's raw message, and
            // turning it into newlines is left to whoever prints it.
            EXPECT_EQ(e.returnMessage(), "render\rrefused");
        }
        const std::vector<PF_Cmd>& cmds = fakeLog().commands;
        // Guards the end() - 2 below, which needs at least two logged commands.
        ASSERT_GE(cmds.size(), 2u);
        EXPECT_EQ(std::vector<PF_Cmd>(cmds.end() - 2, cmds.end()), kSetDown);
        expectHostClean();
    }
}

TEST_F(RenderFrameTest, BadSetValuesAreUsageErrorsBeforeAnyRender) {
    // In turn: an unknown name, a value above and one below the range, text for a number, an
    // unknown popup item and an unknown checkbox word.
    const std::pair<std::string, std::string> bad[] = {
        {"volume", "1"},  {"gain", "201"},   {"gain", "-1"},
        {"gain", "loud"}, {"mode", "bogus"}, {"fail", "maybe"},
    };
    for (const auto& set : bad) {
        SCOPED_TRACE(set.first + "=" + set.second);
        fxrun_test::resetFakeEffect();
        CliArgs a = renderArgs();
        a.sets = {set};
        try {
            renderFrame(session, a, frame(8));
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(set.first), std::string::npos) << e.what();
        }
        // Names and ranges are known only after the module has declared its parameters, so setup
        // runs before the refusal, and setdown must still follow it.
        EXPECT_EQ(fakeLog().commands, sequence({}));
        expectHostClean();
    }
}

TEST_F(RenderFrameTest, RefusedSetValuesAreQuotedAsTyped) {
    // Numbers the slider cannot hold, and ones outside its range: the
    // message shows what was typed, never a number made of it.
    for (const char* typed : {"nan", "NaN", "inf", "-Infinity", "1e300", "-1e300", "99999999999",
                              "4294967396", "201", "200.6", "-0.6"}) {
        SCOPED_TRACE(typed);
        fxrun_test::resetFakeEffect();
        CliArgs a = renderArgs();
        a.sets = {{"gain", typed}};
        try {
            renderFrame(session, a, frame(8));
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string("\"") + typed + "\""), std::string::npos) << message;
            for (const char* made : {"2147483648", "2147483647", "9223372036854775808", "100"}) {
                EXPECT_EQ(message.find(made), std::string::npos) << message;
            }
        }
        EXPECT_EQ(fakeLog().commands, sequence({}));
    }
}

}  // namespace
}  // namespace fxrun
