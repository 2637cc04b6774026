// Fuzz target of the anti-aliasing module's defaults INI: the input's INI
// (its bytes, or the module's two sections and ten keys with values of every
// kind) written beside the module, then the module's own GLOBAL_SETUP,
// PARAMS_SETUP and RENDER (its entry and handlers, built natively, the
// option dialog left out) as a host sends them, in a current or an old host.
// Rules: PARAMS_SETUP answers 0 with the plain or the grouped layout; every
// checkbox registers 0 or 1 with its value equal to its default; an old host
// registers the built-in defaults whatever the INI holds (its group key
// aside); a render with the registered values answers 0, keeps 16-bit
// channels within 0..32768 and leaves no handle, world or suite behind.
// A broken rule aborts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "anti_alias.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "handlers.h"
#include "host_api.h"
#include "ini_input.h"
#include "module_checks.h"
#include "session.h"

extern "C" PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                 PF_LayerDef* output, void* extra);

// The option dialog is Win32 only and not under test.
PF_Err handleDoDialog(PF_InData*, PF_OutData*, PF_ParamDef**) {
    return PF_Err_NONE;
}

namespace {

using fuzz::Input;

const std::vector<fuzz::IniSection> kSections = {
    {"defaults",
     {"ColorThreshold", "Softness", "Bias", "ColorkeyEnable", "KeycolorR", "KeycolorG", "KeycolorB",
      "ColorkeyThreshold", "ColorkeyInvert"}},
    {"ui", {"ColorkeyGroup"}},
};

// The definitions without their group records, so that both layouts compare.
std::vector<PF_ParamDef> withoutGroups(const std::vector<PF_ParamDef>& defs) {
    std::vector<PF_ParamDef> out;
    for (const PF_ParamDef& d : defs)
        if (d.param_type != PF_Param_GROUP_START && d.param_type != PF_Param_GROUP_END) out.push_back(d);
    return out;
}

// What a host registers without any INI, once per process.
const std::vector<PF_ParamDef>& builtInDefs() {
    static const std::vector<PF_ParamDef> defs = withoutGroups(fuzz::defsWithoutIni(EntryPointFunc));
    return defs;
}

void run(Input& in, const fuzz::IniFolder& folder) {
    builtInDefs();  // made first: one host at a time
    const uint8_t hostBits = in.u8();
    const bool oldHost = hostBits & 1;
    const int depth = hostBits & 2 ? 16 : 8;
    folder.write(fuzz::iniText(in, kSections));

    testhost::HostSettings settings = fuzz::iniHost(folder, oldHost);
    settings.renderEngine = hostBits & 4;
    testhost::Host host(settings);
    testhost::Session session(host, EntryPointFunc);

    FUZZ_CHECK(session.globalSetup() == PF_Err_NONE);
    FUZZ_CHECK(session.paramsSetup() == PF_Err_NONE);
    const std::vector<PF_ParamDef> defs = fuzz::registeredDefs(session);
    FUZZ_CHECK(defs.size() == 7 || defs.size() == 9);
    FUZZ_CHECK(session.reportedNumParams() == static_cast<A_long>(defs.size()) + 1);
    for (const PF_ParamDef& d : defs) {
        if (d.param_type != PF_Param_CHECKBOX) continue;
        FUZZ_CHECK(d.u.bd.value == 0 || d.u.bd.value == 1);
        FUZZ_CHECK(d.u.bd.value == d.u.bd.dephault);
    }
    if (oldHost) {
        const std::vector<PF_ParamDef> plain = withoutGroups(defs);
        FUZZ_CHECK(plain.size() == builtInDefs().size());
        for (size_t i = 0; i < plain.size(); ++i)
            FUZZ_CHECK(fuzz::sameDefault(plain[i], builtInDefs()[i]));
    }

    // The registered values are the current ones: a render takes them.
    fuzz::renderAndTearDown(session, depth, in.u32());
    fuzz::checkLedgersClear(host);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::runIniInput(data, size, run);
}
