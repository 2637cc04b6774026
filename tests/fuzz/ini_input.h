// INI files from a fuzz input for the INI targets: a module path in a folder
// of this process's own, whose INI is rewritten for each input, and the INI's
// text, either the input's bytes as they are or built from the module's
// sections and keys with values of every kind (numbers in and out of range,
// of any size, NaN and infinities, hex, locale separators, quotes, blanks,
// junk) and names in other cases.
#pragma once

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_input.h"

namespace fuzz {

struct IniSection {
    const char* name;
    std::vector<const char*> keys;
};

// <tmp>/fuzz-ini-XXXXXX/module.aex; the INI beside it is module.ini. The
// folder is removed when the process ends.
class IniFolder {
  public:
    IniFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/fuzz-ini-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) folder_ = buf.data();
    }
    ~IniFolder() {
        if (folder_.empty()) return;
        std::remove(iniPath().c_str());
        rmdir(folder_.c_str());
    }
    bool ok() const { return !folder_.empty(); }
    std::string modulePath() const { return folder_ + "/module.aex"; }
    std::string iniPath() const { return folder_ + "/module.ini"; }
    void write(const std::string& text) const {
        std::ofstream(iniPath(), std::ios::binary | std::ios::trunc) << text;
    }
    void remove() const { std::remove(iniPath().c_str()); }

  private:
    std::string folder_;
};

inline const char* const kIniValueTexts[] = {
    "",
    "0",
    "1",
    "-1",
    "2",
    "3",
    "10",
    "11",
    "100",
    "101",
    "255",
    "256",
    "257",
    "65536",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "4294967297",
    "99999999999999999999999",
    "nan",
    "NaN",
    "-nan",
    "inf",
    "-inf",
    "infinity",
    "1e39",
    "-1e39",
    "1e309",
    "-1e309",
    "3.4028235e38",
    "1e-45",
    "-0",
    "0x1F",
    "1,5",
    "1.5",
    "-0.5",
    "999.9",
    "1000.1",
    "  7 ",
    "\"3\"",
    "'4'",
    "\"",
    "+5",
    "5abc",
    "abc",
    ".5",
    "5.",
    "1e",
    "--1",
};

// A key name as written: mostly as given, at times lower case or with blanks.
inline std::string keyName(const char* key, uint8_t how) {
    std::string k = key;
    if ((how & 3) == 1)
        for (char& c : k)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if ((how & 3) == 2) k = "  " + k + " ";
    return k;
}

inline std::string iniValue(Input& in) {
    const uint8_t kind = in.u8();
    switch (kind % 4) {
        case 0:
        case 1:
            return kIniValueTexts[in.u8() % std::size(kIniValueTexts)];
        case 2:
            return std::to_string(in.i32());
        default: {
            // Raw bytes up to a line end: anything a hand or a disk may leave.
            std::string s;
            const int n = in.u8() % 48;
            for (int i = 0; i < n && in.more(); ++i) {
                const char c = static_cast<char>(in.u8());
                if (c == '\n') break;
                s += c;
            }
            return s;
        }
    }
}

// The INI text of an input: its bytes as they are (first byte odd), or
// sections and keys built from it.
inline std::string iniText(Input& in, const std::vector<IniSection>& sections) {
    if (in.u8() & 1) return std::string(reinterpret_cast<const char*>(in.rest()), in.left());
    std::string text;
    const char* eol = in.u8() & 1 ? "\r\n" : "\n";
    for (const IniSection& section : sections) {
        const uint8_t header = in.u8();
        if ((header & 7) == 7) continue;  // section missing
        text += (header & 7) == 6 ? "[ " + keyName(section.name, 1) + " ]"
                                  : "[" + std::string(section.name) + "]";
        text += eol;
        for (const char* key : section.keys) {
            const uint8_t how = in.u8();
            if ((how & 7) == 0) continue;  // key missing
            if ((how & 7) == 1) text += "; ";
            text += keyName(key, how >> 3) + "=" + iniValue(in) + eol;
            if ((how >> 5) == 7) text += keyName(key, 0) + "=" + iniValue(in) + eol;  // a second one
        }
    }
    while (in.more())
        text += static_cast<char>(in.u8());  // a tail of junk
    return text;
}

}  // namespace fuzz
