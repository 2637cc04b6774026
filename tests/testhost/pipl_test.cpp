// The PiPL reader: the fields of a well-formed block, and errors (never
// reads past the end) for malformed ones.
#include "pipl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace testhost {
namespace {

// The builder collects properties and writes them out as a PiPL block, either well formed or with
// a false version, count or length. The tests give such blocks to Pipl::parse, whole, cut or
// damaged. Errors come at two stages: parse rejects a broken structure, while the accessors reject
// a property that is missing or whose data has the wrong form.
class PiplBuilder {
  public:
    // A length of -1 writes the real data size; another value goes into the length field as given,
    // while the data stays as it is.
    PiplBuilder& prop(uint32_t key, std::vector<uint8_t> data, int64_t length = -1) {
        props_.push_back({key, std::move(data), length});
        return *this;
    }
    PiplBuilder& u32(uint32_t key, uint32_t v) { return prop(key, le32(v)); }
    // size must be at least one more than the text length, for the length byte in front; the rest
    // stays zero. "anti-aliasing" takes 1 + 13 of its 16 bytes.
    PiplBuilder& pascal(uint32_t key, const std::string& s, size_t size) {
        std::vector<uint8_t> d(size, 0);
        d[0] = static_cast<uint8_t>(s.size());
        std::memcpy(d.data() + 1, s.data(), s.size());
        return prop(key, d);
    }
    // The header takes 10 bytes: version (2), a zero field (4) and count (4). A negative count
    // writes the real number of properties.
    std::vector<uint8_t> build(uint16_t version = 1, int32_t count = -1) const {
        std::vector<uint8_t> out = {static_cast<uint8_t>(version), static_cast<uint8_t>(version >> 8)};
        append(out, le32(0));
        append(out, le32(count < 0 ? static_cast<uint32_t>(props_.size()) : static_cast<uint32_t>(count)));
        for (const auto& p : props_) {
            append(out, le32(kPiplVendor));
            append(out, le32(p.key));
            append(out, le32(0));
            append(out, le32(p.length < 0 ? static_cast<uint32_t>(p.data.size())
                                          : static_cast<uint32_t>(p.length)));
            append(out, p.data);
            // Pads the data to a multiple of 4; the outer % 4 turns a padding of 4 into none. Two
            // bytes get two more, sixteen get none. The length field does not include the padding.
            out.resize(out.size() + (4 - p.data.size() % 4) % 4, 0);
        }
        return out;
    }
    // Shifts put the low byte first whatever the byte order of the machine.
    static std::vector<uint8_t> le32(uint32_t v) {
        return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                static_cast<uint8_t>(v >> 24)};
    }

  private:
    static void append(std::vector<uint8_t>& out, const std::vector<uint8_t>& d) {
        out.insert(out.end(), d.begin(), d.end());
    }
    struct P {
        uint32_t key;
        std::vector<uint8_t> data;
        // Wider than the 32-bit field, so -1 stays distinct from large lengths such as 0xFFFFFFFE.
        int64_t length;
    };
    std::vector<P> props_;
};

// A block of the anti-aliasing module's layout.
PiplBuilder effectPipl() {
    PiplBuilder b;
    b.u32(kPiplKind, kPiplKindEffect)
        .pascal(kPiplName, "anti-aliasing", 16)
        .pascal(kPiplCategory, "TALMO", 8);
    // The name fills 14 of 16 zeroed bytes, so it is followed by the zero that ends it.
    std::vector<uint8_t> entry(16, 0);
    std::memcpy(entry.data(), "EntryPointFunc", 14);
    b.prop(kPiplEntryX64, entry)
        .prop(kPiplPiplVersion, {2, 0, 0, 0})
        .prop(kPiplSpecVersion, {13, 0, 0, 0})
        .u32(kPiplVersion, 0x00084601)
        .prop(kPiplInfoFlags, {0, 0})
        .u32(kPiplGlobalFlags, 0x06000030)
        .u32(kPiplGlobalFlags2, 0x00001418)
        .pascal(kPiplMatchName, "TALMO ANTI-ALIASING", 20)
        .u32(kPiplAeFlags, 0);
    return b;
}

