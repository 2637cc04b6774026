// --info and --about: what a module says about itself.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "pipl.h"
#include "session.h"

namespace fxrun {

// "1.0.8 release build 1" for a packed version word.
std::string versionText(A_u_long version);

// The PiPL fields, one per line.
void printPipl(std::FILE* out, const testhost::Pipl& pipl);

// The registered parameters after PARAMS_SETUP: index, id, type, name,
// ranges and defaults.
void printParams(std::FILE* out, testhost::ParamStore& params);

// --info: GLOBAL_SETUP, PARAMS_SETUP, the listing, GLOBAL_SETDOWN.
// --about: GLOBAL_SETUP, ABOUT, GLOBAL_SETDOWN; the text with \r as newlines.
// Both throw CommandError when a command fails.
// `pipl` holds the module's PiPL resource (empty when it has none).
void runInfo(const std::string& module_path, const std::vector<uint8_t>& pipl, testhost::Session& session,
             std::FILE* out);
void runAbout(testhost::Session& session, std::FILE* out);

// The module's text with carriage returns (and CR LF pairs) as newlines.
std::string withNewlines(const std::string& text);

}  // namespace fxrun
