/*
 * Keeps one mutex-guarded map for the whole process; registering a pointer again replaces its
 * format, and removing an unknown one does nothing.
 */
#include "world_registry.h"

#include <map>
#include <mutex>

namespace testhost {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<const void*, PF_PixelFormat> formats;
};

// Built on first use, so even a world constructed during static initialisation finds the map
// ready.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void registerWorld(const void* data, PF_PixelFormat format) {
    if (!data) return;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.formats[data] = format;
}

void unregisterWorld(const void* data) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.formats.erase(data);
}

PF_PixelFormat registeredWorldFormat(const void* data) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.formats.find(data);
    return it == r.formats.end() ? PF_PixelFormat_INVALID : it->second;
}

}  // namespace testhost
