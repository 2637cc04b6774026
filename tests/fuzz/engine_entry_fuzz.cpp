// Fuzz target of the engine's entry, renderAntiAlias, as a host calls it:
// one input picks the pixel format (the three known ones, the placeholder
// "badf" or any code), key mode, edge rule, the ten settings (any int at
// times), the two worlds (sizes, padded, short, bottom-up or absurd
// rowbytes, null data, null worlds, mismatched sizes, one world as both
// input and output), host faults (suites missing, copy and new_world
// failing, a map world too short or without pixels) and the pixels.
// Rules: the call returns a host error code or throws only the long 516;
// nothing outside the worlds' pixels is written; a world the checks refuse
// and an unknown format leave every byte alone, with the entry's code;
// suites and map worlds are given back. A broken rule aborts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "anti_alias.h"
#include "fake_host.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "kernel_frame.h"
#include "settings_input.h"

namespace aa::test {
namespace {

using fuzz::Input;

// A world's memory with guard bytes before and after it and in each row's
// padding; data may start at the last row (bottom-up, negative rowbytes).
class WorldMemory {
  public:
    static constexpr size_t kGuard = 64;
    static constexpr uint8_t kGuardByte = 0xC3;

    // rows rows of pitch bytes, of which rowSpan are pixels.
    WorldMemory(size_t rows, size_t pitch, size_t rowSpan)
        : rows_(rows), pitch_(pitch), rowSpan_(rowSpan), bytes_(2 * kGuard + rows * pitch, kGuardByte) {}

    uint8_t* row(size_t y) { return bytes_.data() + kGuard + y * pitch_; }
    void fill(Input& in) {
        for (size_t y = 0; y < rows_; ++y)
            for (size_t i = 0; i < rowSpan_; ++i)
                row(y)[i] =
                    in.left() ? in.rest()[(y * rowSpan_ + i) % in.left()] : static_cast<uint8_t>(i * 37);
    }
    bool guardsIntact() const {
        for (size_t i = 0; i < bytes_.size(); ++i) {
            const bool pixel = i >= kGuard && i < bytes_.size() - kGuard && (i - kGuard) % pitch_ < rowSpan_;
            if (!pixel && bytes_[i] != kGuardByte) return false;
        }
        return true;
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

  private:
    size_t rows_, pitch_, rowSpan_;
    std::vector<uint8_t> bytes_;
};

size_t pixelSize(uint32_t format) {
    return format == kPixelFormatArgb64 ? 8 : format == kPixelFormatArgb128 ? 16 : 4;
}

uint32_t readFormat(Input& in) {
    switch (in.u8() % 6) {
        case 0:
        case 1:
            return kPixelFormatArgb32;
        case 2:
            return kPixelFormatArgb64;
        case 3:
            return kPixelFormatArgb128;
        case 4:
            return kPixelFormatBad;
        default:
            return in.u32();
    }
}

// How one world's rows lie in memory.
enum class Pitch { padded, shortByAPixel, bottomUp, absurd };

struct WorldShape {
    int width = 0, height = 0;
    Pitch pitch = Pitch::padded;
    int padPixels = 0;  // 0: rows packed
    bool nullData = false;
};

WorldShape readShape(Input& in) {
    WorldShape s;
    const uint8_t size = in.u8();
    s.width = size & 0x80 ? -static_cast<int>(size & 3) : 1 + (size % 40);
    s.height = 1 + in.u8() % 40;
    const uint8_t pitch = in.u8();
    s.pitch = static_cast<Pitch>(pitch % 4);
    s.padPixels = (pitch >> 2) & 7;
    s.nullData = (pitch >> 5) == 7;
    return s;
}

// A world of a shape over its own memory, whose rows lie memory.pitch apart.
// A short pitch claims less than the rows in memory; an absurd size or
// rowbytes only ever describes a one-row world, whose other rows are never
// to be read.
struct TestWorld {
    size_t pixel;
    size_t span;   // bytes of one row's pixels
    size_t pitch;  // bytes from one row to the next in memory
    WorldMemory memory;
    PF_EffectWorld world{};

    TestWorld(const WorldShape& s, size_t pixelBytes, Input& in)
        : pixel(pixelBytes),
          span(s.width > 0 ? s.width * pixelBytes : 0),
          pitch(std::max<size_t>(span + s.padPixels * pixelBytes, 4)),
          memory(s.height, pitch, span) {
        memory.fill(in);
        world.width = s.width;
        world.height = s.height;
        world.rowbytes = static_cast<A_long>(pitch);
        world.data = memory.row(0);
        switch (s.pitch) {
            case Pitch::padded:
                break;
            case Pitch::shortByAPixel:
                world.rowbytes = static_cast<A_long>(span) - static_cast<A_long>(pixel);
                break;
            case Pitch::bottomUp:
                world.data = memory.row(s.height - 1);
                world.rowbytes = -static_cast<A_long>(pitch);
                break;
            case Pitch::absurd:
                world.height = 1;
                if (s.padPixels & 1) world.rowbytes = 0x7FFFFFF0;
                if (s.padPixels & 2) world.width = kMaxFrameSide + 1;
                break;
        }
        if (s.nullData) world.data = nullptr;
    }

