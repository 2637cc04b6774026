// Fuzz target of the blur's render pipeline, renderPipeline<P> as the render
// body calls it, through the stand-in host: one input picks the depth, a
// small frame (sides 0..40, odd rowbytes and paddings, at times worlds of
// another size, without pixels, with short or bottom-up rows), every value
// of the render (sane or none a slider allows: NaN, infinities, negative,
// huge, any int), the resolution and quality, 1..3 threads, the pixels (16
// bits and float channels out of range or as raw bit patterns at times) and
// host faults (new world, copy, iterate_generic, RGBtoHLS and scratch blocks
// failing at any call, suites missing, progress cancelled).
// Rules: the render answers 0 or a host error code (thrown only as an
// AEUtil::AEException, the long 516 or std::bad_alloc); without a fault it
// answers 0; refused worlds answer 516 with the output untouched and no
// world made; the input and every byte around the output's pixels are left
// alone; where the input's pixels lie in their depth's range the output's
// do too (finite for float); afterwards no world, handle, lock, scratch
// block or suite is held. A broken rule aborts.
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

#include "blur/render_pipeline.h"
#include "blur/scratch_block.h"
#include "engine/pixels.h"
#include "framework/render_context.h"
#include "framework/suite_cache.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "host.h"
#include "module_checks.h"
#include "share/AEUtil/ae_exception.h"
#include "value_input.h"
#include "world.h"

namespace {

using fuzz::Input;

// Scratch blocks that fail from the armed allocation on, and a count of the
// blocks not given back.
struct FailingScratch {
    static inline std::atomic<int> calls{0}, live{0}, failAt{0};
    static inline std::atomic<bool> andAfter{false};
    static inline std::atomic<int> failed{0};

    static void* allocate(std::size_t bytes) noexcept {
        const int n = ++calls;
        const int at = failAt;
        if (at > 0 && (n == at || (andAfter && n > at))) {
            ++failed;
            return nullptr;
        }
        void* block = ::operator new(bytes, std::nothrow);
        if (block) ++live;
        return block;
    }
    static void release(void* block) noexcept {
        if (!block) return;
        --live;
        ::operator delete(block);
    }

    FailingScratch(int at, bool after) : previous(blur::setScratchHooks({&allocate, &release})) {
        calls = 0;
        live = 0;
        failed = 0;
        failAt = at;
        andAfter = after;
    }
    ~FailingScratch() { blur::setScratchHooks(previous); }
    blur::ScratchHooks previous;
};

PF_RationalScale readScale(Input& in) {
    switch (in.u8() % 8) {
        case 0:
            return {1, 2};
        case 1:
            return {1, 4};
        case 2:
            return {0, 1};
        case 3:
            return {1, 0};
        case 4:
            return {-3, 2};
        case 5:
            return {static_cast<A_long>(in.i32()), in.u32()};
        default:
            return {1, 1};
    }
}

framework::RenderContext readValues(Input& in) {
    using fuzz::readDouble;
    using fuzz::readFlag;
    using fuzz::readInt;
    framework::RenderContext c;
    c.blurType = readInt(in, 1, 2);
    c.blurAmount = readDouble(in, 0, 30);
    c.repeatNum = readInt(in, 1, 10);
    c.blurAspect = readDouble(in, -100, 100);
    c.brightness = readDouble(in, 0, 100);
    c.amountR = readDouble(in, 0, 30);
    c.amountG = readDouble(in, 0, 30);
    c.amountB = readDouble(in, 0, 30);
    c.autoAlpha = readFlag(in);
    c.amountA = readDouble(in, 0, 30);
    for (framework::KeyColorSetting& k : c.keys) {
        k.enable = readFlag(in);
        k.color = {in.u8(), in.u8(), in.u8(), in.u8()};
        k.range = readDouble(in, 0, 50);
    }
    c.mode = readInt(in, 1, 3);
    c.invert = readFlag(in);
    c.keepDivision = readFlag(in);
    return c;
}

// How a world's rows lie: as the host makes them, or refused by the render.
enum class Rows { plain, noPixels, short_, bottomUp };

struct Shape {
    int width = 0, height = 0;
    A_long padding = 0;
    Rows rows = Rows::plain;
};

// Paddings keep the channels aligned, so odd ones only at 8 bits.
template <class P>
Shape readShape(Input& in, int width, int height) {
    Shape s{width, height, 0, Rows::plain};
    const uint8_t b = in.u8();
    s.padding = static_cast<A_long>((b & 15) * alignof(decltype(P::a)));
    if ((b >> 4) == 15) s.rows = static_cast<Rows>(1 + in.u8() % 3);
    return s;
}

template <class P>
constexpr int kDepth = sizeof(P) == 4   ? 8
                       : sizeof(P) == 8 ? 16
                                        : 32;

// Channel values from the input bytes; 16-bit channels above 32768 and float
// bit patterns only when raw.
template <class P>
void fillPixels(testhost::World& world, Input& in, bool raw) {
    using C = decltype(P::a);
    const uint8_t* bytes = in.rest();
    const size_t count = in.left();
    size_t at = 0;
    auto next = [&]() -> uint32_t {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | (count ? bytes[at++ % count] : static_cast<uint8_t>(at++ * 37));
        return v;
    };
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            C* ch = &world.at<P>(x, y).a;
            for (int i = 0; i < 4; ++i) {
                const uint32_t v = next();
                if constexpr (sizeof(C) == 1) {
                    ch[i] = static_cast<C>(v);
                } else if constexpr (sizeof(C) == 2) {
                    ch[i] = static_cast<C>(raw ? v : v % 32769);
                } else {
                    ch[i] = raw ? std::bit_cast<float>(v) : static_cast<float>(v % 40001) / 32768.0f - 0.1f;
                }
            }
        }
    }
}

