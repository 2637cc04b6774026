// Without Windows the key and code-page state is only recorded, for the
// native test doubles of the modules' system queries.
#include <atomic>

#include "platform_state.h"

namespace testhost {
namespace {
std::atomic<bool> gShift{false};
std::atomic<int> gCodePage{0};
}  // namespace

void setShiftKeyHeld(bool held) {
    gShift = held;
}
bool shiftKeyHeld() {
    return gShift;
}

int setMultibyteCodePage(int codePage) {
    return gCodePage.exchange(codePage);
}
int multibyteCodePage() {
    return gCodePage;
}

}  // namespace testhost
