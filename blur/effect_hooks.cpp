// The blur effect as the framework creates it.
#include "framework/effect_hooks.h"

#include "blur/custom_filter.h"
#include "framework/host_memory.h"

namespace framework {

BaseFilter* createEffectFilter() {
    return newIfStarted<blur::CustomFilter>();
}

}  // namespace framework
