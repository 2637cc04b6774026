// fxrun's command line.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace fxrun {

enum class Mode { Info, About, Render };

struct CliArgs {
    std::string module;
    Mode mode = Mode::Render;
    std::string input;
    std::string output;
    int depth = 0;  // 0: the PNG's own (8 or 16)
    bool smart = false;
    int threads = 0;                                        // 0: the host's default
    std::vector<std::pair<std::string, std::string>> sets;  // --set NAME=VALUE, in order
    int repeat = 1;
    bool help = false;
};

// Usage text printed by --help and after a bad argument.
extern const char* const kUsage;

// Parses the arguments after the program name. Throws UsageError with a
// one-line message naming the bad argument.
CliArgs parseCliArgs(const std::vector<std::string>& args);

// True when the render uses SMART_PRE_RENDER + SMART_RENDER: asked for, or a
// float render, which a host sends only through smart render.
inline bool usesSmartRender(const CliArgs& a) {
    return a.smart || a.depth == 32;
}

}  // namespace fxrun
