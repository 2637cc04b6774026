// Windows: the user's default locale made once with _create_locale and used
// by the _l forms of the conversions.
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>

#include "framework/user_locale.h"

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

int printUserDouble(char* out, std::size_t capacity, double value) {
    return _snprintf_l(out, capacity, "%f", userLocale(), value);
}

double readUserDouble(const char* text) {
    return _strtod_l(text, nullptr, userLocale());
}

}  // namespace framework
