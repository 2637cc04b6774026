// Fuzz target of fxrun's command line and its --set values. The input is a
// list of arguments split at zero bytes; its first byte picks whether they
// are the whole command line or, after a fixed render command, each the
// text of one --set. Parameters of every type the setter knows take the
// values. The rules: parsing gives a consistent command or a UsageError; a
// --set either leaves its parameter at a valid value or fails with a
// UsageError quoting the value as typed (the name, for an unknown name or
// a parameter that takes no value). A broken rule aborts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cli_args.h"
#include "fuzz_check.h"
#include "fxrun_error.h"
#include "param_store.h"
#include "render_frame.h"

namespace {

PF_ParamDef named(PF_ParamType type, const char* name) {
    PF_ParamDef d{};
    d.param_type = type;
    std::strncpy(d.name, name, sizeof d.name - 1);
    return d;
}

// One parameter of each kind, with ranges that are not the type's limits.
void registerParams(testhost::ParamStore& store) {
    PF_ParamDef d = named(PF_Param_SLIDER, "slider");
    d.u.sd.valid_min = d.u.sd.slider_min = -5;
    d.u.sd.valid_max = d.u.sd.slider_max = 255;
    store.add(-1, d);
    d = named(PF_Param_FIX_SLIDER, "fixed");
    store.add(-1, d);
    d = named(PF_Param_ANGLE, "angle");
    store.add(-1, d);
    d = named(PF_Param_FLOAT_SLIDER, "float");
    d.u.fs_d.valid_min = d.u.fs_d.slider_min = -1.5f;
    d.u.fs_d.valid_max = d.u.fs_d.slider_max = 100.0f;
    store.add(-1, d);
    d = named(PF_Param_CHECKBOX, "check");
    d.u.bd.nameptr = "on";
    store.add(-1, d);
    d = named(PF_Param_COLOR, "colour");
    store.add(-1, d);
    d = named(PF_Param_POPUP, "popup");
    d.u.pd.namesptr = "soft|hard||3";
    d.u.pd.num_choices = 4;
    d.u.pd.value = 1;
    store.add(-1, d);
    store.add(-1, named(PF_Param_GROUP_START, "group"));
}

std::vector<std::string> splitAtZeros(const uint8_t* data, size_t size) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            parts.emplace_back();
        } else {
            parts.back() += static_cast<char>(data[i]);
        }
    }
    return parts;
}

void checkParsed(const fxrun::CliArgs& a, const std::vector<std::string>& args) {
    if (a.help) return;
    FUZZ_CHECK(!a.module.empty());
    FUZZ_CHECK(a.mode != fxrun::Mode::Render || (!a.input.empty() && !a.output.empty()));
    FUZZ_CHECK(a.depth == 0 || a.depth == 8 || a.depth == 16 || a.depth == 32);
    FUZZ_CHECK(a.threads >= 0 && a.threads <= 256 && a.repeat >= 1 && a.repeat <= 100000);
    for (const auto& [name, value] : a.sets) {
        FUZZ_CHECK(!name.empty());
        bool given = false;
        for (const std::string& arg : args)
            given = given || arg == name + "=" + value;
        FUZZ_CHECK(given);
    }
}

// Whether a parameter takes a value from the command line at all (a group
// or an unknown name does not).
bool takesValues(const testhost::ParamStore& store, int index) {
    return index > 0 && store.registered(index).def.param_type != PF_Param_GROUP_START;
}

bool quotes(const std::string& message, const std::string& text) {
    return message.find("\"" + text + "\"") != std::string::npos;
}

// The value a parameter now holds lies where a --set may put it.
void checkValue(const PF_ParamDef& d) {
    const PF_ParamDefUnion& u = d.u;
    switch (d.param_type) {
        case PF_Param_SLIDER:
            FUZZ_CHECK(u.sd.value >= u.sd.valid_min && u.sd.value <= u.sd.valid_max);
            break;
        case PF_Param_FLOAT_SLIDER:
            FUZZ_CHECK(u.fs_d.value >= u.fs_d.valid_min && u.fs_d.value <= u.fs_d.valid_max);
            break;
        case PF_Param_CHECKBOX:
            FUZZ_CHECK(u.bd.value == 0 || u.bd.value == 1);
            break;
        case PF_Param_POPUP:
            FUZZ_CHECK(u.pd.value >= 1 && u.pd.value <= u.pd.num_choices);
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<std::string> args = splitAtZeros(data + 1, size - 1);
    if (data[0] & 1) {
        std::vector<std::string> command = {"m.aex", "-i", "in.png", "-o", "out.png"};
        for (const std::string& set : args) {
            command.push_back("--set");
            command.push_back(set);
        }
        args = command;
    }

    fxrun::CliArgs parsed;
    try {
        parsed = fxrun::parseCliArgs(args);
    } catch (const fxrun::UsageError&) {
        return 0;
    }
    checkParsed(parsed, args);

    testhost::ParamStore store;
    registerParams(store);
    // One --set at a time, in order, as fxrun applies them.
    for (const auto& set : parsed.sets) {
        fxrun::CliArgs one;
        one.sets = {set};
        const int index = store.indexOf(set.first);
        try {
            fxrun::applySets(store, one);
        } catch (const fxrun::UsageError& e) {
            FUZZ_CHECK(quotes(e.what(), takesValues(store, index) ? set.second : set.first));
            continue;
        }
        FUZZ_CHECK(index > 0);
        checkValue(store.current(index));
    }
    return 0;
}
