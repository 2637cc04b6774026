// The test effect's parameter definitions: nine of them, a group among
// them, ids out of host-index order as the blur's are.
#pragma once

#include "host_api.h"

namespace fwtest {

// The definitions by host index: name, id, class.
//   1 "Type"   50  popup    blurType        choices "A|B|C", default 2
//   2 "Amount" 51  float    blurAmount      valid 0..1000, slider 0..100, default 10.5
//   3 "Group"  100 group start
//   4 "R"      103 float    amountR         valid -100..100, slider -10..10, default 5,
//                                           precision 2, percent, phase
//   5 "Auto"   102 checkbox autoAlpha       label "on", default 1, supervised
//   6 ""       101 group end
//   7 "Repeat" 52  slider   repeatNum       valid 1..10, slider 1..5, default 3
//   8 "Color"  153 colour   keys[0].color   3, 180, 245
//   9 "Keep"   54  checkbox keepDivision    default 0
constexpr int kDefinitionCount = 9;
constexpr int kParamCount = kDefinitionCount + 1;  // with the input layer
constexpr int kValueDefinitions = 7;               // the group ends have no value
constexpr A_long kIdsByHostIndex[kParamCount] = {0, 50, 51, 100, 103, 102, 101, 52, 153, 54};

// Builds the definitions into the tables (the protocol an effect follows),
// all but the group end from a record whose flags are START_COLLAPSED.
void defineTestParams();

}  // namespace fwtest
