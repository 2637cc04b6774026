// The check of a fuzz target's rules (variadic, so that template commas
// pass): a broken rule names itself and its line on stderr and aborts, so
// that libFuzzer (or the replay) stops and keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(...) ((__VA_ARGS__) ? (void)0 : fuzz::broken(#__VA_ARGS__, __FILE__, __LINE__))

namespace fuzz {

[[noreturn]] inline void broken(const char* rule, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken rule: %s\n", file, line, rule);
    std::abort();
}

}  // namespace fuzz
