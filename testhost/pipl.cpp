/*
 * Parses a PiPL block once into a list of properties, then answers typed queries from that list.
 * Pipl::parse copies the block and walks the copy with a Reader, whose reads advance one shared
 * position and throw before passing the end. The accessors find their property by key through
 * require(), check the size or form of its data and only then decode it. Structural errors
 * therefore surface in parse, while a missing or misshapen property surfaces when its accessor is
 * called.
 */
#include "pipl.h"

#include <cstdio>

namespace testhost {
namespace {

// Bounds-checked little-endian reader over one block.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t pos() const { return pos_; }
    // Cannot wrap below zero, because pos_ only advances after need() has passed and so stays at
    // or below size_.
    size_t left() const { return size_ - pos_; }
    uint16_t u16(const char* what) {
        need(2, what);
        const uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    uint32_t u32(const char* what) {
        need(4, what);
        // Each byte is widened to unsigned before shifting: a byte of 0x80 or more shifted by 24
        // as an int would run into the sign bit.
        const uint32_t v =
            static_cast<uint32_t>(data_[pos_]) | (static_cast<uint32_t>(data_[pos_ + 1]) << 8) |
            (static_cast<uint32_t>(data_[pos_ + 2]) << 16) | (static_cast<uint32_t>(data_[pos_ + 3]) << 24);
        pos_ += 4;
        return v;
    }
    std::vector<uint8_t> bytes(size_t n, const char* what) {
        need(n, what);
        std::vector<uint8_t> out(data_ + pos_, data_ + pos_ + n);
        pos_ += n;
        return out;
    }
    void skip(size_t n, const char* what) {
        need(n, what);
        pos_ += n;
    }

  private:
    void need(size_t n, const char* what) const {
        // Compares with what is left instead of adding n to pos_, which could overflow for a huge
        // n.
        if (n > left()) {
            throw PiplError(std::string("PiPL ends inside ") + what + " at byte " + std::to_string(pos_));
        }
    }
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Does no bounds check of its own: the caller must have made sure that at + 4 bytes exist.
uint32_t le32(const std::vector<uint8_t>& d, size_t at) {
    return static_cast<uint32_t>(d[at]) | (static_cast<uint32_t>(d[at + 1]) << 8) |
           (static_cast<uint32_t>(d[at + 2]) << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}

// Also unchecked. The result is signed, so bytes FF FF read as -1.
A_short le16(const std::vector<uint8_t>& d, size_t at) {
    return static_cast<A_short>(static_cast<uint16_t>(d[at] | (d[at + 1] << 8)));
}

}  // namespace

std::string fourCcText(uint32_t code) {
    std::string text;
    // Takes the highest byte first, so 0x6B696E64 comes out as "kind".
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned char c = static_cast<unsigned char>(code >> shift);
        if (c >= 0x20 && c < 0x7F) {
            text += static_cast<char>(c);
        } else {
            // Room for the backslash, the x, two hex digits and the terminating zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            text += hex;
        }
    }
    return text;
}

Pipl Pipl::parse(const uint8_t* data, size_t size) {
    // A null pointer with size 0 passes here and then fails as a block that ends inside the
    // header.
    if (!data && size) throw PiplError("PiPL has no bytes");
    Pipl p;
    // The reader works on the object's own copy, so the result does not depend on the caller's
    // buffer after the call.
    p.raw_.assign(data, data + size);
    Reader r(p.raw_.data(), p.raw_.size());
    p.headerVersion_ = static_cast<A_short>(r.u16("the header"));
    p.reserved_ = static_cast<int32_t>(r.u32("the header"));
    const uint32_t count = r.u32("the header");
    if (p.headerVersion_ != 1)
        throw PiplError("PiPL header version " + std::to_string(p.headerVersion_) + ", not 1");
    // Each property needs at least 16 bytes: a count that cannot fit is malformed.
    if (count > r.left() / 16) throw PiplError("PiPL claims " + std::to_string(count) + " properties");
    for (uint32_t i = 0; i < count; ++i) {
        PiplProperty prop;
        prop.vendor = r.u32("a property header");
        prop.key = r.u32("a property header");
        prop.id = static_cast<int32_t>(r.u32("a property header"));
        const uint32_t length = r.u32("a property header");
        if (prop.vendor != kPiplVendor) {
            throw PiplError("PiPL property " + std::to_string(i) + " has vendor '" + fourCcText(prop.vendor) +
                            "'");
        }
        // bytes() would refuse this too, but here the message can name the property and the length
        // it claims.
        if (length > r.left()) {
            throw PiplError("PiPL property '" + fourCcText(prop.key) + "' claims " + std::to_string(length) +
                            " bytes, " + std::to_string(r.left()) + " left");
        }
        prop.data = r.bytes(length, "property data");
        // Padding to the next multiple of 4; the last property may end the block early.
        const size_t pad = (4 - length % 4) % 4;
        // Between properties the padding is mandatory. After the last one it is skipped only if
        // complete; a partial pad stays unread and counts as trailing bytes.
        if (i + 1 < count || r.left() >= pad) r.skip(pad, "property padding");
        p.properties_.push_back(std::move(prop));
    }
    p.trailing_ = r.left();
    return p;
}

// The pointer refers into properties_, so it is usable only while this Pipl exists and is not
// assigned to.
const PiplProperty* Pipl::find(uint32_t key) const {
    for (const auto& prop : properties_) {
        if (prop.key == key) return &prop;
    }
    return nullptr;
}

const PiplProperty& Pipl::require(uint32_t key) const {
    const PiplProperty* prop = find(key);
    if (!prop) throw PiplError("PiPL has no '" + fourCcText(key) + "' property");
    return *prop;
}

uint32_t Pipl::u32(uint32_t key) const {
    const PiplProperty& prop = require(key);
    if (prop.data.size() != 4) throw PiplError("PiPL '" + fourCcText(key) + "' is not 4 bytes");
    return le32(prop.data, 0);
}

std::string Pipl::lengthPrefixed(uint32_t key) const {
    const PiplProperty& prop = require(key);
    // The first byte is the character count and does not count itself: 5 needs at least 6 bytes of
    // data. Further bytes after the string are allowed and ignored. The empty test must come
    // first, as data[0] is read next.
    if (prop.data.empty() || prop.data[0] + 1u > prop.data.size()) {
        throw PiplError("PiPL '" + fourCcText(key) + "' is no length-prefixed string");
    }
    return std::string(prop.data.begin() + 1, prop.data.begin() + 1 + prop.data[0]);
}

PF_SpecVersion Pipl::twoShorts(uint32_t key) const {
    const PiplProperty& prop = require(key);
    if (prop.data.size() != 4) throw PiplError("PiPL '" + fourCcText(key) + "' is not two 16-bit values");
    // Low-order value first in the block: bytes 02 00 01 00 give {2, 1}.
    return PF_SpecVersion{le16(prop.data, 0), le16(prop.data, 2)};
}

uint32_t Pipl::kind() const {
    return u32(kPiplKind);
}
std::string Pipl::name() const {
    return lengthPrefixed(kPiplName);
}
std::string Pipl::category() const {
    return lengthPrefixed(kPiplCategory);
}
std::string Pipl::matchName() const {
    return lengthPrefixed(kPiplMatchName);
}

// Takes the text up to the first zero byte and ignores what follows it. The zero must lie within
// the property's data, since padding is not part of it.
std::string Pipl::entryPoint() const {
    const PiplProperty& prop = require(kPiplEntryX64);
    size_t n = 0;
    while (n < prop.data.size() && prop.data[n] != 0)
        ++n;
    if (n == prop.data.size()) throw PiplError("PiPL '8664' is not zero-terminated");
    return std::string(prop.data.begin(), prop.data.begin() + n);
}

PF_SpecVersion Pipl::piplVersion() const {
    return twoShorts(kPiplPiplVersion);
}
PF_SpecVersion Pipl::specVersion() const {
    return twoShorts(kPiplSpecVersion);
}
uint32_t Pipl::version() const {
    return u32(kPiplVersion);
}

uint16_t Pipl::infoFlags() const {
    const PiplProperty& prop = require(kPiplInfoFlags);
    // Both widths are accepted, and only the first two bytes are used. The trip through the signed
    // A_short keeps the bits: 0x8000 becomes -32768 and then 0x8000 again.
    if (prop.data.size() != 2 && prop.data.size() != 4) throw PiplError("PiPL 'eINF' is not 16 bits");
    return static_cast<uint16_t>(le16(prop.data, 0));
}

uint32_t Pipl::globalFlags() const {
    return u32(kPiplGlobalFlags);
}
uint32_t Pipl::globalFlags2() const {
    return u32(kPiplGlobalFlags2);
}
uint32_t Pipl::aeFlags() const {
    return u32(kPiplAeFlags);
}

}  // namespace testhost
