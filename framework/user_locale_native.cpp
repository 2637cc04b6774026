// POSIX: the user's default locale made once with newlocale; printing runs
// under it on the calling thread only (uselocale), parsing uses strtod_l.
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>

#include "framework/user_locale.h"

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

int printUserDouble(char* out, std::size_t capacity, double value) {
    const locale_t previous = uselocale(userLocale());
    const int n = snprintf(out, capacity, "%f", value);
    uselocale(previous);
    return n;
}

double readUserDouble(const char* text) {
    return strtod_l(text, nullptr, userLocale());
}

}  // namespace framework
