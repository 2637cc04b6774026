// Public entry of the anti-aliasing engine, shared by both modules.
#pragma once

#include <cstdint>

struct PF_InData;
struct PF_LayerDef;
typedef PF_LayerDef PF_EffectWorld;

// The ten user settings; the first nine drive the engine, the tenth only the
// plug-in's parameter layout.
struct AntiAliasSettings {
    int32_t colorThreshold;
    int32_t softness;
    int32_t bias;
    int32_t colorkeyEnable;
    int32_t keycolorR;
    int32_t keycolorG;
    int32_t keycolorB;
    int32_t colorkeyThreshold;
    int32_t colorkeyInvert;
    int32_t colorkeyGroup;

    static AntiAliasSettings builtIn() { return {10, 70, 0, 0, 255, 255, 255, 0, 0, 1}; }
    bool operator==(const AntiAliasSettings&) const = default;

    // Defaults INI of the anti-aliasing plug-in (built only into that module).
    void loadFromIni(const PF_InData* inData);
    // False when the INI could not be written (it is then left as it was) or
    // the host reports no usable module path.
    bool saveToIni(const PF_InData* inData) const;
};

// Which edge test the first pass uses.
enum EdgeRule : int32_t {
    withTransparent = 0,  // a transparent pixel beside a bright one is an edge
    opaqueOnly = 1,       // a transparent pixel never differs from anything
};

// Pixel format codes: four characters in memory order.
constexpr uint32_t kPixelFormatArgb32 = 0x62677261;   // "argb", 8-bit
constexpr uint32_t kPixelFormatArgb64 = 0x36316561;   // "ae16", 16-bit
constexpr uint32_t kPixelFormatArgb128 = 0x32336561;  // "ae32", float
constexpr uint32_t kPixelFormatBad = 0x66646162;      // "badf", not known yet

struct AntiAliasParams {
    AntiAliasSettings settings;
    PF_InData* inData;
    uint32_t pixelFormat;
    PF_EffectWorld* inputWorld;
    PF_EffectWorld* outputWorld;
    EdgeRule edgeRule;
};

// Smooths inputWorld into outputWorld on the calling thread and returns a
// host error code. Throws A_long(516) when inData carries no basic suite.
int renderAntiAlias(const AntiAliasParams& params);
