// The process-wide parameter tables of the blur module: definitions by
// parameter id and by host index, and the counter that hands out host indices.
//
// The tables are written only while the module starts up or tears down
// (never beside a command); commands read them.
//
// An effect's defineParams builds its definitions this way:
//   clearParamTables();
//   storeParam(50, newIfStarted<ParamAddPopup>(...));   // in host-index order
//   storeParam(100, newIfStarted<ParamAddTopic>(...));  // a group start...
//   {
//       ParamGroupScope group(100);                     // ...whose end goes to 101
//       storeParam(103, newIfStarted<ParamAddFloatSlider>(...));
//   }
//   finishParamTables();
#pragma once

#include "host_api.h"

namespace framework {

class BaseParam;

constexpr int kParamIdSlots = 512;
constexpr int kParamIndexSlots = 513;  // entry 0, the input layer, stays empty

// Deletes every definition, empties both tables and sets the counter to 1.
void clearParamTables();

// The next host index; after defineParams the host's parameter count (input
// layer included).
int paramIndexCounter();

// Hands out the next host index (a new definition takes it at construction).
A_long takeParamIndex();

// Stores a definition in the id table at id; the table owns it from then on.
// A null param leaves the slot empty. A definition already in the slot is
// deleted. An id outside 0..511 deletes param and throws the long
// PF_Err_INTERNAL_STRUCT_DAMAGED.
void storeParam(int id, BaseParam* param);

// Adds a group end (the next host index) at id; the slot stays empty when
// the module has no host memory to make it.
void addGroupEnd(int id);

// Brackets the definitions of one group: the caller stores the group start at
// startId; when the scope ends normally it adds the group end at startId + 1.
// A scope left by an exception adds nothing: the start-up failed and the next
// one begins from empty tables.
class ParamGroupScope {
  public:
    explicit ParamGroupScope(int startId);
    ~ParamGroupScope() noexcept(false);
    ParamGroupScope(const ParamGroupScope&) = delete;
    ParamGroupScope& operator=(const ParamGroupScope&) = delete;

  private:
    int startId_;
    int exceptionsAtStart_;
};

// The order of the index table: a definition before an empty entry, two
// definitions by host index; negative, 0 or positive.
int compareParamIndex(const BaseParam* a, const BaseParam* b);

// The end of defineParams: gives every definition its slot as id, copies the
// id table into the index table (entry i + 1 := slot i) and sorts that by
// compareParamIndex, so entry k holds the definition with host index k.
void finishParamTables();

// The definition at a parameter id, or null (empty slot or id out of range).
const BaseParam* paramById(int id);
// The definition at a host index, or null (entry 0, empty entry or index out
// of range).
const BaseParam* paramAtIndex(int hostIndex);

}  // namespace framework
