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
#include "module_checks.h"
#include "session.h"

extern "C" PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                 PF_LayerDef* output, void* extra);

namespace {

using fuzz::Input;

// The one section and the key of every parameter, each colour's three
// components keys of their own.
const std::vector<fuzz::IniSection>& iniSections() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"Blur Type",
                                      "Blur Amount",
                                      "Blur Repeat Num",
                                      "Blur Aspect",
                                      "Brightness",
                                      "R",
                                      "G",
                                      "B",
                                      "Auto Alpha",
                                      "A"};
        for (const char k : {'1', '2', '3', '4'})
            for (const char* part : {" : Enable", " : Color.r", " : Color.g", " : Color.b", " : Color Range"})
                n.push_back(k + std::string(part));
        n.insert(n.end(), {"Mode", "Invert", "Keep Division"});
        return n;
    }();
    static const std::vector<fuzz::IniSection> sections = [] {
        fuzz::IniSection section{"Version=1.0", {}};
        for (const std::string& name : names)
            section.keys.push_back(name.c_str());
        return std::vector<fuzz::IniSection>{section};
    }();
    return sections;
}

// What a host registers without any INI, once per process.
const std::vector<PF_ParamDef>& builtInDefs() {
    static const std::vector<PF_ParamDef> defs = fuzz::defsWithoutIni(EntryPointFunc);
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

void run(Input& in, const fuzz::IniFolder& folder) {
    builtInDefs();  // made first: one host at a time
    const uint8_t hostBits = in.u8();
    const bool oldHost = hostBits & 1;
    const int depth = (hostBits >> 1) % 3 == 0 ? 8 : (hostBits >> 1) % 3 == 1 ? 16 : 32;
    folder.write(fuzz::iniText(in, iniSections()));

    testhost::Host host(fuzz::iniHost(folder, oldHost));
    testhost::Session session(host, EntryPointFunc);

    FUZZ_CHECK(session.globalSetup() == PF_Err_NONE);
    FUZZ_CHECK(session.paramsSetup() == PF_Err_NONE);
    const std::vector<PF_ParamDef> defs = fuzz::registeredDefs(session);
    FUZZ_CHECK(defs.size() == builtInDefs().size());
    for (size_t i = 0; i < defs.size(); ++i) {
        const PF_ParamDef& d = defs[i];
        if (d.param_type == PF_Param_FLOAT_SLIDER) {
            FUZZ_CHECK(std::isfinite(d.u.fs_d.dephault));
            FUZZ_CHECK(d.u.fs_d.value == d.u.fs_d.dephault);
        }
        if (oldHost) FUZZ_CHECK(fuzz::sameDefault(d, builtInDefs()[i]));
    }
    checkRenderValues(session);

    fuzz::renderAndTearDown(session, depth, in.u32());
    fuzz::checkLedgersClear(host);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::runIniInput(data, size, run);
}
