// The platform half of locale_number.h: printing and parsing in the user's
// default locale, through a locale object the module makes once and never
// installs (the process's locale stays as it is).
#pragma once

#include <cstddef>

namespace framework {

// snprintf of "%f" with value in the user's locale: the count the text needs
// (as snprintf answers), or negative. Like the run-time's _snprintf_l it may
// leave out the terminator when the text fills the buffer.
int printUserDouble(char* out, std::size_t capacity, double value);

// strtod of text (not null) in the user's locale.
double readUserDouble(const char* text);

}  // namespace framework
