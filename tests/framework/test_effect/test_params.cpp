// The test effect's parameter definitions.
#include "test_effect/test_params.h"

#include <cstring>

#include "framework/param_classes.h"

namespace fwtest {

using framework::newIfStarted;
using framework::storeParam;

// Store order follows the host-index table in the header, while the first argument is the id: "R"
// (103) is stored before "Auto" (102). Keep both in step with kIdsByHostIndex when adding or
// moving an entry.
void defineTestParams() {
    framework::clearParamTables();
    // One record serves all the calls below. It is zeroed first because a local PF_ParamDef starts
    // with indeterminate fields.
    PF_ParamDef base;
    std::memset(&base, 0, sizeof base);
    base.flags = PF_ParamFlag_START_COLLAPSED;

    // Popup values count from 1, so 3 choices with default 2 select "B".
    storeParam(50, newIfStarted<framework::ParamAddPopup>(FRAMEWORK_CONTEXT_FIELD(blurType), 4, "Type", 3, 2,
                                                          "A|B|C", &base));
    storeParam(51, newIfStarted<framework::ParamAddFloatSlider>(FRAMEWORK_CONTEXT_FIELD(blurAmount), 8,
                                                                "Amount", 0.0f, 1000.0f, 0.0f, 100.0f, 10.5f,
                                                                1, PF_ValueDisplayFlag_NONE, false, &base));
    storeParam(100, newIfStarted<framework::ParamAddTopic>("Group", &base));
    {
        // Eight definitions are stored by hand; the ninth, group end 101, comes from this scope
        // closing. The braces therefore place it after "Auto" and before "Repeat".
        framework::ParamGroupScope group(100);
        storeParam(103, newIfStarted<framework::ParamAddFloatSlider>(
                            FRAMEWORK_CONTEXT_FIELD(amountR), 8, "R", -100.0f, 100.0f, -10.0f, 10.0f, 5.0f, 2,
                            PF_ValueDisplayFlag_PERCENT, true, &base));
        storeParam(102,
                   newIfStarted<framework::ParamAddCheckbox>(FRAMEWORK_CONTEXT_FIELD(autoAlpha), 1, "Auto",
                                                             "on", 1, PF_ParamFlag_SUPERVISE, &base));
    }
    storeParam(52, newIfStarted<framework::ParamAddSlider>(FRAMEWORK_CONTEXT_FIELD(repeatNum), 4, "Repeat", 1,
                                                           10, 1, 5, 3, &base));
    storeParam(153, newIfStarted<framework::ParamAddColor>(FRAMEWORK_CONTEXT_FIELD(keys[0].color), 4, "Color",
                                                           3, 180, 245, &base));
    storeParam(54, newIfStarted<framework::ParamAddCheckbox>(FRAMEWORK_CONTEXT_FIELD(keepDivision), 1, "Keep",
                                                             "", 0, 0, &base));
    framework::finishParamTables();
}

}  // namespace fwtest
