// The host memory a module holds: the bytes of its live handles and of the
// worlds it made through the world suites, and the highest sum of the two
// since the last reset (what a render needs at its busiest moment).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>

namespace testhost {

struct MemoryUse {
    int64_t handleBytes = 0;
    int64_t worldBytes = 0;  // rowbytes x height of each world the module made
    int64_t total() const { return handleBytes + worldBytes; }
};

class MemoryPeak {
  public:
    // Safe from any thread.
    void handlesChanged(int64_t deltaBytes);
    void worldMade(const void* pixels, int64_t bytes);
    void worldDisposed(const void* pixels);  // a world it never saw changes nothing

    MemoryUse now() const;
    MemoryUse peak() const;  // the use at the highest total since resetPeak
    void resetPeak();        // the peak becomes the use of now

  private:
    void noteLocked();

    mutable std::mutex mutex_;
    MemoryUse now_;
    MemoryUse peak_;
    std::map<const void*, int64_t> worlds_;
};

}  // namespace testhost
