// The PiPL a module test expects, written out independently of the module's
// .rc, and the check that the module carries it and that GLOBAL_SETUP
// reports what it declares.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "aa_module_session.h"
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
// A counted string: a length byte and the characters, zero-filled to a
// multiple of 4 bytes (the fill is part of the data).
inline std::vector<uint8_t> countedString(const std::string& s) {
    PiplBytes d;
    d.b.push_back(static_cast<uint8_t>(s.size()));
    d.text(s);
    d.zeros(static_cast<int>((4 - d.b.size() % 4) % 4));
    return d.b;
}

// What tells one effect's PiPL from another's.
struct EffectPipl {
    std::string name;
    uint32_t version = 0;
    uint32_t outFlags = 0;
    uint32_t outFlags2 = 0;
    std::string matchName;
};

// The twelve properties of an effect module's PiPL, in the host's order.
inline std::vector<uint8_t> effectPiplBytes(const EffectPipl& e) {
    PiplBytes p;
    p.header(12);
    p.property("kind", le32(PF_FourCC('e', 'F', 'K', 'T')));
    p.property("name", countedString(e.name));
    p.property("catg", countedString("TALMO"));
    PiplBytes entry;
    entry.text("EntryPointFunc");
    entry.zeros(2);  // the terminator and one more zero byte
    p.property("8664", entry.b);
    p.property("ePVR", shorts(2, 0));
    p.property("eSVR", shorts(13, 0));
    p.property("eVER", le32(e.version));
    p.property("eINF", {0, 0});
    p.property("eGLO", le32(e.outFlags));
    p.property("eGL2", le32(e.outFlags2));
    p.property("eMNA", countedString(e.matchName));
    p.property("aeFL", le32(0));
    return p.b;
}

// The module's PiPL is byte for byte the table for e (size bytes), its fields
// read back, and GLOBAL_SETUP on fx reports the PiPL's version and flags.
inline void expectPiplAndGlobalSetup(ModuleCopy& copy, Instance& fx, const EffectPipl& e, std::size_t size) {
    const std::vector<uint8_t>& bytes = copy.module().piplBytes();
    ASSERT_EQ(bytes.size(), size);
    EXPECT_EQ(bytes, effectPiplBytes(e));
    const testhost::Pipl pipl = copy.module().pipl();
    EXPECT_EQ(pipl.trailingBytes(), 0u);
    EXPECT_EQ(pipl.kind(), testhost::kPiplKindEffect);
    EXPECT_EQ(pipl.name(), e.name);
    EXPECT_EQ(pipl.category(), "TALMO");
    EXPECT_EQ(pipl.entryPoint(), "EntryPointFunc");
    EXPECT_EQ(pipl.matchName(), e.matchName);

    ASSERT_EQ(fx.session.globalSetup(), PF_Err_NONE);
    const testhost::GlobalSetupInfo& info = fx.session.globalInfo();
    EXPECT_EQ(info.myVersion, e.version);
    EXPECT_EQ(static_cast<uint32_t>(info.outFlags), e.outFlags);
    EXPECT_EQ(static_cast<uint32_t>(info.outFlags2), e.outFlags2);
    EXPECT_EQ(info.myVersion, pipl.version());
    EXPECT_EQ(static_cast<uint32_t>(info.outFlags), pipl.globalFlags());
    EXPECT_EQ(static_cast<uint32_t>(info.outFlags2), pipl.globalFlags2());
}

}  // namespace aatest
