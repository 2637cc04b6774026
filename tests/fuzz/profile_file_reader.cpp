// Private-profile reads from real INI files for the native INI fuzz targets,
// in place of share's native build (which has no INI files and gives every
// fallback). The reading rules are the system reader's: the first section
// and key whose names match, letters of any case, blanks around names and
// values dropped and one pair of enclosing quotes removed; a text cut to the
// buffer; an integer as its leading decimal digits with a sign (0 for text
// that starts with none). Writes and deletions fail, as natively.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "share/profile_file.h"

namespace {

std::string trimmed(const std::string& s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    size_t b = 0, e = s.size();
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

bool sameName(const std::string& a, const char* b) {
    const size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The value of section/key in the file, or none.
std::optional<std::string> lookUp(const char* path, const char* section, const char* key) {
    if (!path || !section || !key) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    bool inSection = false;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = trimmed(text.substr(at, end - at));
        at = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            inSection = sameName(
                trimmed(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)), section);
            continue;
        }
        if (!inSection) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos || !sameName(trimmed(line.substr(0, eq)), key)) continue;
        std::string value = trimmed(line.substr(eq + 1));
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

}  // namespace

namespace share {

int readProfileInt(const char* path, const char* section, const char* key, int fallback) {
    const std::optional<std::string> value = lookUp(path, section, key);
    if (!value) return fallback;
    const char* p = value->c_str();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    uint32_t n = 0;
    while (*p >= '0' && *p <= '9')
        n = n * 10 + static_cast<uint32_t>(*p++ - '0');  // wraps, as 32 bits do
    return static_cast<int>(negative ? 0u - n : n);
}

bool writeProfileInt(const char*, const char*, const char*, int) {
    return false;
}

void readProfileString(const char* path, const char* section, const char* key, const char* fallback,
                       char* out, std::size_t capacity) {
    if (!out || capacity == 0) return;
    const std::optional<std::string> value = lookUp(path, section, key);
    const std::string text = value ? *value : fallback ? fallback : "";
    const size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

bool writeProfileString(const char*, const char*, const char*, const char*) {
    return false;
}

bool deleteProfileFile(const char*) {
    return false;
}

}  // namespace share
