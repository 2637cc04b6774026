// The key list: the enabled key colours as hue, lightness and saturation with
// the distance up to which a pixel counts as that colour.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/render_context.h"
#include "host_api.h"

namespace blur {

struct KeyColor {
    int32_t hue;         // degrees, 16.16 fixed point, as the host's RGBtoHLS gives it
    int32_t lightness;   // 16.16 fixed point, 0 .. 1
    int32_t saturation;  // 16.16 fixed point, 0 .. 1
    int32_t tolerance;   // a pixel is within range when its distance is at most this
};

using KeyList = std::vector<KeyColor>;

// The largest distance between two colours: lightness and saturation differ
// by at most one each, the hue term by 180 degrees >> 7.
constexpr int32_t kKeyDistanceMax = (65536 + 65536 + 92160) >> 3;

// The tolerance of a "Color Range" given as a fraction 0 .. 1 (NaN and values
// outside taken into that range).
int32_t keyTolerance(double rangeFraction);

// Appends the enabled keys of 1 to 4 in order, each converted by the host's
// RGBtoHLS; range is each key's "Color Range" as a fraction. The first
// failing conversion ends the list and its code is returned.
// PF_Err_BAD_CALLBACK_PARAM without the host's RGBtoHLS.
PF_Err buildKeyList(PF_InData* inData, const framework::KeyColorSetting (&keys)[4], KeyList& list);

}  // namespace blur
