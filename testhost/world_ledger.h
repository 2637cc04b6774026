// Worlds the module makes through "PF World Suite" 1 and 2: the host owns
// their memory and checks their guard bytes when they are disposed of.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "effect_world.h"
#include "fault_trigger.h"
#include "world.h"
#include "world_pool.h"

namespace testhost {

struct WorldStats {
    int made = 0;
    int failedMakes = 0;  // fault, bad size or format
    int disposed = 0;
    int live = 0;
    int guardViolations = 0;   // disposed worlds whose guard bytes were overwritten
    int unknownDisposals = 0;  // dispose of a world this host did not make (or already disposed of)
    int reused = 0;            // made worlds whose memory a disposed world left (setReuseMemory)
};

class WorldLedger {
  public:
    WorldLedger();
    ~WorldLedger();

    // new_world / PF_NewWorld: fills *world. `clear` zeroes the pixels, else
    // they hold the fill byte.
    PF_Err make(A_long width, A_long height, PF_PixelFormat format, bool clear, const WorldLayout& layout,
                PF_EffectWorld* world);
    // dispose_world / PF_DisposeWorld: frees the pixels, clears world->data.
    PF_Err dispose(PF_EffectWorld* world);

    FaultTrigger& makeFault() { return makeFault_; }
    void setFillByte(uint8_t b) { fill_ = b; }
    // On: a disposed world's memory is kept for a later world of the same
    // size (HostSettings::reuseWorldMemory). Off frees every kept block, so
    // a use after dispose reaches freed memory again.
    void setReuseMemory(bool on) { pool_.setEnabled(on); }
    size_t keptBlocks() const { return pool_.kept(); }
    WorldStats stats() const;

  private:
    mutable std::mutex mutex_;
    WorldPool pool_;  // before live_: the worlds give their blocks back when they end
    std::map<const void*, std::unique_ptr<WorldStorage>> live_;
    WorldStats stats_;
    FaultTrigger makeFault_{PF_Err_OUT_OF_MEMORY};
    std::atomic<uint8_t> fill_{0xCD};
};

}  // namespace testhost
