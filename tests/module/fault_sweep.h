// The fault sweep: one full session of a module run again and again through
// the stand-in host, with call N of one host service failing (once, or N and
// every later call) for every N the clean session reaches plus one, with
// each suite missing in turn and all at once, in each host mode. Every run
// must end with host error codes or with success and the clean run's pixels,
// and with every ledger back to zero.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "aa_module_session.h"
#include "testhost.h"

namespace aatest {

// One command of a swept session (or a value change between commands). A
// render leaves its output in `output`, to be compared with the clean run's.
struct SweepStep {
    std::string name;
    std::function<PF_Err(testhost::Session&, std::optional<testhost::World>& output)> run;
};

// What the sweep of one module may rely on.
struct SweepRules {
    // Suites the module can do without: missing alone, the session still
    // succeeds with the clean run's pixels.
    std::set<std::pair<std::string, A_long>> fallbackSuites;
    // Fault triggers under which a render may succeed with other pixels than
    // the clean run's, because the module skips or ignores that failure by
    // design: the blur's anti-aliasing pre-pass (its edge-map world and its
    // copy) and the per-pixel RGBtoHLS of the key mask.
    std::set<std::string> skippableStageTriggers;
    // The same stages are skipped when a suite they need is missing.
    bool stagesSkippedWithoutSuites = false;
};

struct SweepFigures {
    long sessions = 0;
    long faultsInjected = 0;  // failed calls of host services
    long suitesRefused = 0;
    long failedCommands = 0;  // commands that answered an error code
    long skippedStages = 0;   // renders that succeeded without a skippable stage
    void add(const SweepFigures& o);
};

// A host's mode: After Effects, Premiere Pro, an old API version, render engine.
struct HostMode {
    std::string name;
    testhost::HostSettings settings;
};
std::vector<HostMode> sweptHostModes();

// The whole sweep of one session in one host mode. Failures are reported
// through gtest; the figures say how much ran.
SweepFigures sweepSession(ModuleCopy& copy, const HostMode& mode, const std::vector<SweepStep>& steps,
                          const SweepRules& rules);

// Renders on `threads` threads at once for one instance set up by `setup`,
// `renders` each, with call N of each service failing (every N the clean
// concurrent run reaches, once and N and later): every render answers an
// error code or the clean pixels, and the ledgers end at zero.
SweepFigures sweepConcurrentRenders(ModuleCopy& copy, const std::vector<SweepStep>& setup,
                                    const SweepStep& render, int threads, int renders,
                                    const SweepRules& rules = {});

// The figures as one line on standard output, for the test log.
void printFigures(const std::string& what, const SweepFigures& figures);

// Parameter setters that a hostile host's session can call after a failed
// PARAMS_SETUP: an unknown parameter is left alone.
void setIfKnown(testhost::Session& s, const char* name, double value);
void setCheckboxIfKnown(testhost::Session& s, const char* name, bool on);
void setColorIfKnown(testhost::Session& s, const char* name, A_u_char r, A_u_char g, A_u_char b);
void setPopupIfKnown(testhost::Session& s, const char* name, const std::string& item);

// A command of the session as a step.
SweepStep commandStep(const char* name, PF_Err (*run)(testhost::Session&));
// GLOBAL_SETUP, PARAMS_SETUP and SEQUENCE_SETUP.
std::vector<SweepStep> setupCommands();
// USER_CHANGED_PARAM of the named parameter (nothing when it is unknown) and
// UPDATE_PARAMS_UI.
std::vector<SweepStep> uiSteps(const char* param);
// SEQUENCE_FLATTEN, SEQUENCE_RESETUP, `render`, ABOUT, SEQUENCE_SETDOWN and
// GLOBAL_SETDOWN.
std::vector<SweepStep> closingSteps(const SweepStep& render);

// A render or smart render of a noise frame (depth 8, 16 or 32) as a step.
SweepStep renderStep(int depth, int width, int height, uint32_t seed);
SweepStep smartRenderStep(int depth, int width, int height, uint32_t seed);

}  // namespace aatest

namespace aatest {

// `count` renders in one process, cycling through `renders`: the host's live
// handles and their bytes, its live worlds, and the bytes in use on the
// process's heaps, after a warm-up of a tenth and at the end. (The host
// remembers every handle it made, to see use after free: a few dozen bytes
// of the heap's growth per handle are its own.)
struct SoakFigures {
    int renders = 0;
    int failedRenders = 0;
    int measuredRenders = 0;
    long long hostHandlesBefore = 0, hostHandlesAfter = 0;
    long long hostHandleBytesBefore = 0, hostHandleBytesAfter = 0;
    int hostWorldsAfter = 0;
    long long heapBytesBefore = 0, heapBytesAfter = 0;
    long long hostHandlesMade = 0;  // during the measured renders
};
SoakFigures soak(ModuleCopy& copy, const std::vector<SweepStep>& setup, const std::vector<SweepStep>& renders,
                 int count);
void printSoak(const std::string& what, const SoakFigures& figures);
// No render failed, the host's handles and worlds stayed flat, and the heap
// grew by less than the host's own records: the ledger keeps a record of
// every handle it ever made (under 128 bytes each), plus 256 bytes a render.
void expectFlat(const SoakFigures& figures);

}  // namespace aatest
