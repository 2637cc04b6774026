// The scan of a command line for the "-L CODE" option.
#include "host_queries.h"

namespace {

bool isBlank(unsigned char c) {
    return c == ' ' || c == '\t';
}

unsigned char upper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

}  // namespace

uint32_t scanLanguageCode(const char* line) {
    if (!line) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(line);
    uint32_t code = 0;
    // The first character never starts an option.
    bool separated = false;
    while (*p) {
        if (*p == '"') {
            // A quoted stretch is passed over unread; its closing mark counts
            // as an ordinary character.
            ++p;
            while (*p && *p != '"')
                ++p;
            if (!*p) break;
        } else if (*p == '-' && separated) {
            ++p;  // the option letter
            if (!*p) break;
            if (upper(*p) == 'L') {
                ++p;
                while (isBlank(*p))
                    ++p;
                code = 0;
                // Unsigned, so the shift drops the oldest characters: only the
                // last four remain.
                while (*p && !isBlank(*p)) {
                    code = (code << 8) | upper(*p);
                    ++p;
                }
                if (!*p) break;
            }
        }
        separated = isBlank(*p);
        ++p;
    }
    return code;
}
