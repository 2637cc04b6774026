// Windows: the user's default locale made once with _create_locale and used
// by the _l forms of the conversions.
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>

#include "framework/locale_number.h"

namespace framework {

namespace {

// Made on first use and freed when the module unloads; "C" when the user's
// locale cannot be made.
class UserLocale {
  public:
    UserLocale() : locale_(_create_locale(LC_ALL, "")) {
        if (!locale_) locale_ = _create_locale(LC_ALL, "C");
    }
    ~UserLocale() {
        if (locale_) _free_locale(locale_);
    }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

    _locale_t get() const { return locale_; }

  private:
    _locale_t locale_;
};

_locale_t userLocale() {
    static const UserLocale locale;
    return locale.get();
}

}  // namespace

bool formatUserDouble(double value, char* out, std::size_t capacity) {
    if (!out || capacity == 0) return false;
    // _snprintf_l leaves no terminator when the text fills the buffer.
    const int n = _snprintf_l(out, capacity, "%f", userLocale(), value);
    if (n < 0 || static_cast<std::size_t>(n) >= capacity) {
        out[0] = '\0';
        return false;
    }
    return true;
}

double parseUserDouble(const char* text) {
    if (!text) return 0.0;
    return _strtod_l(text, nullptr, userLocale());
}

}  // namespace framework