// Every channel within what the depth holds, and (float) small enough that
// no blur or gain of them overflows.
template <class P>
bool inDepthRange(const testhost::World& world) {
    using C = decltype(P::a);
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            const C* ch = &world.at<P>(x, y).a;
            for (int i = 0; i < 4; ++i) {
                if constexpr (sizeof(C) == 2) {
                    if (ch[i] > 32768) return false;
                } else if constexpr (sizeof(C) == 4) {
                    if (!std::isfinite(ch[i]) || std::fabs(ch[i]) > 1e20f) return false;
                }
            }
        }
    }
    return true;
}

// A world of a shape whose PF_EffectWorld is changed as its rows say while
// the render runs, and put back for the checks.
class ShapedWorld {
  public:
    ShapedWorld(const Shape& s, int depth, size_t pixel)
        : world(s.width, s.height, depth, {.paddingBytes = s.padding}), rows_(s.rows), pixel_(pixel) {}
    ~ShapedWorld() { restore(); }
    ShapedWorld(const ShapedWorld&) = delete;
    ShapedWorld& operator=(const ShapedWorld&) = delete;

    bool refused() const { return rows_ != Rows::plain; }
    PF_EffectWorld* apply() {
        original_ = *world.get();
        applied_ = true;
        PF_EffectWorld& e = *world.get();
        switch (rows_) {
            case Rows::plain:
                break;
            case Rows::noPixels:
                e.data = nullptr;
                break;
            case Rows::short_:
                e.rowbytes = static_cast<A_long>(e.width * pixel_) - 1;
                break;
            case Rows::bottomUp:
                if (e.height > 0) e.data = world.row(e.height - 1);
                e.rowbytes = -e.rowbytes;
                break;
        }
        return &e;
    }
    void restore() {
        if (applied_) *world.get() = original_;
        applied_ = false;
    }

    testhost::World world;

  private:
    Rows rows_;
    size_t pixel_;
    PF_EffectWorld original_{};
    bool applied_ = false;
};

struct Faults {
    testhost::FaultTrigger* trigger = nullptr;  // armed host service
    int scratchAt = 0;
    bool andAfter = false;
    bool missingSuite = false;
    bool noIterate = false, noRgbToHls = false;
    int cancelAfter = 0;
    bool any() const {
        return trigger || scratchAt || missingSuite || noIterate || noRgbToHls || cancelAfter;
    }
};

Faults readFaults(Input& in, testhost::Host& host) {
    Faults f;
    const uint8_t which = in.u8();
    const uint8_t nth = in.u8();
    f.andAfter = nth & 0x80;
    const int at = 1 + (nth & 0x3F);
    testhost::HostFaults& hf = host.faults();
    switch (which % 16) {
        case 0:
            f.trigger = &host.worlds().makeFault();
            break;
        case 1:
            f.trigger = &hf.copy;
            break;
        case 2:
            f.trigger = &hf.iterateGeneric;
            break;
        case 3:
            f.trigger = &hf.rgbToHls;
            break;
        case 4:
            f.scratchAt = at;
            break;
        case 5: {
            static const std::pair<const char*, A_long> kSuites[] = {
                {kPFWorldSuite, kPFWorldSuiteVersion1},
                {kPFWorldSuite, kPFWorldSuiteVersion2},
                {kPFWorldTransformSuite, kPFWorldTransformSuiteVersion1},
                {kPFHandleSuite, kPFHandleSuiteVersion2},
            };
            for (size_t i = 0; i < std::size(kSuites); ++i)
                if ((nth >> i) & 1) host.settings().removeSuite(kSuites[i].first, kSuites[i].second);
            f.missingSuite = !host.settings().missingSuites.empty();
            break;
        }
        case 6:
            f.noIterate = nth & 1;
            f.noRgbToHls = nth & 2;
            break;
        case 7:
            f.cancelAfter = at;
            host.settings().progressCancelAfter = at;
            break;
        default:
            break;
    }
    if (f.trigger) f.trigger->arm(at, f.andAfter);
    return f;
}

