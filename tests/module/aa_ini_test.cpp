// The defaults INI through the loaded module: what PARAMS_SETUP registers from
// stored, malformed, out-of-range and hostile files, that such values still
// render, and a freshly loaded module answering several commands at once.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "aa_module_fixture.h"
#include "anti_alias.h"
#include "tests/common/start_gate.h"

namespace {

using aatest::LoadedEffect;
using aatest::ModuleFolder;
using testhost::World;

// The order is part of the contract: systemReading pairs these names by index with its list of
// fields, so index 3, ColorkeyEnable, lands in colorkeyEnable. ColorkeyGroup is left out because
// it lives in the [ui] section.
const char* const kDefaultsKeys[] = {"ColorThreshold", "Softness",          "Bias",
                                     "ColorkeyEnable", "KeycolorR",         "KeycolorG",
                                     "KeycolorB",      "ColorkeyThreshold", "ColorkeyInvert"};

// The value is pasted in unchanged, so an empty string gives lines such as "Softness=". Because
// ColorkeyGroup gets it too, the value also decides which parameter layout is registered.
std::string iniWithEveryKey(const std::string& value) {
    std::string text = "[defaults]\r\n";
    for (const char* key : kDefaultsKeys)
        text += std::string(key) + "=" + value + "\r\n";
    return text + "[ui]\r\nColorkeyGroup=" + value + "\r\n";
}

// The ten values as registered (colour bytes widened), colorkeyGroup from the
// layout. A checkbox's value must equal its default byte.
AntiAliasSettings registeredDefaults(testhost::Session& s) {
    // The layout is recognised by its count alone, and a count other than 9 is read as ungrouped.
    // A parameter added to the module would need this number and the offsets below changed.
    const int count = s.params().registeredCount();
    const bool grouped = count == 9;
    // The sliders hold indices 1 to 3 in both layouts. Ungrouped, the four key parameters take 4
    // to 7; grouped, they move up by one to 5 to 8, and index 9 follows them.
    const int k = grouped ? 5 : 4;  // "color key enable"
    auto def = [&](int i) { return s.params().registered(i).def; };
    const PF_Pixel key = def(k + 1).u.cd.dephault;
    for (int box : {k, k + 3})
        EXPECT_EQ(def(box).u.bd.value, def(box).u.bd.dephault) << "index " << box;
    // Filled by position, so the order must stay that of the fields in AntiAliasSettings.
    return {def(1).u.sd.dephault,
            def(2).u.sd.dephault,
            def(3).u.sd.dephault,
            def(k).u.bd.dephault,
            key.red,
            key.green,
            key.blue,
            def(k + 2).u.sd.dephault,
            def(k + 3).u.bd.dephault,
            grouped ? 1 : 0};
}

// A jagged test frame: a hard-edged disc on a dark background.
World discFrame(int depth, int size = 48) {
    // With size 48 the centre is (24, 24) and the radius 16: pixel (40, 24) gives 256 and belongs
    // to the disc, while (41, 24) gives 289 and stays background. The integer test leaves no
    // blended pixels, so the edge is a plain staircase.
    World w(size, size, depth);
    w.fill(1.0f, 0.1f, 0.1f, 0.2f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int dx = x - size / 2, dy = y - size / 2;
            if (dx * dx + dy * dy > (size / 3) * (size / 3)) continue;
            // Alpha comes first, so the disc's colour is red 250, green 240, blue 10. The key
            // colour in OutOfRangeDefaultsRenderAsTheirNearestValidValues relies on these numbers.
            if (depth == 8) w.pixel8(x, y) = {255, 250, 240, 10};
            if (depth == 16) w.pixel16(x, y) = {32768, 32000, 30000, 1000};
            if (depth == 32) w.pixelF(x, y) = {1.0f, 0.98f, 0.94f, 0.04f};
        }
    }
    return w;
}