    // Whether the engine's world checks must refuse this world.
    bool refused() const {
        if (!world.data || world.width > kMaxFrameSide) return true;
        const int64_t rowbytes = world.rowbytes < 0 ? -int64_t(world.rowbytes) : world.rowbytes;
        return world.height > 1 && rowbytes < int64_t(world.width) * int64_t(pixel);
    }
};

struct HostFaults {
    bool noBasicSuite, noInData, noWorldSuite, noTransformSuite, copyFails, newWorldFails, shortMap, nullMap;
};

HostFaults readFaults(Input& in) {
    const uint8_t bits = in.u8();
    const uint8_t more = in.u8();
    // Most inputs run without faults; the rare bits pick one or more.
    const bool any = (more & 3) == 0;
    return {any && (bits & 1),  any && (bits & 2),  any && (bits & 4),  any && (bits & 8),
            any && (bits & 16), any && (bits & 32), any && (bits & 64), any && (bits & 128)};
}

void run(Input& in) {
    const uint32_t format = readFormat(in);
    const EdgeRule rule = in.u8() & 1 ? opaqueOnly : withTransparent;
    const AntiAliasSettings settings = fuzz::readSettings(in);
    const HostFaults faults = readFaults(in);
    const uint8_t layout = in.u8();
    const bool inPlace = layout & 1;
    const bool nullInput = (layout & 0x0E) == 0x0E;
    const bool nullOutput = (layout & 0x0E) == 0x0C;
    const WorldShape inShape = readShape(in);
    WorldShape outShape = inShape;
    if (layout & 0x10) outShape = readShape(in);  // often of another size then
    const size_t pixel = pixelSize(format);

    TestWorld input(inShape, pixel, in);
    TestWorld output(outShape, pixel, in);
    const std::vector<uint8_t> inputBefore = input.memory.bytes();
    const std::vector<uint8_t> outputBefore = output.memory.bytes();

    FakeHost host;
    host.pixelBytes = pixel;
    host.noWorldSuite = faults.noWorldSuite;
    host.noTransformSuite = faults.noTransformSuite;
    host.copyResult = faults.copyFails ? PF_Err_OUT_OF_MEMORY : PF_Err_NONE;
    host.newWorldResult = faults.newWorldFails ? PF_Err_OUT_OF_MEMORY : PF_Err_NONE;
    host.rowbytesShortBy = faults.shortMap ? 16 : 0;
    host.nullWorldData = faults.nullMap;
    if (faults.noBasicSuite) host.inData.pica_basicP = nullptr;

    PF_EffectWorld* inWorld = nullInput ? nullptr : &input.world;
    PF_EffectWorld* outWorld = nullOutput ? nullptr : inPlace ? inWorld : &output.world;
    const AntiAliasParams params{
        settings, faults.noInData ? nullptr : &host.inData, format, inWorld, outWorld, rule};
    int result = 0;
    bool threw = false;
    try {
        result = renderAntiAlias(params);
    } catch (A_long err) {
        FUZZ_CHECK(err == PF_Err_BAD_CALLBACK_PARAM);
        threw = true;
    }

    const TestWorld& target = inPlace ? input : output;
    FUZZ_CHECK(input.memory.guardsIntact() && target.memory.guardsIntact());
    FUZZ_CHECK(inPlace || input.memory.bytes() == inputBefore);
    FUZZ_CHECK(host.acquired == host.released);
    const int mapWorlds = host.newWorldResult || host.nullWorldData ? 0 : host.newWorlds;
    FUZZ_CHECK(host.disposals == mapWorlds);
    if (threw) return;

    // What the entry refuses before it writes anything, in the order it checks.
    const bool known =
        format == kPixelFormatArgb32 || format == kPixelFormatArgb64 || format == kPixelFormatArgb128;
    int refusal = -1;
    if (!known) {
        refusal = PF_Err_UNRECOGNIZED_PARAM_TYPE;
    } else if (!inWorld || !outWorld) {
        refusal = PF_Err_INTERNAL_STRUCT_DAMAGED;
    } else if (inWorld->width != outWorld->width || inWorld->height != outWorld->height) {
        refusal = PF_Err_BAD_CALLBACK_PARAM;
    } else if (inWorld->width <= 0 || inWorld->height <= 0) {
        refusal = PF_Err_NONE;
    } else if (input.refused() || (!inPlace && output.refused())) {
        refusal = PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    if (refusal >= 0) {
        FUZZ_CHECK(result == refusal);
        FUZZ_CHECK(input.memory.bytes() == inputBefore && output.memory.bytes() == outputBefore);
        return;
    }
    FUZZ_CHECK(result == PF_Err_NONE || result == PF_Err_INTERNAL_STRUCT_DAMAGED ||
               result == PF_Err_OUT_OF_MEMORY);
}

}  // namespace
}  // namespace aa::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    aa::test::run(in);
    return 0;
}