template <class P>
void run(Input& in, testhost::Host& host) {
    const int width = in.u8() % 41, height = in.u8() % 41;
    const Shape inShape = readShape<P>(in, width, height);
    Shape outShape = readShape<P>(in, width, height);
    const uint8_t sizeBits = in.u8();
    if ((sizeBits & 7) == 0) {
        outShape.width = (width + 1 + (sizeBits >> 3) % 3) % 41;
        outShape.height = (height + (sizeBits >> 5) % 2) % 41;
    }
    framework::RenderContext values = readValues(in);
    const Faults faults = readFaults(in, host);
    const bool raw = in.u8() & 1;

    ShapedWorld input(inShape, kDepth<P>, sizeof(P));
    ShapedWorld output(outShape, kDepth<P>, sizeof(P));
    fillPixels<P>(input.world, in, raw);
    fillPixels<P>(output.world, in, true);  // any bytes: a render that skips a pixel shows
    const testhost::World inputBefore = input.world.clone();
    const testhost::World outputBefore = output.world.clone();
    const bool saneInput = inDepthRange<P>(input.world);

    PF_InData inData = host.makeInData();
    PF_UtilCallbacks utils = *inData.utils;
    if (faults.noIterate) utils.iterate_generic = nullptr;
    if (faults.noRgbToHls) utils.colorCB.RGBtoHLS = nullptr;
    inData.utils = &utils;
    values.inData = &inData;
    values.pixelFormat = input.world.format();
    values.inputWorld = input.apply();
    values.outputWorld = output.apply();

    const bool mismatched = inShape.width != outShape.width || inShape.height != outShape.height;
    const bool empty = width == 0 || height == 0;
    const bool refused = mismatched || (!empty && (input.refused() || output.refused()));

    FailingScratch scratch(faults.scratchAt, faults.andAfter);
    framework::createSuiteCache(host.basicSuite());
    PF_Err err = PF_Err_NONE;
    try {
        err = blur::renderPipeline<P>(&values);
    } catch (const AEUtil::AEException& e) {
        err = e.code();
        FUZZ_CHECK(err != PF_Err_NONE);
    } catch (A_long code) {
        err = code;
        FUZZ_CHECK(code == PF_Err_BAD_CALLBACK_PARAM && faults.missingSuite);
    } catch (const std::bad_alloc&) {
        err = PF_Err_OUT_OF_MEMORY;
    }
    framework::releaseSuiteCache();
    input.restore();
    output.restore();

    FUZZ_CHECK(fuzz::isHostErrorCode(err));
    const int tripped = faults.trigger ? faults.trigger->trips() : 0;
    const bool faulted =
        tripped || FailingScratch::failed || faults.missingSuite || faults.noIterate || faults.noRgbToHls ||
        (faults.cancelAfter && host.progress().reports().size() >= size_t(faults.cancelAfter));
    if (refused) {
        FUZZ_CHECK(err == PF_Err_BAD_CALLBACK_PARAM);
        FUZZ_CHECK(output.world.samePixels(outputBefore));
        FUZZ_CHECK(host.worlds().stats().made == 0);
    } else if (!faults.any() || !faulted) {
        FUZZ_CHECK(err == PF_Err_NONE);
    }
    FUZZ_CHECK(input.world.samePixels(inputBefore));
    FUZZ_CHECK(input.world.guardsIntact() && output.world.guardsIntact());
    if (err == PF_Err_NONE && !refused && saneInput) FUZZ_CHECK(inDepthRange<P>(output.world));

    fuzz::checkLedgersClear(host);
    FUZZ_CHECK(FailingScratch::live == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const uint8_t depth = in.u8();
    const uint8_t hostBits = in.u8();
    testhost::HostSettings settings;
    settings.threads = 1 + hostBits % 3;
    settings.serialIterate = hostBits & 4;
    settings.quality = hostBits & 8 ? PF_Quality_LO : PF_Quality_HI;
    settings.worldLayout.paddingBytes = hostBits & 16 ? 4 * (hostBits >> 5) : 16;
    settings.downsampleX = readScale(in);
    settings.downsampleY = readScale(in);
    testhost::Host host(settings);
    switch (depth % 3) {
        case 0:
            run<aa::Pixel8>(in, host);
            break;
        case 1:
            run<aa::Pixel16>(in, host);
            break;
        default:
            run<aa::PixelF32>(in, host);
            break;
    }
    return 0;
}