TEST(ModuleIni, ParamsSetupReadsTheStoredValuesAndWritesNothing) {
    ModuleFolder copy;
    copy.writeIni(
        "[defaults]\r\nColorThreshold=33\r\nSoftness=44\r\nBias=55\r\nColorkeyEnable=1\r\nKeycolorR=10\r\n"
        "KeycolorG=20\r\nKeycolorB=30\r\nColorkeyThreshold=66\r\nColorkeyInvert=1\r\n[ui]\r\nColorkeyGroup="
        "1\r\n");
    // Taken before a module is loaded, so the comparison at the end covers loading, set-up and
    // teardown of both runs.
    const aatest::IniContents before = copy.ini();
    for (int start = 0; start < 2; ++start) {  // the module restarted in between
        LoadedEffect fx(copy);
        ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
        // The numeric values all differ from one another, so two keys swapped on the way to the
        // parameters would show.
        EXPECT_EQ(registeredDefaults(fx.session()), (AntiAliasSettings{33, 44, 55, 1, 10, 20, 30, 66, 1, 1}));
        EXPECT_EQ(fx.session().tearDown(), PF_Err_NONE);
    }
    EXPECT_EQ(copy.ini(), before);
}

// What the system's integer reader gives for each key of a file, over the
// built-in values; the group choice as the layout shows it.
AntiAliasSettings systemReading(const std::string& path) {
    // This is the yardstick for the registered values. Each field starts at its built-in value and
    // is passed as the reader's default, so a key that is absent from the file keeps the built-in
    // value.
    AntiAliasSettings s = AntiAliasSettings::builtIn();
    int32_t* fields[] = {&s.colorThreshold, &s.softness,          &s.bias,
                         &s.colorkeyEnable, &s.keycolorR,         &s.keycolorG,
                         &s.keycolorB,      &s.colorkeyThreshold, &s.colorkeyInvert};
    // The reader returns an unsigned number; the cast to int32_t turns a stored -40 back into -40.
    for (int i = 0; i < 9; ++i) {
        *fields[i] = static_cast<int32_t>(
            GetPrivateProfileIntA("defaults", kDefaultsKeys[i], *fields[i], path.c_str()));
    }
    // The low byte is kept and the value is not clamped: 65536 becomes 0 and -1 becomes 255.
    s.keycolorR &= 0xFF;  // a colour holds bytes
    s.keycolorG &= 0xFF;
    s.keycolorB &= 0xFF;
    s.colorkeyEnable = s.colorkeyEnable != 0 ? 1 : 0;  // a checkbox is on or off
    s.colorkeyInvert = s.colorkeyInvert != 0 ? 1 : 0;
    // A missing ColorkeyGroup counts as 1, so the grouped layout is the default and only a value
    // read as 0 turns it off.
    s.colorkeyGroup = GetPrivateProfileIntA("ui", "ColorkeyGroup", 1, path.c_str()) != 0 ? 1 : 0;
    return s;
}

// The expectation is computed by the system's own reader from the same file, so the rows need no
// hand-written results for odd input.
TEST(ModuleIni, MalformedFilesRegisterWhatTheSystemReads) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"binary noise", std::string(4096, '\x7f') + "\r\n\x01\x02=\x03\r\n[defaults]\r\n\x7f=1\r\n"},
        {"no sections", "ColorThreshold=50\r\nColorkeyGroup=0\r\n"},
        {"unclosed section", "[defaults\r\nColorThreshold=50\r\n"},
        {"spaces and case", "[ DEFAULTS ]\r\n  colorthreshold = 50 \r\n[UI]\r\ncolorkeygroup = 0\r\n"},
        {"trailing text", "[defaults]\r\nSoftness=12abc\r\nBias=abc\r\nKeycolorR=0x20\r\n"},
        {"empty values", "[defaults]\r\nSoftness=\r\n[ui]\r\nColorkeyGroup=\r\n"},
        {"duplicates", "[defaults]\r\nSoftness=5\r\nSoftness=6\r\n[defaults]\r\nBias=7\r\n"},
        {"long line", "[defaults]\r\nKeycolorG=" + std::string(5000, '7') + "\r\nSoftness=9\r\n"},
        {"no line end", "[defaults]\r\nSoftness=3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own folder, and its file is written before the module is loaded, so no
        // row sees another's values.
        ModuleFolder copy;
        copy.writeIni(c.text);
        LoadedEffect fx(copy);
        ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
        EXPECT_EQ(registeredDefaults(fx.session()), systemReading(copy.iniPath()));
    }

    // Where the reading is plain, it is the number in the file.
    ModuleFolder copy;
    // This fixed expectation backs up the loop above, which compares two readings and would not
    // notice if both missed the file.
    copy.writeIni("[ DEFAULTS ]\r\n  colorthreshold = 50 \r\n[UI]\r\ncolorkeygroup = 0\r\n");
    LoadedEffect fx(copy);
    ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
    // Only the 50 and the final 0 come from the file. Softness 70, the white key colour and the
    // remaining zeros are the built-in values.
    EXPECT_EQ(registeredDefaults(fx.session()), (AntiAliasSettings{50, 70, 0, 0, 255, 255, 255, 0, 0, 0}));
}

