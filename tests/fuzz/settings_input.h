// The ten anti-aliasing settings from a fuzz input: one bit per field picks
// any int or a value from the slider's range.
#pragma once

#include "anti_alias.h"
#include "fuzz_input.h"

namespace fuzz {

inline AntiAliasSettings readSettings(Input& in) {
    const uint8_t raw = in.u8();
    const auto pick = [&](int bit, int32_t sane) { return (raw >> bit) & 1 ? in.i32() : sane; };
    AntiAliasSettings s{};
    s.colorThreshold = pick(0, in.u8());
    s.softness = pick(1, in.u8() % 101);
    s.bias = pick(2, static_cast<int32_t>(in.u8() % 201) - 100);
    s.colorkeyEnable = pick(3, in.u8() & 1);
    s.keycolorR = pick(4, in.u8());
    s.keycolorG = pick(4, in.u8());
    s.keycolorB = pick(4, in.u8());
    s.colorkeyThreshold = pick(5, in.u8());
    s.colorkeyInvert = pick(6, in.u8() & 1);
    s.colorkeyGroup = in.i32();
    return s;
}

}  // namespace fuzz
