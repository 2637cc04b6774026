// Fault injection for one host service: fail the Nth call (counted from the
// moment the trigger is armed), optionally every call after it too. An
// unarmed trigger takes no lock and counts nothing, so services called per
// pixel from many threads (RGBtoHLS) do not serialise them.
#pragma once

#include <atomic>
#include <mutex>

#include "host_types.h"

namespace testhost {

class FaultTrigger {
  public:
    explicit FaultTrigger(PF_Err defaultError = PF_Err_INTERNAL_STRUCT_DAMAGED) : error_(defaultError) {}

    // nth 1 fails the next call; nth <= 0 disarms. `andAfter` keeps failing
    // every later call as well.
    void arm(int nth, bool andAfter = false);
    // As arm, with the error code the failing call answers.
    void armWith(int nth, PF_Err error, bool andAfter = false);
    void disarm();

    // Counts one call of the service while armed; true when this call must fail.
    bool trip();

    bool armed() const;
    PF_Err error() const;
    int calls() const;  // calls counted since the last arm (or since the trigger was made)
    int trips() const;  // calls failed since the last arm

  private:
    mutable std::mutex mutex_;
    PF_Err error_;
    std::atomic<int> nth_{0};
    bool andAfter_ = false;
    std::atomic<int> calls_{0};  // counted without the lock while unarmed
    int trips_ = 0;
};

}  // namespace testhost