// RENDER at 8 and 16 bits and a smart render in float, each answering 0 with
// the host's worlds intact.
void expectRendersAtEveryDepth(testhost::Session& s) {
    // RENDER is used for the integer depths only; float frames go through the smart render below.
    for (int depth : {8, 16}) {
        World in = discFrame(depth);
        World out(in.width(), in.height(), depth);
        EXPECT_EQ(s.render(in, out), PF_Err_NONE) << depth;
        // The guards are checked apart from the error code, since a render can answer 0 and still
        // have written outside its frame.
        EXPECT_TRUE(out.guardsIntact()) << depth;
    }
    World in = discFrame(32);
    World out(in.width(), in.height(), 32);
    EXPECT_EQ(s.smartRender(in, out).error(), PF_Err_NONE);
    EXPECT_TRUE(out.guardsIntact());
}

// One value goes into all ten keys at once, so extreme thresholds, softness, bias and key colour
// meet in the same render. A value that reads as 0 also switches to the ungrouped layout.
TEST(ModuleIni, HostileValuesInEveryKeyStillRegisterAndRender) {
    for (const char* value : {"99999999999", "-99999999999", "2147483647", "-2147483648", "-1", "65536",
                              "abc", "", "0x7fffffff", "1e9", "  -300  "}) {
        SCOPED_TRACE(std::string("value '") + value + "'");
        ModuleFolder copy;
        copy.writeIni(iniWithEveryKey(value));
        LoadedEffect fx(copy);
        testhost::Session& s = fx.session();
        ASSERT_EQ(s.setUp(), PF_Err_NONE);
        EXPECT_EQ(registeredDefaults(s), systemReading(copy.iniPath()));
        // No parameter is set between set-up and these renders, so they run on what set-up left in
        // place.
        expectRendersAtEveryDepth(s);
        EXPECT_EQ(s.updateParamsUi(), PF_Err_NONE);
        EXPECT_EQ(s.tearDown(), PF_Err_NONE);
    }
}

