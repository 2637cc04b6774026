/*
 * Prints what a module says about itself, from two sources: its PiPL resource and its answers to
 * commands sent through the session. runInfo and runAbout both start with GLOBAL_SETUP and end
 * with GLOBAL_SETDOWN, and they pass the command results through check(), which stops the sequence
 * by throwing at the first error. PiPL trouble is milder: the error text is printed in place of
 * the value and the listing goes on.
 */
#include "module_info.h"

#include <cinttypes>

#include "fxrun_error.h"
#include "param_display.h"

namespace fxrun {
namespace {

const char* stageName(unsigned stage) {
    switch (stage) {
        case PF_Stage_DEVELOP:
            return "develop";
        case PF_Stage_ALPHA:
            return "alpha";
        case PF_Stage_BETA:
            return "beta";
        default:
            return "release";
    }
}

// Runs one command and turns a non-zero answer into a CommandError.
void check(testhost::Session& session, const char* command, PF_Err err) {
    // The command has already run by now, as an argument of the call to check(), so
    // returnMessage() is read after it.
    if (err != PF_Err_NONE) throw CommandError(command, err, session.returnMessage());
}

// A field the PiPL may lack or hold in a wrong form: printed as the error.
template <class F>
std::string field(F&& get) {
    // Callers pass the getter as a lambda so that it runs inside this try; one bad field then
    // spoils its own line and not the listing. Other exception types pass through.
    try {
        return get();
    } catch (const testhost::PiplError& e) {
        return std::string("(") + e.what() + ")";
    }
}

std::string hex(uint32_t v, int digits) {
    char buf[16];
    // The * takes digits as a minimum width: hex(5, 4) gives 0x0005, and a larger value keeps all
    // its digits. Eight digits, the most that 32 bits need, fit the buffer.
    std::snprintf(buf, sizeof buf, "0x%0*" PRIX32, digits, v);
    return buf;
}

std::string twoShorts(const PF_SpecVersion& v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor);
}

}  // namespace

std::string versionText(A_u_long v) {
    // The major number sits from bit 19 up, the minor in bits 15 to 18, the third number in 11 to
    // 14, the stage in 9 and 10 and the build in 0 to 8. 0x84601 splits into 1, 0, 8, stage 3 and
    // build 1, shown as "1.0.8 release build 1".
    return std::to_string(v >> 19) + "." + std::to_string((v >> 15) & 0xF) + "." +
           std::to_string((v >> 11) & 0xF) + " " + stageName((v >> 9) & 0x3) + " build " +
           std::to_string(v & 0x1FF);
}

std::string withNewlines(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Skips the LF of a CR LF pair, which would otherwise give two newlines.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void printPipl(std::FILE* out, const testhost::Pipl& p) {
    using testhost::fourCcText;
    auto line = [out](const char* label, const std::string& value) {
        std::fprintf(out, "%-15s %s\n", label, value.c_str());
    };
    line("name:", field([&] { return p.name(); }));
    line("match name:", field([&] { return p.matchName(); }));
    line("category:", field([&] { return p.category(); }));
    line("kind:", field([&] { return fourCcText(p.kind()); }));
    line("entry point:", field([&] { return p.entryPoint(); }));
    // Text and hex form share one getter, so a missing version replaces both with a single error.
    line("version:", field([&] { return versionText(p.version()) + " (" + hex(p.version(), 8) + ")"; }));
    line("PiPL version:", field([&] { return twoShorts(p.piplVersion()); }));
    line("effect API:", field([&] { return twoShorts(p.specVersion()); }));
    line("global flags:", field([&] { return hex(p.globalFlags(), 8); }));
    line("global flags 2:", field([&] { return hex(p.globalFlags2(), 8); }));
    line("info flags:", field([&] { return hex(p.infoFlags(), 4); }));
}

void printParams(std::FILE* out, testhost::ParamStore& params) {
    std::fprintf(out, "parameters:     %d (input layer included)\n", params.count());
    std::fprintf(out, "  %-5s %-6s %-13s %-24s %-6s %-6s %s\n", "index", "id", "type", "name", "flags", "ui",
                 "range and default");
    for (int i = 0; i < params.count(); ++i) {
        const testhost::RegisteredParam r = params.registered(i);
        const std::string name = i == 0 && r.name.empty() ? "(input)" : "\"" + r.name + "\"";
        char row[512];
        // A row longer than the buffer, as a long popup list can make it, is cut off and not
        // written past the end.
        std::snprintf(row, sizeof row, "  %-5d %-6d %-13s %-24s %-6s %-6s %s", i,
                      static_cast<int>(r.def.uu.id), paramTypeName(r.def.param_type).c_str(), name.c_str(),
                      hex(static_cast<uint32_t>(r.def.flags), 2).c_str(),
                      hex(static_cast<uint32_t>(r.def.ui_flags), 2).c_str(),
                      describeParamRange(r.def).c_str());
        std::string text = row;
        // The row holds at least the index, so a non-blank character is found and the erase starts
        // just after the last one.
        text.erase(text.find_last_not_of(' ') + 1);  // rows without a range end at the flags
        std::fprintf(out, "%s\n", text.c_str());
    }
}

void runInfo(const std::string& module_path, const std::vector<uint8_t>& pipl, testhost::Session& session,
             std::FILE* out) {
    std::fprintf(out, "%-15s %s\n", "module:", module_path.c_str());
    // Catches a failure to parse the resource as a whole; single bad fields are already handled in
    // printPipl.
    try {
        printPipl(out, testhost::Pipl::parse(pipl));
    } catch (const testhost::PiplError& e) {
        std::fprintf(out, "%-15s %s\n", "PiPL:", e.what());
    }

    check(session, "GLOBAL_SETUP", session.globalSetup());
    const testhost::GlobalSetupInfo& g = session.globalInfo();
    std::fprintf(out, "%-15s version %s (%s), flags %s, flags 2 %s\n",
                 "global setup:", versionText(g.myVersion).c_str(), hex(g.myVersion, 8).c_str(),
                 hex(g.outFlags, 8).c_str(), hex(g.outFlags2, 8).c_str());
    check(session, "PARAMS_SETUP", session.paramsSetup());
    printParams(out, session.params());
    // The module's own count is compared with the parameters the host registered; a mismatch is
    // printed but does not fail the run.
    if (session.reportedNumParams() != session.params().count()) {
        std::fprintf(out, "%-15s the module reports num_params %d\n",
                     "warning:", static_cast<int>(session.reportedNumParams()));
    }
    check(session, "GLOBAL_SETDOWN", session.globalSetdown());
}

void runAbout(testhost::Session& session, std::FILE* out) {
    check(session, "GLOBAL_SETUP", session.globalSetup());
    // about() answers with the text, so the error code is fetched through lastError() before the
    // next command is sent.
    const std::string text = session.about();
    check(session, "ABOUT", session.lastError());
    std::fprintf(out, "%s\n", withNewlines(text).c_str());
    check(session, "GLOBAL_SETDOWN", session.globalSetdown());
}

}  // namespace fxrun
