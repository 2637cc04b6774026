// The parameter ids of the "Kelvabrin" effect as the host and saved projects
// keep them. They are not in host-index order.
#pragma once

namespace blur {

enum ParamId : int {
    kIdBlurType = 50,
    kIdBlurAmount = 51,
    kIdRepeatNum = 52,
    kIdBlurAspect = 53,
    kIdKeepDivision = 54,
    kIdBrightness = 55,
    kIdRgbBlur = 100,  // group start; its end is 101
    kIdAutoAlpha = 102,
    kIdAmountR = 103,
    kIdAmountG = 104,
    kIdAmountB = 105,
    kIdAmountA = 106,
    kIdKeyColors = 150,   // group start; its end is 151
    kIdKeyEnable1 = 152,  // key k (0 .. 3): Enable 152 + 3k, Color 153 + 3k, Color Range 154 + 3k
    kIdMode = 164,
    kIdInvert = 165,
};

constexpr int keyEnableId(int k) {
    return kIdKeyEnable1 + 3 * k;
}
constexpr int keyColorId(int k) {
    return kIdKeyEnable1 + 3 * k + 1;
}
constexpr int keyRangeId(int k) {
    return kIdKeyEnable1 + 3 * k + 2;
}

}  // namespace blur