TEST(ModuleIni, OutOfRangeDefaultsRenderAsTheirNearestValidValues) {
    // Each INI value beyond what the engine takes renders as the nearest value
    // it takes: softness 0..100, bias -100..100, and at the integer depths
    // thresholds within +-2^23 (beyond it the 16-bit scaling would overflow).
    // Thresholds between the sliders' ends and those limits are used as they
    // are. Every row's value renders otherwise when it is not bounded.
    constexpr int kLimit = 1 << 23;
    // nearest is the bound the render is expected to use, with kLimit being 8388608. A softness of
    // 500 must draw like 100, and one of -40 like 0.
    const struct {
        const char* key;
        const char* value;
        const char* param;
        int nearest;
    } cases[] = {
        {"Softness", "500", "softness", 100},
        {"Softness", "-40", "softness", 0},
        {"Bias", "500", "bias", 100},
        {"Bias", "-500", "bias", -100},
        {"ColorThreshold", "2000000000", "color threshold", kLimit},
        {"ColorThreshold", "-2000000000", "color threshold", -kLimit},
        {"ColorkeyThreshold", "2000000000", "key color threshold", kLimit},
        {"ColorkeyThreshold", "-2000000000", "key color threshold", -kLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // The key is on for the key threshold rows, near the disc's colour.
        std::map<std::string, std::string> keys = {{"Softness", "100"},  {"Bias", "30"},
                                                   {"KeycolorR", "250"}, {"KeycolorG", "240"},
                                                   {"KeycolorB", "10"},  {"ColorkeyThreshold", "5"}};
        // The colour key stays off for the other rows, so that their frames depend on the row's
        // own parameter and not on the key.
        keys["ColorkeyEnable"] = std::string(c.key) == "ColorkeyThreshold" ? "1" : "0";
        // Assigned last, so the row's value replaces the base one: Softness goes from 100 to 500.
        // ColorThreshold has no base value and is added. The map holds each key once, so the file
        // has no duplicates.
        keys[c.key] = c.value;
        std::string text = "[defaults]\r\n";
        for (const auto& [key, value] : keys)
            text += key + "=" + value + "\r\n";
        ModuleFolder copy;
        copy.writeIni(text);
        LoadedEffect fx(copy);
        testhost::Session& s = fx.session();
        ASSERT_EQ(s.setUp(), PF_Err_NONE);
        // Registration keeps the stored number as it is: 500 is still 500 here. The bounding is
        // expected at render time, which the comparison below checks.
        EXPECT_EQ(s.params().registered(s.params().indexOf(c.param)).def.u.sd.dephault, std::stoi(c.value));
        for (int depth : {8, 16}) {
            World in = discFrame(depth);
            World outOfRange(in.width(), in.height(), depth), nearest(in.width(), in.height(), depth);
            // Both frames come from the same session and input and differ in this one parameter,
            // so a difference in pixels can only come from how its value is bounded.
            s.setParam(c.param, std::stoi(c.value));
            ASSERT_EQ(s.render(in, outOfRange), PF_Err_NONE) << depth;
            s.setParam(c.param, c.nearest);
            ASSERT_EQ(s.render(in, nearest), PF_Err_NONE) << depth;
            EXPECT_TRUE(outOfRange.samePixels(nearest)) << depth;
        }
    }
}

// add_param of the concurrent setups: each thread collects its own list.
thread_local std::vector<PF_ParamDef>* collected = nullptr;
// Only -1, the index that means append, is accepted. The callback has no argument for a list of
// the test's own, so it finds the list through the thread's pointer and refuses when none is set.
// The definition is copied, but pointers inside it still lead into the module that made it.
PF_Err collectParam(PF_ProgPtr, A_long index, PF_ParamDef* def) {
    if (index != -1 || !collected) return PF_Err_INVALID_INDEX;
    collected->push_back(*def);
    return PF_Err_NONE;
}

// Fields are compared one by one because the two definitions come from different loaded copies of
// the module. A checkbox's nameptr is left out: it may point into a module that is already
// unloaded, so it must be neither compared nor read.
bool sameDefinition(const PF_ParamDef& a, const PF_ParamDef& b) {
    if (a.uu.id != b.uu.id || a.param_type != b.param_type || a.flags != b.flags ||
        a.ui_flags != b.ui_flags || std::strcmp(a.name, b.name) != 0) {
        return false;
    }
    // u is a union, so only the member that matches param_type may be read. Types without a case
    // of their own are judged by the common fields above.
    switch (a.param_type) {
        case PF_Param_SLIDER:
            return a.u.sd.value == b.u.sd.value && a.u.sd.dephault == b.u.sd.dephault &&
                   a.u.sd.valid_min == b.u.sd.valid_min && a.u.sd.valid_max == b.u.sd.valid_max;
        case PF_Param_CHECKBOX:
            return a.u.bd.value == b.u.bd.value && a.u.bd.dephault == b.u.bd.dephault;
        case PF_Param_COLOR:
            return std::memcmp(&a.u.cd, &b.u.cd, sizeof a.u.cd) == 0;
        default:
            return true;
    }
}

// First records what one module does alone, then lets four set-ups and four renders loose on a
// second copy that has received no command, not even GLOBAL_SETUP. Whatever the module prepares on
// first use is thus prepared under contention, and each thread must still match the lone run.
TEST(ModuleIni, AFreshModuleAnswersSeveralCommandsAtOnce) {
    const std::string ini =
        "[defaults]\r\nColorThreshold=20\r\nSoftness=90\r\nBias=10\r\n[ui]\r\nColorkeyGroup=1\r\n";

    // The registration and the frame of a module that ran alone.
    std::vector<PF_ParamDef> reference;
    World in = discFrame(8, 64);
    World expected(in.width(), in.height(), 8);
    {
        ModuleFolder copy;
        copy.writeIni(ini);
        LoadedEffect fx(copy);
        ASSERT_EQ(fx.session().setUp(), PF_Err_NONE);
        // Registered parameters count from 1; index 0 is the input layer.
        for (int i = 1; i <= fx.session().params().registeredCount(); ++i) {
            reference.push_back(fx.session().params().registered(i).def);
        }
        ASSERT_EQ(fx.session().render(in, expected), PF_Err_NONE);
        // If the effect left the frame unchanged, a module that merely copied its input would pass
        // the comparisons at the end.
        ASSERT_FALSE(expected.samePixels(in));
    }

    // A freshly loaded module: nothing has run in it when the threads start.
    ModuleFolder copy;
    copy.writeIni(ini);
    LoadedEffect fx(copy);
    testhost::Host& host = fx.host();
    // def is a copy, so replacing nameptr leaves reference as it was. Filling the host's list from
    // the recording gives the render threads their parameters without running PARAMS_SETUP in the
    // new module.
    for (PF_ParamDef def : reference) {
        if (def.param_type == PF_Param_CHECKBOX) def.u.bd.nameptr = "";  // the first module is gone
        ASSERT_EQ(host.params().add(-1, def), PF_Err_NONE);
    }
    host.params().setInputLayer(in.get());
    PF_ParamDef** params = host.params().array();
    const PF_EntryPointFunc entry = fx.module().entry();

    constexpr int kSetups = 4, kRenders = 4;
    // Sized before the threads start. Each thread writes only its own element and no vector grows
    // meanwhile, so the results need no lock.
    std::vector<std::vector<PF_ParamDef>> setups(kSetups);
    std::vector<A_long> setupCounts(kSetups);
    std::vector<World> outputs;
    for (int i = 0; i < kRenders; ++i)
        outputs.emplace_back(in.width(), in.height(), 8);
    // Starts at -1 so that a slot no thread has filled cannot pass for PF_Err_NONE.
    std::vector<PF_Err> errors(kSetups + kRenders, -1);
    testcommon::StartGate start(kSetups + kRenders);
    std::vector<std::thread> threads;
    for (int t = 0; t < kSetups + kRenders; ++t) {
        threads.emplace_back([&, t] {
            // The structures are built before the gate, which leaves little but the entry call
            // itself after it and makes the calls overlap more.
            PF_InData inData = host.makeInData();
            PF_OutData outData{};
            start.arriveAndWait();
            if (t < kSetups) {
                // Must be set on this thread before the call, or collectParam refuses the first
                // parameter.
                collected = &setups[t];
                inData.inter.add_param = &collectParam;
                errors[t] = entry(PF_Cmd_PARAMS_SETUP, &inData, &outData, nullptr, nullptr, nullptr);
                setupCounts[t] = outData.num_params;
            } else {
                // Threads 0 to 3 are set-ups and 4 to 7 renders, so thread 6 draws into
                // outputs[2].
                World& out = outputs[t - kSetups];
                // The count includes the input layer: nine recorded parameters give 10, the number
                // the set-up threads must report as well.
                inData.num_params = static_cast<A_long>(reference.size()) + 1;
                inData.width = out.width();
                inData.height = out.height();
                inData.extent_hint = {0, 0, out.width(), out.height()};
                errors[t] = entry(PF_Cmd_RENDER, &inData, &outData, params, out.get(), nullptr);
            }
        });
    }
    // All threads must be joined before the results are read, and before the locals they captured
    // by reference go out of scope.
    for (auto& t : threads)
        t.join();

    for (int t = 0; t < kSetups; ++t) {
        SCOPED_TRACE("setup thread " + std::to_string(t));
        EXPECT_EQ(errors[t], PF_Err_NONE);
        EXPECT_EQ(setupCounts[t], 10);
        // An assertion and not an expectation, because the loop below indexes both lists up to the
        // reference's size.
        ASSERT_EQ(setups[t].size(), reference.size());
        for (std::size_t i = 0; i < reference.size(); ++i) {
            EXPECT_TRUE(sameDefinition(setups[t][i], reference[i])) << "index " << i + 1;
        }
    }
    for (int r = 0; r < kRenders; ++r) {
        EXPECT_EQ(errors[kSetups + r], PF_Err_NONE) << "render thread " << r;
        EXPECT_TRUE(outputs[r].samePixels(expected)) << "render thread " << r;
    }
}

}  // namespace
