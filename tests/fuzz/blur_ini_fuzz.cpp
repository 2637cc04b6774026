// Fuzz target of the blur module's parameter INI: the input's INI (its
// bytes, or the module's section and every parameter's key with values of
// every kind) written beside the module, then the module (framework entry
// and the blur's filter, built natively) set up, its values read as a render
// reads them and a frame rendered, in a current or an old host.
// Rules: PARAMS_SETUP answers 0 with every parameter; every float default is
// a number (no NaN, no infinity) equal to its value; an old host registers
// the built-in defaults whatever the INI holds; the render's values lie in
// their valid ranges (amounts whole in 0..1000, aspect -100..100, brightness
// 0..100, repeat 1..10, key ranges 0..1); the render answers 0 with every
// channel in its depth's range (finite for float) and leaves no handle,
// world or suite behind. A broken rule aborts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "blur/pipeline_settings.h"
#include "framework/checked_out_params.h"
#include "framework/param_getter.h"
#include "framework/render_context.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "host_api.h"
#include "ini_input.h"
#include "session.h"
#include "world.h"

extern "C" PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                 PF_LayerDef* output, void* extra);

namespace {

using fuzz::Input;

const std::vector<fuzz::IniSection> kSections = {
    {"Version=1.0",
     {"Blur Type",
      "Blur Amount",
      "Blur Repeat Num",
      "Blur Aspect",
      "Brightness",
      "R",
      "G",
      "B",
      "Auto Alpha",
      "A",
      "1 : Enable",
      "1 : Color.r",
      "1 : Color.g",
      "1 : Color.b",
      "1 : Color Range",
      "2 : Enable",
      "2 : Color.r",
      "2 : Color.g",
      "2 : Color.b",
      "2 : Color Range",
      "3 : Enable",
      "3 : Color.r",
      "3 : Color.g",
      "3 : Color.b",
      "3 : Color Range",
      "4 : Enable",
      "4 : Color.r",
      "4 : Color.g",
      "4 : Color.b",
      "4 : Color Range",
      "Mode",
      "Invert",
      "Keep Division"}},
};

std::vector<PF_ParamDef> registeredDefs(testhost::Session& s) {
    std::vector<PF_ParamDef> defs;
    for (int i = 1; i <= s.params().registeredCount(); ++i)
        defs.push_back(s.params().registered(i).def);
    return defs;
}

// The default and value fields of two records agree, bit for bit.
bool sameDefault(const PF_ParamDef& a, const PF_ParamDef& b) {
    if (a.param_type != b.param_type) return false;
    switch (a.param_type) {
        case PF_Param_SLIDER:
            return a.u.sd.dephault == b.u.sd.dephault && a.u.sd.value == b.u.sd.value;
        case PF_Param_FLOAT_SLIDER:
            return std::memcmp(&a.u.fs_d.dephault, &b.u.fs_d.dephault, sizeof a.u.fs_d.dephault) == 0 &&
                   std::memcmp(&a.u.fs_d.value, &b.u.fs_d.value, sizeof a.u.fs_d.value) == 0;
        case PF_Param_CHECKBOX:
            return a.u.bd.dephault == b.u.bd.dephault && a.u.bd.value == b.u.bd.value;
        case PF_Param_POPUP:
            return a.u.pd.dephault == b.u.pd.dephault && a.u.pd.value == b.u.pd.value;
        case PF_Param_COLOR:
            return std::memcmp(&a.u.cd.dephault, &b.u.cd.dephault, sizeof(PF_Pixel)) == 0 &&
                   std::memcmp(&a.u.cd.value, &b.u.cd.value, sizeof(PF_Pixel)) == 0;
        default:
            return true;
    }
}

// What a host registers without any INI, once per process.
const std::vector<PF_ParamDef>& builtInDefs() {
    static const std::vector<PF_ParamDef> defs = [] {
        testhost::Host host;
        testhost::Session session(host, EntryPointFunc);
        session.setUp();
        std::vector<PF_ParamDef> d = registeredDefs(session);
        session.tearDown();
        return d;
    }();
    return defs;
}

bool whole(double v) {
    return v == std::floor(v);
}

// The values a render takes from the parameter array, as the module reads
// them, made ready for the pipeline.
void checkRenderValues(testhost::Session& session) {
    PF_InData in = session.host().makeInData();
    in.num_params = session.params().count();
    framework::GetParamFromArray getter(&in, session.paramArray());
    framework::RenderContext context;
    {
        framework::CheckedOutParams params(getter);
        FUZZ_CHECK(params.checkoutAll(&context) == PF_Err_NONE);
        FUZZ_CHECK(params.checkinAll() == PF_Err_NONE);
    }
    const blur::PipelineSettings s = blur::pipelineSettings(context, 1.0);
    const framework::RenderContext& v = s.values;
    for (const double amount : {v.blurAmount, v.amountA, v.amountR, v.amountG, v.amountB})
        FUZZ_CHECK(amount >= 0 && amount <= 1000 && whole(amount));
    FUZZ_CHECK(v.blurAspect >= -100 && v.blurAspect <= 100);
    FUZZ_CHECK(v.brightness >= 0 && v.brightness <= 100);
    FUZZ_CHECK(v.repeatNum >= 1 && v.repeatNum <= 10);
    for (const framework::KeyColorSetting& k : v.keys)
        FUZZ_CHECK(k.range >= 0 && k.range <= 1);
    for (const double r : s.radii)
        FUZZ_CHECK(r >= 1 && r <= 2001);
}

template <class C>
bool channelInRange(C c) {
    if constexpr (sizeof(C) == 1) {
        return true;
    } else if constexpr (sizeof(C) == 2) {
        return c <= 32768;
    } else {
        return std::isfinite(c);
    }
}

bool pixelsInRange(const testhost::World& w) {
    for (int y = 0; y < w.height(); ++y) {
        for (int x = 0; x < w.width(); ++x) {
            bool ok = true;
            if (w.depth() == 16) {
                const PF_Pixel16& p = w.pixel16(x, y);
                ok = channelInRange(p.alpha) && channelInRange(p.red) && channelInRange(p.green) &&
                     channelInRange(p.blue);
            } else if (w.depth() == 32) {
                const PF_PixelFloat& p = w.pixelF(x, y);
                ok = channelInRange(p.alpha) && channelInRange(p.red) && channelInRange(p.green) &&
                     channelInRange(p.blue);
            }
            if (!ok) return false;
        }
    }
    return true;
}

void run(Input& in, const fuzz::IniFolder& folder) {
    const uint8_t hostBits = in.u8();
    const bool oldHost = hostBits & 1;
    const int depth = (hostBits >> 1) % 3 == 0 ? 8 : (hostBits >> 1) % 3 == 1 ? 16 : 32;
    folder.write(fuzz::iniText(in, kSections));

    testhost::HostSettings settings;
    settings.modulePath = folder.modulePath();
    settings.threads = 2;
    if (oldHost) {
        settings.apiMajor = 12;
        settings.apiMinor = 11;
    }
    testhost::Host host(settings);
    testhost::Session session(host, EntryPointFunc);

    FUZZ_CHECK(session.globalSetup() == PF_Err_NONE);
    FUZZ_CHECK(session.paramsSetup() == PF_Err_NONE);
    const std::vector<PF_ParamDef> defs = registeredDefs(session);
    FUZZ_CHECK(defs.size() == builtInDefs().size());
    for (size_t i = 0; i < defs.size(); ++i) {
        const PF_ParamDef& d = defs[i];
        if (d.param_type == PF_Param_FLOAT_SLIDER) {
            FUZZ_CHECK(std::isfinite(d.u.fs_d.dephault));
            FUZZ_CHECK(d.u.fs_d.value == d.u.fs_d.dephault);
        }
        if (oldHost) FUZZ_CHECK(sameDefault(d, builtInDefs()[i]));
    }
    checkRenderValues(session);

    testhost::World input(10, 7, depth), output(10, 7, depth);
    input.fillNoise(in.u32());
    FUZZ_CHECK(session.sequenceSetup() == PF_Err_NONE);
    FUZZ_CHECK(session.render(input, output) == PF_Err_NONE);
    FUZZ_CHECK(pixelsInRange(output));
    FUZZ_CHECK(output.guardsIntact());
    FUZZ_CHECK(session.tearDown() == PF_Err_NONE);

    const testhost::HandleStats h = host.handles().stats();
    FUZZ_CHECK(h.live == 0 && h.lockedNow == 0 && h.doubleFrees == 0 && h.unknownHandles == 0);
    FUZZ_CHECK(host.worlds().stats().live == 0);
    FUZZ_CHECK(host.suites().balanced());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::IniFolder folder;
    FUZZ_CHECK(folder.ok());
    builtInDefs();
    Input in(data, size);
    run(in, folder);
    return 0;
}
