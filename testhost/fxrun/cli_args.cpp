/*
 * Turns the argument list into a CliArgs in one left-to-right pass, then checks the combination as
 * a whole. Errors leave as UsageError, so a returned CliArgs has passed the checks, except after a
 * help request, which returns at once. Repeating an option overwrites its earlier value, but --set
 * entries accumulate in order.
 */
#include "cli_args.h"

#include <charconv>

#include "fxrun_error.h"

namespace fxrun {

const char* const kUsage =
    "usage: fxrun MODULE.aex --info | --about | -i IN.png -o OUT.png [--depth 8|16|32] [--smart]\n"
    "             [--threads N] [--set NAME=VALUE]... [--repeat N]\n";

namespace {

int parseCount(const std::string& option, const std::string& text, int min, int max) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character that does not fit, so p != end rejects "8x", while
    // ec covers empty text and overflow.
    if (ec != std::errc() || p != end || v < min || v > max) {
        throw UsageError(option + ": expected a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", got \"" + text + "\"");
    }
    return v;
}

}  // namespace

CliArgs parseCliArgs(const std::vector<std::string>& args) {
    CliArgs a;
    bool info = false, about = false;
    size_t i = 0;
    auto value = [&](const std::string& option) -> const std::string& {
        if (i + 1 >= args.size()) throw UsageError(option + ": missing value");
        // Moves the loop's own index, so the value is not read again as an argument. A value that
        // starts with '-' is therefore accepted.
        return args[++i];
    };

    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help") {
            a.help = true;
            return a;
        } else if (arg == "--info") {
            info = true;
        } else if (arg == "--about") {
            about = true;
        } else if (arg == "-i") {
            a.input = value(arg);
        } else if (arg == "-o") {
            a.output = value(arg);
        } else if (arg == "--depth") {
            const std::string& d = value(arg);
            if (d != "8" && d != "16" && d != "32") {
                throw UsageError("--depth: expected 8, 16 or 32, got \"" + d + "\"");
            }
            a.depth = std::stoi(d);
        } else if (arg == "--smart") {
            a.smart = true;
        } else if (arg == "--threads") {
            a.threads = parseCount(arg, value(arg), 1, 256);
        } else if (arg == "--repeat") {
            a.repeat = parseCount(arg, value(arg), 1, 100000);
        } else if (arg == "--set") {
            const std::string& s = value(arg);
            // Splits at the first '=': "A=b=c" gives the name A and the value b=c. The value may
            // be empty, the name may not.
            const size_t eq = s.find('=');
            if (eq == std::string::npos || eq == 0) {
                throw UsageError("--set: expected NAME=VALUE, got \"" + s + "\"");
            }
            a.sets.emplace_back(s.substr(0, eq), s.substr(eq + 1));
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not come here; it is taken as a positional argument.
            throw UsageError("unknown option \"" + arg + "\"");
        } else if (a.module.empty()) {
            a.module = arg;
        } else {
            throw UsageError("unexpected argument \"" + arg + "\"");
        }
    }

    if (a.module.empty()) throw UsageError("no module given");
    // -i and -o count as one choice together, so a sum above 1 means that modes were mixed.
    if (int(info) + int(about) + int(!a.input.empty() || !a.output.empty()) > 1) {
        throw UsageError("--info, --about and -i/-o exclude each other");
    }
    if (info || about) {
        a.mode = info ? Mode::Info : Mode::About;
        // Options are noticed by differing from their defaults, so an explicit --repeat 1 passes.
        if (a.depth || a.smart || a.threads || !a.sets.empty() || a.repeat != 1) {
            throw UsageError(std::string(info ? "--info" : "--about") + " takes no render options");
        }
        return a;
    }
    a.mode = Mode::Render;
    if (a.input.empty()) throw UsageError("no input image (-i IN.png)");
    if (a.output.empty()) throw UsageError("no output image (-o OUT.png)");
    return a;
}

}  // namespace fxrun
