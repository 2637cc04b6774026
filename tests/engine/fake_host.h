// A minimal host for the engine's entry: the basic suite, "PF World Suite" 1
// and "PF World Transform Suite" 1, with counters and injected faults. One
// FakeHost lives at a time (the suites are plain C function tables).
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "effect_world.h"
#include "in_out_data.h"
#include "suites.h"
#include "test_image.h"

namespace aa::test {

// The suite functions are static and receive no pointer to the host, so they reach its counters
// and faults through current(). A test sets the fault fields before it calls the engine and reads
// the counters afterwards.
class FakeHost {
  public:
    PF_InData inData{};
    // Must match the depth of the worlds given to copy; the default suits 8-bit pixels of four
    // channels.
    size_t pixelBytes = 4;  // what copy moves per pixel

    // Faults.
    bool noWorldSuite = false;
    bool noTransformSuite = false;
    PF_Err copyResult = PF_Err_NONE;
    PF_Err newWorldResult = PF_Err_NONE;
    // Taken off the true pitch: at width 10 the row has 52 bytes, so a value of 20 reports 32,
    // less than the 40 that the pixels need.
    A_long rowbytesShortBy = 0;  // reports a pitch below what the world needs
    bool nullWorldData = false;

    // What the engine did.
    int acquired = 0, released = 0, copies = 0, newWorlds = 0, disposals = 0;
    A_long worldWidth = 0, worldHeight = 0;
    // Starts at -1 so that a test can tell flags of 0 from a world that was never requested.
    PF_WorldFlags worldFlags = -1;
    PF_ProgPtr worldRef = nullptr;
    // Stays true while each copy passes null for both rectangles; one non-null rectangle makes it
    // false for good.
    bool nullRects = true;

    FakeHost() {
        current() = this;
        inData.pica_basicP = &basic_;
        // An arbitrary recognisable handle that is not dereferenced here. Tests can compare it
        // with worldRef.
        inData.effect_ref = reinterpret_cast<PF_ProgPtr>(0x5EED);
    }
    ~FakeHost() { current() = nullptr; }
    // A copy would leave current() and inData.pica_basicP pointing into the first object.
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // The world borrows the image's bytes and copies nothing, so the image must outlive it.
    template <class P>
    static PF_EffectWorld world(Image<P>& img) {
        PF_EffectWorld w{};
        w.data = img.bytes.data();
        w.rowbytes = A_long(img.rowbytes);
        w.width = img.width;
        w.height = img.height;
        return w;
    }

  private:
    static FakeHost*& current() {
        static FakeHost* host = nullptr;
        return host;
    }

    static SPErr acquire(const char* name, A_long version, const void** suite) {
        FakeHost& h = *current();
        *suite = nullptr;
        if (!std::strcmp(name, kPFWorldSuite) && version == 1 && !h.noWorldSuite) *suite = &h.worldSuite_;
        if (!std::strcmp(name, kPFWorldTransformSuite) && version == 1 && !h.noTransformSuite)
            *suite = &h.transformSuite_;
        // A refused suite is not counted, so acquired and released balance when each successful
        // acquire is released.
        if (!*suite) return kSPSuiteNotFoundError;
        ++h.acquired;
        return kSPNoError;
    }
    static SPErr release(const char*, A_long) {
        ++current()->released;
        return kSPNoError;
    }
    static PF_Err copy(PF_ProgPtr, PF_EffectWorld* src, PF_EffectWorld* dst, PF_Rect* srcRect,
                       PF_Rect* dstRect) {
        FakeHost& h = *current();
        ++h.copies;
        h.nullRects = h.nullRects && !srcRect && !dstRect;
        // The call is counted before the fault is returned, and the destination stays untouched.
        if (h.copyResult) return h.copyResult;
        // Goes row by row because the two pitches may differ. The size comes from the source, so
        // the destination must be at least as large.
        for (A_long y = 0; y < src->height; ++y)
            std::memcpy(static_cast<uint8_t*>(dst->data) + ptrdiff_t(y) * dst->rowbytes,
                        static_cast<const uint8_t*>(src->data) + ptrdiff_t(y) * src->rowbytes,
                        size_t(src->width) * h.pixelBytes);
        return PF_Err_NONE;
    }
    static PF_Err newWorld(PF_ProgPtr ref, A_long width, A_long height, PF_WorldFlags flags,
                           PF_EffectWorld* w) {
        FakeHost& h = *current();
        ++h.newWorlds;
        h.worldRef = ref;
        h.worldWidth = width;
        h.worldHeight = height;
        h.worldFlags = flags;
        if (h.newWorldResult) return h.newWorldResult;
        const A_long rowbytes = width * 4 + 12;  // padded, like a real host
        // The bytes belong to the host until it is destroyed. The 0xCD fill makes memory the
        // engine has not written easy to spot.
        h.memory_.push_back(std::make_unique<std::vector<uint8_t>>(size_t(rowbytes) * height, 0xCD));
        *w = PF_EffectWorld{};
        w->data = h.nullWorldData ? nullptr : h.memory_.back()->data();
        w->rowbytes = rowbytes - h.rowbytesShortBy;
        w->width = width;
        w->height = height;
        return PF_Err_NONE;
    }
    // Counts the call and frees nothing, so the buffer stays readable after disposal.
    static PF_Err disposeWorld(PF_ProgPtr, PF_EffectWorld*) {
        ++current()->disposals;
        return PF_Err_NONE;
    }

    SPBasicSuite basic_{acquire, release};
    PF_WorldSuite1 worldSuite_{newWorld, disposeWorld, nullptr};
    PF_WorldTransformSuite1 transformSuite_{nullptr, nullptr, nullptr, copy, nullptr};
    std::vector<std::unique_ptr<std::vector<uint8_t>>> memory_;
};

}  // namespace aa::test
