// Stand-in until the module's host memory lands: newIfStarted as the
// framework's callers use it (null only without a suite cache).
#pragma once

#include <utility>

#include "framework/suite_cache.h"

namespace framework {

template <class T, class... A>
T* newIfStarted(A&&... args) {
    if (!hasSuiteCache()) return nullptr;
    return new T(std::forward<A>(args)...);
}

}  // namespace framework
