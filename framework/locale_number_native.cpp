// POSIX: the user's default locale made once with newlocale; printing runs
// under it on the calling thread only (uselocale), parsing uses strtod_l.
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>

#include "framework/locale_number.h"

namespace framework {

namespace {

// "C" when the user's locale cannot be made.
class UserLocale {
  public:
    UserLocale() : locale_(newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0))) {
        if (!locale_) locale_ = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    }
    ~UserLocale() {
        if (locale_) freelocale(locale_);
    }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

    locale_t get() const { return locale_; }

  private:
    locale_t locale_;
};

locale_t userLocale() {
    static const UserLocale locale;
    return locale.get();
}

}  // namespace

bool formatUserDouble(double value, char* out, std::size_t capacity) {
    if (!out || capacity == 0) return false;
    const locale_t previous = uselocale(userLocale());
    const int n = snprintf(out, capacity, "%f", value);
    uselocale(previous);
    if (n < 0 || static_cast<std::size_t>(n) >= capacity) {
        out[0] = '\0';
        return false;
    }
    return true;
}

double parseUserDouble(const char* text) {
    if (!text) return 0.0;
    return strtod_l(text, nullptr, userLocale());
}

}  // namespace framework
