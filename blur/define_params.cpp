// The effect's 29 parameters, in host-index order, each stored at its id.
#include <cstring>

#include "blur/param_ids.h"
#include "framework/effect_hooks.h"
#include "framework/param_classes.h"
#include "share/host_queries.h"

namespace framework {

namespace {

using blur::keyColorId;
using blur::keyEnableId;
using blur::keyRangeId;

// The fields and names of the four key colours.
struct KeyParams {
    const char* enable;
    const char* color;
    const char* range;
    // The position of each value's field, taken from FRAMEWORK_CONTEXT_FIELD. They are kept in the
    // table because the macro needs the field written out and so cannot take the loop's k.
    int32_t enableAt, colorAt, rangeAt;
};
// Entry k is used with keyEnableId(k), keyColorId(k) and keyRangeId(k), so the order here must
// stay that of the ids. The index counts from 0 and the names from 1: entry 2 is shown as "3 :
// Enable".
constexpr KeyParams kKeyParams[4] = {
    {"1 : Enable", "1 : Color", "1 : Color Range", FRAMEWORK_CONTEXT_FIELD(keys[0].enable),
     FRAMEWORK_CONTEXT_FIELD(keys[0].color), FRAMEWORK_CONTEXT_FIELD(keys[0].range)},
    {"2 : Enable", "2 : Color", "2 : Color Range", FRAMEWORK_CONTEXT_FIELD(keys[1].enable),
     FRAMEWORK_CONTEXT_FIELD(keys[1].color), FRAMEWORK_CONTEXT_FIELD(keys[1].range)},
    {"3 : Enable", "3 : Color", "3 : Color Range", FRAMEWORK_CONTEXT_FIELD(keys[2].enable),
     FRAMEWORK_CONTEXT_FIELD(keys[2].color), FRAMEWORK_CONTEXT_FIELD(keys[2].range)},
    {"4 : Enable", "4 : Color", "4 : Color Range", FRAMEWORK_CONTEXT_FIELD(keys[3].enable),
     FRAMEWORK_CONTEXT_FIELD(keys[3].color), FRAMEWORK_CONTEXT_FIELD(keys[3].range)},
};

// An amount: valid 0 .. 1000, slider 0 .. 100, one decimal.
ParamAddFloatSlider* amount(int32_t at, const char* name, PF_FpShort dflt, const PF_ParamDef& base) {
    return newIfStarted<ParamAddFloatSlider>(at, 8, name, 0.0f, 1000.0f, 0.0f, 100.0f, dflt, 1,
                                             PF_ValueDisplayFlag_NONE, false, &base);
}

ParamAddCheckbox* checkbox(int32_t at, const char* name, uint8_t dflt, const PF_ParamDef& base) {
    return newIfStarted<ParamAddCheckbox>(at, 1, name, "", dflt, 0, &base);
}

}  // namespace

// Clearing comes first and finishing last; each storeParam call has to lie between the two. Moving
// a call changes the parameter's place in the host's order but not its id.
void defineParams(PF_InData* in_data) {
    clearParamTables();
    // Every definition starts collapsed; in render-engine mode every one is
    // shown disabled.
    PF_ParamDef base;
    // PF_ParamDef is a plain C struct, so zeroed bytes leave no stray flag in the fields that are
    // not set here.
    std::memset(&base, 0, sizeof base);
    base.flags = PF_ParamFlag_START_COLLAPSED;
    if (isRenderEngine(in_data)) base.ui_flags = PF_PUI_DISABLED;
    // Copied after ui_flags is set, so a topic made from it is disabled in render-engine mode as
    // well; the two templates differ in the collapsed flag alone.
    PF_ParamDef expanded = base;
    expanded.flags &= ~PF_ParamFlag_START_COLLAPSED;

    // Two choices with the second as default. Popup values count from 1, so a new effect starts
    // with Box.
    storeParam(blur::kIdBlurType, newIfStarted<ParamAddPopup>(FRAMEWORK_CONTEXT_FIELD(blurType), 4,
                                                              "Blur Type", 2, 2, "Gaussian|Box", &base));
    storeParam(blur::kIdBlurAmount, amount(FRAMEWORK_CONTEXT_FIELD(blurAmount), "Blur Amount", 0.0f, base));
    storeParam(blur::kIdRepeatNum, newIfStarted<ParamAddSlider>(FRAMEWORK_CONTEXT_FIELD(repeatNum), 4,
                                                                "Blur Repeat Num", 1, 10, 1, 10, 3, &base));
    // The valid range is ten times the slider's: typing reaches -100 .. 100, dragging -10 .. 10.
    // The default 0 lies in the middle.
    storeParam(blur::kIdBlurAspect,
               newIfStarted<ParamAddFloatSlider>(FRAMEWORK_CONTEXT_FIELD(blurAspect), 8, "Blur Aspect",
                                                 -100.0f, 100.0f, -10.0f, 10.0f, 0.0f, 1,
                                                 PF_ValueDisplayFlag_NONE, false, &base));
    storeParam(blur::kIdBrightness, newIfStarted<ParamAddFloatSlider>(
                                        FRAMEWORK_CONTEXT_FIELD(brightness), 8, "Brightness", 0.0f, 100.0f,
                                        0.0f, 100.0f, 0.0f, 1, PF_ValueDisplayFlag_NONE, false, &base));
    // The one definition made from expanded: this group starts open, while "Key Colors" below
    // starts closed.
    storeParam(blur::kIdRgbBlur, newIfStarted<ParamAddTopic>("RGB Blur", &expanded));
    {
        // The block bounds the scope object's life. The topic is stored before it, and the group's
        // members have to be stored inside the braces.
        ParamGroupScope group(blur::kIdRgbBlur);
        storeParam(blur::kIdAmountR, amount(FRAMEWORK_CONTEXT_FIELD(amountR), "R", 0.0f, base));
        storeParam(blur::kIdAmountG, amount(FRAMEWORK_CONTEXT_FIELD(amountG), "G", 5.0f, base));
        storeParam(blur::kIdAmountB, amount(FRAMEWORK_CONTEXT_FIELD(amountB), "B", 15.0f, base));
        storeParam(blur::kIdAutoAlpha, checkbox(FRAMEWORK_CONTEXT_FIELD(autoAlpha), "Auto Alpha", 1, base));
        storeParam(blur::kIdAmountA, amount(FRAMEWORK_CONTEXT_FIELD(amountA), "A", 0.0f, base));
    }
    storeParam(blur::kIdKeyColors, newIfStarted<ParamAddTopic>("Key Colors", &base));
    {
        ParamGroupScope group(blur::kIdKeyColors);
        // Three parameters per key, in the order enable, colour, range, so the loop adds twelve.
        // All keys start disabled, and buildKeyList skips a disabled key.
        for (int k = 0; k < 4; ++k) {
            const KeyParams& key = kKeyParams[k];
            storeParam(keyEnableId(k), checkbox(key.enableAt, key.enable, 0, base));
            storeParam(keyColorId(k),
                       newIfStarted<ParamAddColor>(key.colorAt, 4, key.color, 3, 180, 245, &base));
            // The range is set in percent here, but keyTolerance works on a fraction 0 .. 1. At
            // the default 0 the tolerance is 0, so only pixels at distance 0 from the key match.
            storeParam(keyRangeId(k),
                       newIfStarted<ParamAddFloatSlider>(key.rangeAt, 8, key.range, 0.0f, 100.0f, 0.0f, 50.0f,
                                                         0.0f, 1, PF_ValueDisplayFlag_PERCENT, false, &base));
        }
        // Three choices, the first as default: Normal.
        storeParam(blur::kIdMode, newIfStarted<ParamAddPopup>(FRAMEWORK_CONTEXT_FIELD(mode), 4, "Mode", 3, 1,
                                                              "Normal|Extract|Disable All", &base));
        storeParam(blur::kIdInvert, checkbox(FRAMEWORK_CONTEXT_FIELD(invert), "Invert", 0, base));
        storeParam(blur::kIdKeepDivision,
                   checkbox(FRAMEWORK_CONTEXT_FIELD(keepDivision), "Keep Division", 1, base));
    }
    // Runs after the closing braces above have ended both group scopes.
    finishParamTables();
}

}  // namespace framework
