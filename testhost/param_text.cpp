// Parameter values given as text: popup items and the text setter.
#include <cerrno>
#include <cstdlib>

#include "param_store.h"

namespace testhost {
namespace {

// Empty parts are kept, so positions stay true: "a||b" gives three parts, and an empty text gives
// one empty part.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // The conversion sets errno only on failure, so an old error must be cleared first. The end
    // check then refuses trailing characters such as "12px".
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size();
}

bool parseLong(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end == text.c_str() + text.size();
}

}  // namespace

// Item text is tried before a number. With "a|b|c", "b" stores 2; an item whose own text is "3" is
// chosen by its position, not as number 3. A plain number is not compared with the item count.
void ParamStore::setPopup(const ParamRef& p, const std::string& item) {
    const int i = resolve(p);
    const RegisteredParam r = registered(i);
    if (r.def.param_type != PF_Param_POPUP) throw ParamError("parameter \"" + r.name + "\" is no popup");
    const std::vector<std::string> items = split(r.popupNames, '|');
    for (size_t k = 0; k < items.size(); ++k) {
        if (items[k] == item) return setValue(i, static_cast<double>(k + 1));
    }
    long number = 0;
    // Checking the range here lets a number that is too large fail with the message below, which
    // quotes the text.
    if (parseLong(item, number) && holdsNumber(PF_Param_POPUP, static_cast<double>(number))) {
        return setValue(i, static_cast<double>(number));
    }
    throw ParamError("popup \"" + r.name + "\" has no item \"" + item + "\"");
}

// The store's lock is not held here, because each method called takes it itself. Text that fits no
// case breaks out of the switch to the shared error at the end.
void ParamStore::setFromText(const ParamRef& p, const std::string& text) {
    const int i = resolve(p);
    const RegisteredParam r = registered(i);
    switch (r.def.param_type) {
        case PF_Param_CHECKBOX:
            if (text == "on" || text == "1" || text == "true") return setCheckbox(i, true);
            if (text == "off" || text == "0" || text == "false") return setCheckbox(i, false);
            break;
        case PF_Param_COLOR: {
            const std::vector<std::string> parts = split(text, ',');
            long c[3] = {};
            // The count is settled first, so the loop never reads a missing part: "255,0" fails at
            // once, and "1,2,300" fails on its third part.
            bool ok = parts.size() == 3;
            for (size_t k = 0; ok && k < 3; ++k)
                ok = parseLong(parts[k], c[k]) && c[k] >= 0 && c[k] <= 255;
            if (ok) {
                return setColor(i, static_cast<A_u_char>(c[0]), static_cast<A_u_char>(c[1]),
                                static_cast<A_u_char>(c[2]));
            }
            break;
        }
        case PF_Param_POPUP:
            return setPopup(i, text);
        default: {
            double value = 0;
            if (parseNumber(text, value) && holdsNumber(r.def.param_type, value)) return setValue(i, value);
            break;
        }
    }
    throw ParamError("value \"" + text + "\" does not fit parameter \"" + r.name + "\"");
}

}  // namespace testhost
