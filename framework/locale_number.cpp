// Bounded number texts in the user's locale.
#include "framework/locale_number.h"

#include "framework/user_locale.h"

namespace framework {

// Wraps printUserDouble and readUserDouble with the checks their callers rely on: a missing buffer
// is refused, a text that does not fit leaves an empty string, and null text reads as 0.
bool formatUserDouble(double value, char* out, std::size_t capacity) {
    if (!out || capacity == 0) return false;
    const int n = printUserDouble(out, capacity, value);
    // The terminator needs a byte too: 8 characters fit a capacity of 9, not 8.
    if (n < 0 || static_cast<std::size_t>(n) >= capacity) {
        out[0] = '\0';
        return false;
    }
    return true;
}

double parseUserDouble(const char* text) {
    return text ? readUserDouble(text) : 0.0;
}

}  // namespace framework
