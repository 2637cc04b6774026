// Fuzz target of the "-L CODE" command-line scan: the input up to its first
// zero byte is the line, in a buffer that ends at its terminator, so that any
// read past the end is caught. The code must be what a scan can give: its
// characters side by side in the low bytes, none of them a lower-case
// letter, a blank or a zero byte. A broken rule aborts.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz_check.h"
#include "share/host_queries.h"

namespace {

bool possibleCode(uint32_t code) {
    bool started = false;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const uint8_t c = static_cast<uint8_t>(code >> shift);
        if (c == 0) {
            if (started) return false;
            continue;
        }
        started = true;
        if ((c >= 'a' && c <= 'z') || c == ' ' || c == '\t') return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t length = strnlen(reinterpret_cast<const char*>(data), size);
    const auto line = std::make_unique<char[]>(length + 1);
    std::memcpy(line.get(), data, length);
    line[length] = '\0';
    FUZZ_CHECK(possibleCode(scanLanguageCode(line.get())));
    return 0;
}
