// Building the key list from the enabled key colours.
#include <cmath>

#include "blur/key_color.h"

namespace blur {

int32_t keyTolerance(double rangeFraction) {
    if (!(rangeFraction > 0.0)) return 0;  // NaN too
    // Half the range gives 0.5 * 27904 = 13952. Values from 1 up end here, so the cast below never
    // meets one too large for int32_t.
    if (rangeFraction >= 1.0) return kKeyDistanceMax;
    return static_cast<int32_t>(rangeFraction * kKeyDistanceMax);
}

PF_Err buildKeyList(PF_InData* inData, const framework::KeyColorSetting (&keys)[4], KeyList& list) {
    if (!inData || !inData->utils || !inData->utils->colorCB.RGBtoHLS) return PF_Err_BAD_CALLBACK_PARAM;
    for (const framework::KeyColorSetting& key : keys) {
        if (!key.enable) continue;
        // A copy, because keys is const and the host's callback takes a pointer to a pixel it may
        // write. Keys appended before a failing conversion stay in list.
        PF_Pixel color = key.color;
        PF_HLS_Pixel hls = {0, 0, 0};
        if (const PF_Err err = inData->utils->colorCB.RGBtoHLS(inData->effect_ref, &color, hls)) return err;
        list.push_back(
            {.hue = hls[0], .lightness = hls[1], .saturation = hls[2], .tolerance = keyTolerance(key.range)});
    }
    return PF_Err_NONE;
}

}  // namespace blur
