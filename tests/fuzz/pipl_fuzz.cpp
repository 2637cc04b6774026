// Fuzz target of the PiPL reader and of fxrun's listing of it: any block
// either parses or is a PiplError, never a read past its end; a parsed
// block accounts for every byte (header, property headers, data, padding,
// trailing bytes), and each typed field and the --info listing either give a
// value or a PiplError. A broken rule aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "fuzz_check.h"
#include "module_info.h"
#include "pipl.h"

namespace {

constexpr size_t kHeaderBytes = 10;          // version, reserved, count
constexpr size_t kPropertyHeaderBytes = 16;  // vendor, key, id, length

template <class F>
void field(F&& read) {
    try {
        (void)read();
    } catch (const testhost::PiplError&) {
    }
}

std::FILE* sink() {
    static std::FILE* file = std::fopen("/dev/null", "w");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using testhost::Pipl;
    Pipl pipl;
    try {
        pipl = Pipl::parse(data, size);
    } catch (const testhost::PiplError&) {
        return 0;
    }
    size_t used = kHeaderBytes + pipl.trailingBytes();
    for (const auto& prop : pipl.properties()) {
        FUZZ_CHECK(prop.vendor == testhost::kPiplVendor);
        used += kPropertyHeaderBytes + prop.data.size();
    }
    // Padding adds at most 3 bytes per property.
    FUZZ_CHECK(used <= size && size - used <= 3 * pipl.properties().size());
    FUZZ_CHECK(pipl.raw().size() == size);

    field([&] { return pipl.kind(); });
    field([&] { return pipl.name(); });
    field([&] { return pipl.category(); });
    field([&] { return pipl.entryPoint(); });
    field([&] { return pipl.matchName(); });
    field([&] { return pipl.piplVersion(); });
    field([&] { return pipl.specVersion(); });
    field([&] { return pipl.version(); });
    field([&] { return pipl.infoFlags(); });
    field([&] { return pipl.globalFlags(); });
    field([&] { return pipl.globalFlags2(); });
    field([&] { return pipl.aeFlags(); });
    if (std::FILE* out = sink()) fxrun::printPipl(out, pipl);
    return 0;
}
