#include "world_ledger.h"

#include <new>
#include <stdexcept>

#include "pixel_format.h"
#include "world_storage.h"

namespace testhost {

WorldLedger::WorldLedger() = default;
WorldLedger::~WorldLedger() = default;

PF_Err WorldLedger::make(A_long width, A_long height, PF_PixelFormat format, bool clear,
                         const WorldLayout& layout, PF_EffectWorld* world) {
    if (!world) return PF_Err_BAD_CALLBACK_PARAM;
    auto fail = [this](PF_Err err) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++stats_.failedMakes;
        return err;
    };
    if (makeFault_.trip()) return fail(makeFault_.error());
    if (width < 0 || height < 0 || pixelBytes(format) == 0) return fail(PF_Err_BAD_CALLBACK_PARAM);
    std::unique_ptr<WorldStorage> storage;
    try {
        storage = std::make_unique<WorldStorage>(width, height, format, layout,
                                                 clear ? uint8_t(0) : fill_.load(), &pool_);
    } catch (const std::bad_alloc&) {
        return fail(PF_Err_OUT_OF_MEMORY);
    } catch (const std::invalid_argument&) {
        return fail(PF_Err_BAD_CALLBACK_PARAM);
    }
    storage->describe(*world);
    const bool reusedBlock = storage->fromPool();
    std::lock_guard<std::mutex> lock(mutex_);
    live_.emplace(storage->pixels(), std::move(storage));
    ++stats_.made;
    ++stats_.live;
    if (reusedBlock) ++stats_.reused;
    return PF_Err_NONE;
}

PF_Err WorldLedger::dispose(PF_EffectWorld* world) {
    // Declared outside the locked block so that the pixels are freed after the mutex is released.
    std::unique_ptr<WorldStorage> storage;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = world ? live_.find(world->data) : live_.end();
        if (it == live_.end()) {
            ++stats_.unknownDisposals;
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        storage = std::move(it->second);
        live_.erase(it);
        ++stats_.disposed;
        --stats_.live;
        if (!storage->guardsIntact()) ++stats_.guardViolations;
    }
    world->data = nullptr;
    return PF_Err_NONE;
}

WorldStats WorldLedger::stats() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stats_;
}

}  // namespace testhost
