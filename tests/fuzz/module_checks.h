// What the fuzz targets that drive a module through the stand-in host share:
// the host error codes, the registered definitions, the host of the INI
// targets, a render with the registered values, and the ledgers at the end
// of an input.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "host.h"
#include "ini_input.h"
#include "session.h"
#include "world.h"

namespace fuzz {

inline bool isHostErrorCode(PF_Err err) {
    return err == PF_Err_NONE || err == PF_Err_OUT_OF_MEMORY ||
           (err >= PF_Err_INTERNAL_STRUCT_DAMAGED && err <= PF_Interrupt_CANCEL);
}

// The definitions as PARAMS_SETUP registered them, in host order.
inline std::vector<PF_ParamDef> registeredDefs(testhost::Session& s) {
    std::vector<PF_ParamDef> defs;
    for (int i = 1; i <= s.params().registeredCount(); ++i)
        defs.push_back(s.params().registered(i).def);
    return defs;
}

// The default and value fields of two records agree, bit for bit.
inline bool sameDefault(const PF_ParamDef& a, const PF_ParamDef& b) {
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

// What a host without any INI registers: the built-in defaults.
inline std::vector<PF_ParamDef> defsWithoutIni(PF_EntryPointFunc entry) {
    testhost::Host host;
    testhost::Session session(host, entry);
    session.setUp();
    std::vector<PF_ParamDef> defs = registeredDefs(session);
    session.tearDown();
    return defs;
}

// A host whose module lies in the INI folder: a current one, or an old one
// (API 12.11) that must not read the INI.
inline testhost::HostSettings iniHost(const IniFolder& folder, bool oldHost) {
    testhost::HostSettings s;
    s.modulePath = folder.modulePath();
    s.threads = 2;
    if (oldHost) {
        s.apiMajor = 12;
        s.apiMinor = 11;
    }
    return s;
}

// Every channel within what its depth holds: 0..32768 at 16 bits, finite in float.
inline bool pixelsInRange(const testhost::World& w) {
    for (int y = 0; y < w.height(); ++y) {
        for (int x = 0; x < w.width(); ++x) {
            if (w.depth() == 16) {
                const PF_Pixel16& p = w.pixel16(x, y);
                if (p.alpha > 32768 || p.red > 32768 || p.green > 32768 || p.blue > 32768) return false;
            } else if (w.depth() == 32) {
                const PF_PixelFloat& p = w.pixelF(x, y);
                if (!std::isfinite(p.alpha) || !std::isfinite(p.red) || !std::isfinite(p.green) ||
                    !std::isfinite(p.blue))
                    return false;
            }
        }
    }
    return true;
}

// SEQUENCE_SETUP, a RENDER of a noise frame with the current values, and the
// teardown: each answers 0 and the frame is in range.
inline void renderAndTearDown(testhost::Session& session, int depth, uint32_t seed) {
    testhost::World input(10, 7, depth), output(10, 7, depth);
    input.fillNoise(seed);
    FUZZ_CHECK(session.sequenceSetup() == PF_Err_NONE);
    FUZZ_CHECK(session.render(input, output) == PF_Err_NONE);
    FUZZ_CHECK(pixelsInRange(output));
    FUZZ_CHECK(output.guardsIntact());
    FUZZ_CHECK(session.tearDown() == PF_Err_NONE);
}

// Arms a handle fault from one input byte: one of the next four calls fails,
// alone or with every later one.
inline void armHandleFault(testhost::FaultTrigger& trigger, uint8_t how) {
    trigger.arm(1 + how % 4, how & 0x80);
}

// One input of an INI target: run(in, folder) with this process's folder.
template <class Run>
int runIniInput(const uint8_t* data, size_t size, Run run) {
    static const IniFolder folder;
    FUZZ_CHECK(folder.ok());
    Input in(data, size);
    run(in, folder);
    return 0;
}

// The end of an input: no handle live (but `lost` ones the module could not
// dispose of) or locked, no misuse, no world, every suite given back.
inline void checkLedgersClear(testhost::Host& host, int64_t lost = 0) {
    const testhost::HandleStats s = host.handles().stats();
    FUZZ_CHECK(s.live == lost && s.lockedNow == 0);
    FUZZ_CHECK(s.doubleFrees == 0 && s.unknownHandles == 0 && s.unbalancedUnlocks == 0);
    FUZZ_CHECK(s.disposedWhileLocked == 0 && s.useAfterFree == 0);
    const testhost::WorldStats w = host.worlds().stats();
    FUZZ_CHECK(w.live == 0 && w.unknownDisposals == 0 && w.guardViolations == 0);
    FUZZ_CHECK(host.suites().balanced());
}

}  // namespace fuzz
