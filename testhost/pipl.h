// Reader of a PiPL property block: a 16-bit version 1, a 32-bit reserved 0,
// a 32-bit property count, then the properties ('8BIM', key, id, length,
// data, the next one at the next multiple of 4). All integers little-endian;
// four-character codes are 32-bit values ('kind' reads as PF_FourCC('k','i','n','d')).
// Every read is bounds-checked: a malformed block is a PiplError, never a
// read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "host_types.h"

namespace testhost {

class PiplError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct PiplProperty {
    uint32_t vendor = 0;
    uint32_t key = 0;
    int32_t id = 0;
    std::vector<uint8_t> data;  // `length` bytes, padding excluded
};

// Property keys.
constexpr uint32_t kPiplVendor = static_cast<uint32_t>(PF_FourCC('8', 'B', 'I', 'M'));
constexpr uint32_t kPiplKind = static_cast<uint32_t>(PF_FourCC('k', 'i', 'n', 'd'));
constexpr uint32_t kPiplName = static_cast<uint32_t>(PF_FourCC('n', 'a', 'm', 'e'));
constexpr uint32_t kPiplCategory = static_cast<uint32_t>(PF_FourCC('c', 'a', 't', 'g'));
constexpr uint32_t kPiplEntryX64 = static_cast<uint32_t>(PF_FourCC('8', '6', '6', '4'));
constexpr uint32_t kPiplPiplVersion = static_cast<uint32_t>(PF_FourCC('e', 'P', 'V', 'R'));
constexpr uint32_t kPiplSpecVersion = static_cast<uint32_t>(PF_FourCC('e', 'S', 'V', 'R'));
constexpr uint32_t kPiplVersion = static_cast<uint32_t>(PF_FourCC('e', 'V', 'E', 'R'));
constexpr uint32_t kPiplInfoFlags = static_cast<uint32_t>(PF_FourCC('e', 'I', 'N', 'F'));
constexpr uint32_t kPiplGlobalFlags = static_cast<uint32_t>(PF_FourCC('e', 'G', 'L', 'O'));
constexpr uint32_t kPiplGlobalFlags2 = static_cast<uint32_t>(PF_FourCC('e', 'G', 'L', '2'));
constexpr uint32_t kPiplMatchName = static_cast<uint32_t>(PF_FourCC('e', 'M', 'N', 'A'));
constexpr uint32_t kPiplAeFlags = static_cast<uint32_t>(PF_FourCC('a', 'e', 'F', 'L'));
constexpr uint32_t kPiplKindEffect = static_cast<uint32_t>(PF_FourCC('e', 'F', 'K', 'T'));

// "kind" for a code; non-printable bytes as \xNN.
std::string fourCcText(uint32_t code);

class Pipl {
  public:
    // Throws PiplError naming what is wrong and where.
    static Pipl parse(const uint8_t* data, size_t size);
    static Pipl parse(const std::vector<uint8_t>& bytes) { return parse(bytes.data(), bytes.size()); }

    A_short headerVersion() const { return headerVersion_; }  // 1
    int32_t reserved() const { return reserved_; }            // 0
    const std::vector<PiplProperty>& properties() const { return properties_; }
    const std::vector<uint8_t>& raw() const { return raw_; }
    size_t trailingBytes() const { return trailing_; }  // bytes after the last property

    bool has(uint32_t key) const { return find(key) != nullptr; }
    const PiplProperty* find(uint32_t key) const;  // first with that key, or null

    // Typed fields; each throws PiplError when its property is missing or of
    // the wrong length or form.
    uint32_t kind() const;
    std::string name() const;            // length-prefixed string
    std::string category() const;        // length-prefixed string
    std::string entryPoint() const;      // '8664', zero-terminated string
    std::string matchName() const;       // length-prefixed string
    PF_SpecVersion piplVersion() const;  // 'ePVR': two 16-bit values
    PF_SpecVersion specVersion() const;  // 'eSVR'
    uint32_t version() const;            // 'eVER'
    uint16_t infoFlags() const;          // 'eINF'
    uint32_t globalFlags() const;        // 'eGLO'
    uint32_t globalFlags2() const;       // 'eGL2'
    uint32_t aeFlags() const;            // 'aeFL'

  private:
    const PiplProperty& require(uint32_t key) const;
    uint32_t u32(uint32_t key) const;
    std::string lengthPrefixed(uint32_t key) const;
    PF_SpecVersion twoShorts(uint32_t key) const;

    A_short headerVersion_ = 0;
    int32_t reserved_ = 0;
    std::vector<PiplProperty> properties_;
    std::vector<uint8_t> raw_;
    size_t trailing_ = 0;
};

}  // namespace testhost
