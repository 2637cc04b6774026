// A little-endian writer for the PiPL bytes a module test expects, written
// out independently of the module's .rc.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host_api.h"

namespace aatest {

struct PiplBytes {
    std::vector<uint8_t> b;
    void u16(uint16_t v) {
        b.push_back(v & 0xFF);
        b.push_back(v >> 8);
    }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back((v >> (8 * i)) & 0xFF);
    }
    void text(const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
    void zeros(int n) { b.insert(b.end(), n, 0); }
    // The header: version 1, a reserved 0 and the property count.
    void header(uint32_t properties) {
        u16(1);
        u32(0);
        u32(properties);
    }
    // One property: '8BIM', key, id 0, length, data padded to 4 bytes.
    void property(const char* key, const std::vector<uint8_t>& data) {
        u32(PF_FourCC('8', 'B', 'I', 'M'));
        u32(PF_FourCC(key[0], key[1], key[2], key[3]));
        u32(0);
        u32(static_cast<uint32_t>(data.size()));
        b.insert(b.end(), data.begin(), data.end());
        zeros((4 - data.size() % 4) % 4);
    }
};

inline std::vector<uint8_t> le32(uint32_t v) {
    PiplBytes d;
    d.u32(v);
    return d.b;
}
inline std::vector<uint8_t> shorts(uint16_t a, uint16_t b) {
    PiplBytes d;
    d.u16(a);
    d.u16(b);
    return d.b;
}
// A length byte, the characters, then padding zero bytes.
inline std::vector<uint8_t> lengthPrefixed(const std::string& s, int padding) {
    PiplBytes d;
    d.b.push_back(static_cast<uint8_t>(s.size()));
    d.text(s);
    d.zeros(padding);
    return d.b;
}
// The text, its terminator and padding zero bytes.
inline std::vector<uint8_t> terminated(const std::string& s, int padding) {
    PiplBytes d;
    d.text(s);
    d.zeros(1 + padding);
    return d.b;
}

}  // namespace aatest
