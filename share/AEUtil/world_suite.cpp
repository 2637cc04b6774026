// Making and disposing of host worlds: "PF World Suite" 2, acquired for each
// call through the suite cache's basic suite, or the cached version 1 when the
// host has no version 2.
#include <memory>

#include "framework/suite_cache.h"
#include "share/AEUtil/ae_exception.h"
#include "share/AEUtil/effect_world_ptr.h"
#include "share/AEUtil/world_block.h"

namespace AEUtil {

namespace {

// "PF World Suite" 2 for one call; null when the host has none (or there is no
// suite cache). Released by whoever holds it.
class WorldSuite2Lease {
  public:
    WorldSuite2Lease() : basic_(framework::suiteCacheBasic()) {
        const void* suite = nullptr;
        if (basic_ && basic_->AcquireSuite(kPFWorldSuite, kPFWorldSuiteVersion2, &suite) == kSPNoError)
            suite_ = static_cast<const PF_WorldSuite2*>(suite);
    }
    ~WorldSuite2Lease() { (void)release(); }
    WorldSuite2Lease(const WorldSuite2Lease&) = delete;
    WorldSuite2Lease& operator=(const WorldSuite2Lease&) = delete;

    const PF_WorldSuite2* get() const { return suite_; }

    // Gives the suite back; the release's error.
    PF_Err release() {
        if (!suite_) return PF_Err_NONE;
        suite_ = nullptr;
        return basic_->ReleaseSuite(kPFWorldSuite, kPFWorldSuiteVersion2);
    }

  private:
    const SPBasicSuite* basic_;
    const PF_WorldSuite2* suite_ = nullptr;
};

// Each maker fills world and tells whether the host made it.
PF_Err newWorldSuite2(WorldSuite2Lease& suite, PF_ProgPtr effectRef, A_long width, A_long height, char clear,
                      A_long pixelFormat, PF_EffectWorld& world, bool& hostMade) {
    const PF_Err made =
        suite.get()->PF_NewWorld(effectRef, width, height, clear ? 1 : 0, pixelFormat, &world);
    hostMade = made == PF_Err_NONE;
    const PF_Err released = suite.release();
    return made ? made : released;
}

PF_Err newWorldSuite1(PF_ProgPtr effectRef, A_long width, A_long height, char clear, A_long pixelFormat,
                      PF_EffectWorld& world, bool& hostMade) {
    // Version 1 makes 8-bit and 16-bit worlds only.
    if (pixelFormat != PF_PixelFormat_ARGB32 && pixelFormat != PF_PixelFormat_ARGB64)
        throw A_long(PF_Err_BAD_CALLBACK_PARAM);
    PF_WorldFlags flags = 0;
    if (clear) flags |= PF_NewWorldFlag_CLEAR_PIXELS;
    if (pixelFormat == PF_PixelFormat_ARGB64) flags |= PF_NewWorldFlag_DEEP_PIXELS;
    const PF_Err made = framework::cachedWorldSuite1().new_world(effectRef, width, height, flags, &world);
    hostMade = made == PF_Err_NONE;
    return made;
}

}  // namespace

EffectWorldPtr WorldSuite::newWorld(PF_ProgPtr effect_ref, A_long width, A_long height, char clear,
                                    A_long pixelFormat) {
    EffectWorldPtr result;
    result.block_ = new EffectWorldPtr::Block{.effectRef = effect_ref};
    EffectWorldPtr::Block& block = *result.block_;
    WorldSuite2Lease suite2;
    const PF_Err err = suite2.get() ? newWorldSuite2(suite2, effect_ref, width, height, clear, pixelFormat,
                                                     block.world, block.hostMade)
                                    : newWorldSuite1(effect_ref, width, height, clear, pixelFormat,
                                                     block.world, block.hostMade);
    // A failure releases the handle as the exception leaves: the block is
    // freed, and a world is given back only when the host made one.
    if (err != PF_Err_NONE) {
        throw AEException(
            err, ".\\share\\AEUtil\\AEWorldSuite", 151,
            "AEUtil::EffectWorldPtr AEUtil::WorldSuite::newWorld(PF_ProgressInfo *, long, long, "
            "char, long)");
    }
    result.world_ = &block.world;
    return result;
}

PF_Err WorldSuite::disposeWorld(PF_ProgPtr effect_ref, PF_EffectWorld* world) {
    WorldSuite2Lease suite2;
    if (suite2.get()) {
        const PF_Err disposed = suite2.get()->PF_DisposeWorld(effect_ref, world);
        const PF_Err released = suite2.release();
        return disposed ? disposed : released;
    }
    return framework::cachedWorldSuite1().dispose_world(effect_ref, world);
}

}  // namespace AEUtil