TEST(Pipl, ReadsEveryFieldOfAWellFormedBlock) {
    const std::vector<uint8_t> bytes = effectPipl().build();
    // 10 header bytes, 12 property headers of 16 bytes and 92 bytes of padded data make 294.
    ASSERT_EQ(bytes.size(), 294u);
    // Four-character codes are stored little-endian: 'kind' reads "dnik".
    EXPECT_EQ(std::string(bytes.begin() + 10, bytes.begin() + 14), "MIB8");
    EXPECT_EQ(std::string(bytes.begin() + 14, bytes.begin() + 18), "dnik");

    const Pipl p = Pipl::parse(bytes);
    EXPECT_EQ(p.headerVersion(), 1);
    EXPECT_EQ(p.properties().size(), 12u);
    EXPECT_EQ(p.kind(), kPiplKindEffect);
    EXPECT_EQ(fourCcText(p.kind()), "eFKT");
    EXPECT_EQ(p.name(), "anti-aliasing");
    EXPECT_EQ(p.category(), "TALMO");
    EXPECT_EQ(p.entryPoint(), "EntryPointFunc");
    EXPECT_EQ(p.piplVersion().major, 2);
    EXPECT_EQ(p.piplVersion().minor, 0);
    EXPECT_EQ(p.specVersion().major, 13);
    EXPECT_EQ(p.version(), 0x00084601u);
    EXPECT_EQ(p.infoFlags(), 0);
    EXPECT_EQ(p.globalFlags(), 0x06000030u);
    EXPECT_EQ(p.globalFlags2(), 0x00001418u);
    EXPECT_EQ(p.matchName(), "TALMO ANTI-ALIASING");
    EXPECT_EQ(p.aeFlags(), 0u);
    EXPECT_EQ(p.trailingBytes(), 0u);
    EXPECT_EQ(p.raw(), bytes);
}

TEST(Pipl, EveryTruncationIsAnError) {
    const std::vector<uint8_t> bytes = effectPipl().build();
    // The last property ends in four data bytes without padding, so even a cut of one byte removes
    // data.
    for (size_t n = 0; n < bytes.size(); ++n) {
        // A copy of exactly n bytes, so a sanitizer sees any read past it.
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + n);
        EXPECT_THROW(Pipl::parse(cut.data(), cut.size()), PiplError) << "cut at " << n;
    }
}

TEST(Pipl, MalformedHeadersAndPropertiesAreErrors) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> badVendor = effectPipl().build();
    // Offset 10 is the first byte after the header, where the vendor code of the first property
    // starts.
    badVendor[10] = 'X';
    // The count of 13 is one more than the block holds. The length near 2^32 matters because
    // rounding it up to a multiple of 4 in 32 bits would wrap to 0 and pass a simple bounds check.
    const Case cases[] = {
        {"header version 2", effectPipl().build(2)},
        {"count beyond the data", effectPipl().build(1, 13)},
        {"absurd count", effectPipl().build(1, 0x7FFFFFFF)},
        {"length beyond the end", PiplBuilder().prop(kPiplKind, {1, 2, 3, 4}, 0x10000).build()},
        {"length near 2^32", PiplBuilder().prop(kPiplKind, {1, 2, 3, 4}, 0xFFFFFFFE).build()},
        {"vendor not 8BIM", badVendor},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(Pipl::parse(c.bytes), PiplError) << c.what;
    }
}

TEST(Pipl, FieldsOfTheWrongFormAreErrorsOnRead) {
    std::vector<uint8_t> unterminated(4, 'A');
    // The lengths and padding of this block are correct, so parse accepts it, and each fault shows
    // only when its field is read. The empty match name lacks even a length byte.
    const Pipl p = Pipl::parse(PiplBuilder()
                                   .prop(kPiplName, {40, 'a', 'b'})  // length byte beyond the data
                                   .prop(kPiplEntryX64, unterminated)
                                   .prop(kPiplVersion, {1, 2})  // not 4 bytes
                                   .prop(kPiplMatchName, {})
                                   .build());
    EXPECT_THROW(p.name(), PiplError);
    EXPECT_THROW(p.entryPoint(), PiplError);
    EXPECT_THROW(p.version(), PiplError);
    EXPECT_THROW(p.matchName(), PiplError);
    EXPECT_THROW(p.kind(), PiplError);  // missing
    // has asks about a property without throwing.
    EXPECT_FALSE(p.has(kPiplKind));
}

TEST(Pipl, RandomDamageNeverReadsOutOfBounds) {
    const std::vector<uint8_t> good = effectPipl().build();
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> bytes = good;
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int f = 0; f < flips; ++f)
            bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        // The + 1 lets the full size occur as well: 294 bytes are cut to between 0 and 294.
        bytes.resize(rng() % (bytes.size() + 1));
        // Both a successful parse and a PiplError are accepted; an exception of another type would
        // fail the test.
        try {
            const Pipl p = Pipl::parse(bytes.data(), bytes.size());
            for (const auto& prop : p.properties())
                EXPECT_LE(prop.data.size(), bytes.size());
            // The inner try keeps a damaged field from ending the round as a parse error; the
            // first accessor that throws skips the ones after it.
            try {
                (void)p.name();
                (void)p.entryPoint();
                (void)p.matchName();
                (void)p.infoFlags();
            } catch (const PiplError&) {
            }
        } catch (const PiplError&) {
        }
    }
}

}  // namespace
}  // namespace testhost
