// The process-wide parameter tables of the blur module: definitions by
// parameter id and by host index, and the counter that hands out host indices.
#pragma once

namespace framework {

class BaseParam;

constexpr int kParamIdSlots = 512;
constexpr int kParamIndexSlots = 513;  // entry 0, the input layer, stays empty

// Deletes every definition, empties both tables and sets the counter to 1.
void clearParamTables();

// The next host index; after defineParams the host's parameter count (input
// layer included).
int paramIndexCounter();

}  // namespace framework
