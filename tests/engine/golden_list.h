// A golden list: one "<case> <digest>" line per case, printed by a program
// that both builds run, and checked against the committed list file.
//   program              print the list (header included)
//   program --check F    compare with list file F; exit 1 on any difference
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace aa::test {

struct GoldenLine {
    std::string name;
    std::string digest;
};

inline std::string hexDigest(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// Compares the lines with the list file: every case must be there with the
// same digest, and the file must hold no other case.
inline int checkGoldenList(const char* program, const char* path, const std::vector<GoldenLine>& lines) {
    std::ifstream file(path);
    if (!file) {
        std::cerr << program << ": cannot read " << path << "\n";
        return 2;
    }
    std::map<std::string, std::string> expected;
    std::string text;
    while (std::getline(file, text)) {
        while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
            text.pop_back();
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        std::string name, digest;
        fields >> name >> digest;
        expected[name] = digest;
    }
    int failures = 0;
    for (const GoldenLine& l : lines) {
        const auto it = expected.find(l.name);
        if (it == expected.end()) {
            std::cerr << "not in the list: " << l.name << " " << l.digest << "\n";
            ++failures;
        } else {
            if (it->second != l.digest) {
                std::cerr << "changed: " << l.name << " expected " << it->second << " got " << l.digest
                          << "\n";
                ++failures;
            }
            expected.erase(it);
        }
    }
    for (const auto& [name, digest] : expected) {
        std::cerr << "no longer rendered: " << name << "\n";
        ++failures;
    }
    std::cout << lines.size() << " cases, " << failures << " differences\n";
    return failures == 0 ? 0 : 1;
}

// The program's main: print the list with its header, or check it.
inline int goldenMain(const char* program, int argc, char** argv, const char* header,
                      const std::vector<GoldenLine>& lines) {
    if (argc == 3 && std::string(argv[1]) == "--check") return checkGoldenList(program, argv[2], lines);
    if (argc != 1) {
        std::cerr << "usage: " << program << " [--check digests.txt]\n";
        return 2;
    }
    std::cout << header;
    for (const GoldenLine& l : lines)
        std::cout << l.name << " " << l.digest << "\n";
    return 0;
}

}  // namespace aa::test
