// Numbers as the user writes them: printed and parsed in the user's default
// locale (a decimal comma where the user's locale has one), through a locale
// object of the module's own, so the host process's locale is never changed.
#pragma once

#include <cstddef>

namespace framework {

// "%f" of value into out (capacity bytes). False, and out empty, when the text
// does not fit.
bool formatUserDouble(double value, char* out, std::size_t capacity);

// The number at the start of text, as the run-time library's text-to-double
// conversion reads it (0 when text starts with no number; null gives 0).
double parseUserDouble(const char* text);

}  // namespace framework
