/*
 * Runs a module's commands against a test host again and again, making chosen host calls fail, and
 * checks that each command either answers with a known error or gives the pixels of a run without
 * faults. A clean run comes first: its call counts decide which calls to fail and its outputs are
 * the reference. Every run builds a new host instance on the same ModuleCopy and ends by closing
 * it and checking that nothing is left allocated or checked out. The same scheme covers renders on
 * several threads, and a soak compares memory use before and after many renders.
 */
#include "fault_sweep.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <sstream>
#include <thread>

namespace aatest {
namespace {

using testhost::FaultTrigger;
using testhost::Host;
using testhost::World;

// Every run has its own host, so the table holds functions that find the trigger in a given host
// rather than the triggers themselves. The name appears in failure messages and is what
// SweepRules::skippableStageTriggers is matched against.
struct Trigger {
    const char* name;
    FaultTrigger& (*of)(Host&);
};

// The position in this list is the index used by Arming::trigger and by the calls vectors, so all
// runs must see the same order.
const std::vector<Trigger>& triggers() {
    static const std::vector<Trigger> all = {
        {"handle allocation", [](Host& h) -> FaultTrigger& { return h.handles().allocationFault(); }},
        {"handle lock", [](Host& h) -> FaultTrigger& { return h.handles().lockFault(); }},
        {"new world", [](Host& h) -> FaultTrigger& { return h.worlds().makeFault(); }},
        {"add_param", [](Host& h) -> FaultTrigger& { return h.faults().addParam; }},
        {"checkout_param", [](Host& h) -> FaultTrigger& { return h.faults().checkoutParam; }},
        {"checkout_layer", [](Host& h) -> FaultTrigger& { return h.faults().checkoutLayer; }},
        {"checkout_layer_pixels", [](Host& h) -> FaultTrigger& { return h.faults().checkoutLayerPixels; }},
        {"checkout_output", [](Host& h) -> FaultTrigger& { return h.faults().checkoutOutput; }},
        {"checkin_layer_pixels", [](Host& h) -> FaultTrigger& { return h.faults().checkinLayerPixels; }},
        {"copy", [](Host& h) -> FaultTrigger& { return h.faults().copy; }},
        {"RGBtoHLS", [](Host& h) -> FaultTrigger& { return h.faults().rgbToHls; }},
        {"iterate_generic", [](Host& h) -> FaultTrigger& { return h.faults().iterateGeneric; }},
    };
    return all;
}

// The codes a failed command may answer with. Any other nonzero code fails the test, even though
// the command did report an error.
bool isHostErrorCode(PF_Err e) {
    switch (e) {
        case PF_Err_OUT_OF_MEMORY:
        case PF_Err_INTERNAL_STRUCT_DAMAGED:
        case PF_Err_INVALID_INDEX:
        case PF_Err_UNRECOGNIZED_PARAM_TYPE:
        case PF_Err_INVALID_CALLBACK:
        case PF_Err_BAD_CALLBACK_PARAM:
        case PF_Interrupt_CANCEL:
            return true;
        default:
            return false;
    }
}

// How one trigger is armed for a run (none: the clean run).
struct Arming {
    // An index into triggers(); -1 arms nothing.
    int trigger = -1;
    // Counted from 1: the sweeps start at the first call.
    int nth = 0;
    // With true the calls after the nth fail too, which also reaches code that would recover by
    // trying again.
    bool andAfter = false;
};

// codes and outputs run parallel to the steps. An output stays empty for a step that makes no
// picture.
struct SessionRun {
    std::vector<PF_Err> codes;
    std::vector<std::optional<World>> outputs;
    std::vector<int> calls;  // per trigger
    int trips = 0;
    std::vector<std::pair<std::string, A_long>> suitesAsked;
};

// Every ledger of the host back to zero.
void expectLedgersClear(Host& host) {
    const testhost::HandleStats h = host.handles().stats();
    EXPECT_EQ(h.live, 0) << "handles left";
    EXPECT_EQ(h.lockedNow, 0) << "handles left locked";
    // The misuse counters are added up, so a single comparison covers all five.
    EXPECT_EQ(h.doubleFrees + h.unknownHandles + h.unbalancedUnlocks + h.disposedWhileLocked + h.useAfterFree,
              0)
        << "handle misuse";
    EXPECT_TRUE(host.suites().balanced()) << "suites not released";
    EXPECT_EQ(host.suites().unbalancedReleases(), 0);
    const testhost::WorldStats w = host.worlds().stats();
    EXPECT_EQ(w.live, 0) << "worlds left";
    EXPECT_EQ(w.guardViolations + w.unknownDisposals, 0) << "world misuse";
    const testhost::CheckoutStats c = host.checkouts().stats();
    EXPECT_EQ(c.outstandingParams(), 0) << "parameters left checked out";
    EXPECT_EQ(c.outstandingLayerPixels(), 0) << "layers left checked out";
    EXPECT_EQ(c.unmatchedCheckins + c.unmatchedLayerPixelCheckins, 0) << "check-ins of nothing";
}

// A host closing the instance after whatever the session did: the module
// may have been left started by a command that failed.
void closeInstance(testhost::Session& session) {
    // The sequence goes before the global state, and only when there is sequence data to release.
    // GLOBAL_SETDOWN is called in any case, also after a step list that already ended with it, and
    // the answers are not checked.
    if (session.sequenceData()) session.sequenceSetdown();
    session.globalSetdown();
}

SessionRun runSession(ModuleCopy& copy, const testhost::HostSettings& settings,
                      const std::vector<SweepStep>& steps, const Arming& arming) {
    Instance fx(copy, settings);
    // Armed before the first step, so the nth call is counted over the whole session, setup
    // commands included.
    if (arming.trigger >= 0) triggers()[arming.trigger].of(fx.host).arm(arming.nth, arming.andAfter);
    SessionRun run;
    for (const SweepStep& step : steps) {
        std::optional<World> output;
        // A failing step does not end the run: the later commands must cope with whatever state
        // the failed one left.
        run.codes.push_back(step.run(fx.session, output));
        run.outputs.push_back(std::move(output));
    }
    // Counted before closeInstance, so the calls made while closing do not enter the range that
    // the sweep covers.
    for (const Trigger& t : triggers())
        run.calls.push_back(t.of(fx.host).calls());
    if (arming.trigger >= 0) {
        FaultTrigger& t = triggers()[arming.trigger].of(fx.host);
        run.trips = t.trips();
        // Disarmed before closing, so that an "every later one" fault cannot hit the cleanup and
        // show up as a leak.
        t.disarm();
    }
    closeInstance(fx.session);
    // Listed after closing, so a suite asked for only during setdown is included and gets its own
    // run without it.
    for (const testhost::SuiteCount& c : fx.host.suites().counts())
        run.suitesAsked.emplace_back(c.name, c.version);
    expectLedgersClear(fx.host);
    return run;
}

// Each command answers 0 or a host error code; each render that succeeded
// gave the clean run's pixels; with `mustSucceed` every command succeeded.
void expectSound(const std::vector<SweepStep>& steps, const SessionRun& clean, const SessionRun& run,
                 bool mustSucceed, SweepFigures& figures, bool stageMayBeSkipped = false) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const PF_Err e = run.codes[i];
        // A failed command has no pixels to judge; only its code is checked, and whether failing
        // was allowed at all.
        if (e != PF_Err_NONE) {
            ++figures.failedCommands;
            EXPECT_TRUE(isHostErrorCode(e)) << steps[i].name << " answered " << e;
            EXPECT_FALSE(mustSucceed) << steps[i].name << " answered " << e;
            continue;
        }
        const std::optional<World>& expected = clean.outputs[i];
        const std::optional<World>& got = run.outputs[i];
        // Commands without a picture leave both sides empty and need only their code.
        if (expected && got) {
            // Where the rules let a stage be left out, other pixels are counted instead of failing
            // the test. Equal pixels still go through the check below.
            if (stageMayBeSkipped && !got->samePixels(*expected)) {
                ++figures.skippedStages;
                continue;
            }
            EXPECT_TRUE(got->samePixels(*expected))
                << steps[i].name << " succeeded with other pixels than the clean run's ("
                << got->countDifferences(*expected) << " differ)";
        }
    }
}

// Needs an armed trigger, since -1 is no index. Trigger "copy" with nth 2 and andAfter set gives
// "copy call 2 and every later one".
std::string describe(const Arming& a) {
    std::ostringstream s;
    s << triggers()[a.trigger].name << " call " << a.nth << (a.andAfter ? " and every later one" : " alone");
    return s.str();
}

}  // namespace

// Lets a test sum the figures of several sweeps into one printed line.
void SweepFigures::add(const SweepFigures& o) {
    sessions += o.sessions;
    faultsInjected += o.faultsInjected;
    suitesRefused += o.suitesRefused;
    failedCommands += o.failedCommands;
    skippedStages += o.skippedStages;
}

std::vector<HostMode> sweptHostModes() {
    // All four start from the default settings, which the first keeps; each of the others changes
    // one aspect of the host.
    std::vector<HostMode> modes(4);
    modes[0].name = "After Effects";
    modes[1].name = "Premiere Pro";
    modes[1].settings.applId = PF_ApplId_PremierePro;
    modes[2].name = "API 12.11";
    modes[2].settings.apiMajor = 12;
    modes[2].settings.apiMinor = 11;
    modes[3].name = "render engine";
    modes[3].settings.renderEngine = true;
    // Set for every mode, so the modes differ only in the settings above.
    for (HostMode& m : modes)
        m.settings.threads = 3;
    return modes;
}

SweepFigures sweepSession(ModuleCopy& copy, const HostMode& mode, const std::vector<SweepStep>& steps,
                          const SweepRules& rules) {
    SCOPED_TRACE(mode.name);
    SweepFigures figures;
    // Empty braces give the default Arming, with trigger -1, so nothing fails in this run.
    const SessionRun clean = runSession(copy, mode.settings, steps, {});
    ++figures.sessions;
    // Only recorded as a failure: the sweep goes on, with this run still as its reference.
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(clean.codes[i], PF_Err_NONE) << "clean session: " << steps[i].name;

    for (int t = 0; t < static_cast<int>(triggers().size()); ++t) {
        // The range ends one past the clean count. With 2 clean calls nth takes 1, 2 and 3, each
        // alone and with all later calls, which makes 6 sessions. A trigger the clean run never
        // reached still gets 2 sessions with nth 1.
        for (int nth = 1; nth <= clean.calls[t] + 1; ++nth) {
            for (bool andAfter : {false, true}) {
                const Arming arming{t, nth, andAfter};
                SCOPED_TRACE(describe(arming));
                const SessionRun run = runSession(copy, mode.settings, steps, arming);
                ++figures.sessions;
                figures.faultsInjected += run.trips;
                // Until the failing call the session runs as the clean one.
                if (nth <= clean.calls[t])
                    EXPECT_GE(run.trips, 1) << "the armed call never came";
                else
                    EXPECT_EQ(run.trips, 0) << "more calls than in the clean session";
                // Commands may fail here, as a fault need not be recoverable; those that succeed
                // are still held to the clean pixels.
                expectSound(steps, clean, run, false, figures,
                            rules.skippableStageTriggers.count(triggers()[t].name) > 0);
            }
        }
    }

    // Each suite the module asks for missing alone, then all of them.
    testhost::HostSettings noSuites = mode.settings;
    // The list comes from the clean run, so only suites the module really asked for are removed.
    for (const auto& suite : clean.suitesAsked) {
        SCOPED_TRACE("missing suite " + suite.first + " " + std::to_string(suite.second));
        testhost::HostSettings s = mode.settings;
        s.removeSuite(suite.first, suite.second);
        // Collects the removals over the loop; after the last pass these settings lack every suite
        // on the list.
        noSuites.removeSuite(suite.first, suite.second);
        const SessionRun run = runSession(copy, s, steps, {});
        ++figures.sessions;
        ++figures.suitesRefused;
        // For a suite in fallbackSuites the module must manage without it, so every command has to
        // succeed; for the others an error code is accepted.
        expectSound(steps, clean, run, rules.fallbackSuites.count(suite) > 0, figures,
                    rules.stagesSkippedWithoutSuites);
    }
    {
        SCOPED_TRACE("every suite missing");
        const SessionRun run = runSession(copy, noSuites, steps, {});
        ++figures.sessions;
        figures.suitesRefused += static_cast<long>(clean.suitesAsked.size());
        // Success is not demanded here even if every suite has a fallback of its own.
        expectSound(steps, clean, run, false, figures, rules.stagesSkippedWithoutSuites);
    }

    // The faults left nothing behind in the module: a clean session again
    // runs as the first.
    {
        SCOPED_TRACE("clean session after the sweep");
        const SessionRun again = runSession(copy, mode.settings, steps, {});
        ++figures.sessions;
        // With mustSucceed set, a failure remembered from an earlier run shows up here as an error
        // or as other pixels.
        expectSound(steps, clean, again, true, figures);
        // Equal call counts also catch a module that now skips or repeats host calls while its
        // pixels stay right.
        EXPECT_EQ(again.calls, clean.calls);
    }
    return figures;
}

namespace {

// Render r of thread t has index t * renders + r: with 4 renders per thread, render 1 of thread 2
// is entry 9.
struct ConcurrentRun {
    std::vector<PF_Err> codes;  // every render of every thread
    std::vector<std::optional<World>> outputs;
    std::vector<int> calls;
    int trips = 0;
};

ConcurrentRun runConcurrent(ModuleCopy& copy, const std::vector<SweepStep>& setup, const SweepStep& render,
                            int threads, int renders, const Arming& arming) {
    testhost::HostSettings settings;
    settings.threads = 3;
    Instance fx(copy, settings);
    ConcurrentRun run;
    // Setup runs on one thread with nothing armed, so the faults fall on the renders alone.
    for (const SweepStep& step : setup) {
        std::optional<World> unused;
        EXPECT_EQ(step.run(fx.session, unused), PF_Err_NONE) << "setting up: " << step.name;
    }
    // The counts so far belong to setup and are taken off again at the end.
    std::vector<int> before;
    for (const Trigger& t : triggers())
        before.push_back(t.of(fx.host).calls());
    // Arming waits until setup is done, so nth is counted from the first call of the renders.
    if (arming.trigger >= 0) triggers()[arming.trigger].of(fx.host).arm(arming.nth, arming.andAfter);
    const size_t total = static_cast<size_t>(threads * renders);
    // Both vectors get their full size before a thread starts. Each render then writes only its
    // own element, which needs no lock and moves no memory.
    run.codes.assign(total, PF_Err_NONE);
    run.outputs.resize(total);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        // The thread number is captured by value because the loop goes on changing it. The rest is
        // captured by reference, which holds because the pool is joined before any of it goes
        // away.
        pool.emplace_back([&, t] {
            testhost::Session session(fx.host, copy.module().entry());
            // Each thread has a Session of its own and joins the instance that setup prepared, so
            // the renders meet in the same module state.
            session.shareInstance(fx.session);
            for (int r = 0; r < renders; ++r) {
                const size_t i = static_cast<size_t>(t * renders + r);
                run.codes[i] = render.run(session, run.outputs[i]);
            }
        });
    }
    for (std::thread& t : pool)
        t.join();
    for (size_t t = 0; t < triggers().size(); ++t) {
        FaultTrigger& trigger = triggers()[t].of(fx.host);
        // The armed trigger's count is taken as it stands, the others less their setup calls: 5
        // before and 17 now give 12. In a clean run all of them are differences.
        run.calls.push_back(arming.trigger == static_cast<int>(t) ? trigger.calls()
                                                                  : trigger.calls() - before[t]);
    }
    if (arming.trigger >= 0) {
        FaultTrigger& t = triggers()[arming.trigger].of(fx.host);
        run.trips = t.trips();
        // As in runSession, the fault is lifted before the instance is closed and checked for
        // leaks.
        t.disarm();
    }
    closeInstance(fx.session);
    expectLedgersClear(fx.host);
    return run;
}

}  // namespace

SweepFigures sweepConcurrentRenders(ModuleCopy& copy, const std::vector<SweepStep>& setup,
                                    const SweepStep& render, int threads, int renders,
                                    const SweepRules& rules) {
    SCOPED_TRACE("concurrent " + render.name);
    SweepFigures figures;
    const ConcurrentRun clean = runConcurrent(copy, setup, render, threads, renders, {});
    ++figures.sessions;
    for (size_t i = 0; i < clean.codes.size(); ++i) {
        EXPECT_EQ(clean.codes[i], PF_Err_NONE) << "clean render " << i;
        // All clean renders must match render 0, since its pixels are the reference for every
        // faulty run below.
        EXPECT_TRUE(clean.outputs[i] && clean.outputs[0] && clean.outputs[i]->samePixels(*clean.outputs[0]))
            << "clean renders disagree: " << i;
    }
    for (int t = 0; t < static_cast<int>(triggers().size()); ++t) {
        // The threads reach the host calls in no fixed order, so the nth call can belong to a
        // different render each time. Each render is therefore judged on its own, whichever one
        // the fault struck.
        for (int nth = 1; nth <= clean.calls[t] + 1; ++nth) {
            for (bool andAfter : {false, true}) {
                const Arming arming{t, nth, andAfter};
                SCOPED_TRACE(describe(arming));
                const ConcurrentRun run = runConcurrent(copy, setup, render, threads, renders, arming);
                ++figures.sessions;
                figures.faultsInjected += run.trips;
                for (size_t i = 0; i < run.codes.size(); ++i) {
                    // An error must be a known code; a success must have the reference pixels
                    // unless the rules allow this trigger to skip a stage.
                    if (run.codes[i] != PF_Err_NONE) {
                        ++figures.failedCommands;
                        EXPECT_TRUE(isHostErrorCode(run.codes[i]))
                            << "render " << i << " answered " << run.codes[i];
                    } else if (rules.skippableStageTriggers.count(triggers()[t].name) > 0 && run.outputs[i] &&
                               !run.outputs[i]->samePixels(*clean.outputs[0])) {
                        ++figures.skippedStages;
                    } else {
                        // A render that answered success without leaving an output fails here too.
                        EXPECT_TRUE(run.outputs[i] && run.outputs[i]->samePixels(*clean.outputs[0]))
                            << "render " << i << " succeeded with other pixels";
                    }
                }
            }
        }
    }
    return figures;
}

void printFigures(const std::string& what, const SweepFigures& f) {
    std::printf(
        "fault sweep %s: %ld sessions, %ld faults injected, %ld suites refused, %ld commands failed, "
        "%ld renders without a skipped stage\n",
        what.c_str(), f.sessions, f.faultsInjected, f.suitesRefused, f.failedCommands, f.skippedStages);
    // Flushed at once, so the line is not lost if a later test ends the process.
    std::fflush(stdout);
}

namespace {

// Lets one step list serve modules with different parameters. A missing name and a ParamError both
// leave the session as it is; other exceptions pass through.
template <class Set>
void ifKnown(testhost::Session& s, const char* name, Set set) {
    if (s.params().indexOf(name) < 0) return;
    try {
        set();
    } catch (const testhost::ParamError&) {
        // A parameter of another type under that name: left alone.
    }
}

}  // namespace

void setIfKnown(testhost::Session& s, const char* name, double value) {
    ifKnown(s, name, [&] { s.setParam(name, value); });
}

void setCheckboxIfKnown(testhost::Session& s, const char* name, bool on) {
    ifKnown(s, name, [&] { s.setCheckbox(name, on); });
}

void setColorIfKnown(testhost::Session& s, const char* name, A_u_char r, A_u_char g, A_u_char b) {
    ifKnown(s, name, [&] { s.setColor(name, r, g, b); });
}

void setPopupIfKnown(testhost::Session& s, const char* name, const std::string& item) {
    ifKnown(s, name, [&] { s.setPopup(name, item); });
}

// Wraps a command that makes no picture. The output stays empty, which tells expectSound to look
// at the code alone.
SweepStep commandStep(const char* name, PF_Err (*run)(testhost::Session&)) {
    return {name, [run](testhost::Session& s, std::optional<World>&) { return run(s); }};
}

// The order matters: the module is set up first, then its parameters, then a sequence. Render
// steps come after these.
std::vector<SweepStep> setupCommands() {
    return {
        commandStep("GLOBAL_SETUP", [](testhost::Session& s) { return s.globalSetup(); }),
        commandStep("PARAMS_SETUP", [](testhost::Session& s) { return s.paramsSetup(); }),
        commandStep("SEQUENCE_SETUP", [](testhost::Session& s) { return s.sequenceSetup(); }),
    };
}

// The step keeps the pointer, not a copy of the text, so the name must outlive the steps, as a
// string literal does.
std::vector<SweepStep> uiSteps(const char* param) {
    return {
        {"USER_CHANGED_PARAM",
         [param](testhost::Session& s, std::optional<World>&) {
             // Looked up when the step runs, because the parameters are known only after
             // PARAMS_SETUP. Without that parameter the step counts as a success and sends
             // nothing.
             const int index = s.params().indexOf(param);
             return index < 0 ? PF_Err_NONE : s.userChangedParam(index);
         }},
        commandStep("UPDATE_PARAMS_UI", [](testhost::Session& s) { return s.updateParamsUi(); }),
    };
}

// The render between resetup and setdown is compared with the clean run like any other, so it
// shows whether the sequence still works after being flattened and set up again.
std::vector<SweepStep> closingSteps(const SweepStep& render) {
    return {
        commandStep("SEQUENCE_FLATTEN", [](testhost::Session& s) { return s.sequenceFlatten(); }),
        commandStep("SEQUENCE_RESETUP", [](testhost::Session& s) { return s.sequenceResetup(); }),
        render,
        commandStep("ABOUT",
                    [](testhost::Session& s) {
                        // The answer of ABOUT is fetched from lastError() after the call.
                        s.about();
                        return s.lastError();
                    }),
        commandStep("SEQUENCE_SETDOWN", [](testhost::Session& s) { return s.sequenceSetdown(); }),
        commandStep("GLOBAL_SETDOWN", [](testhost::Session& s) { return s.globalSetdown(); }),
    };
}

// Everything is captured by value, so the step can outlive this call and run in many sessions.
SweepStep renderStep(int depth, int width, int height, uint32_t seed) {
    return {"RENDER " + std::to_string(depth) + " bit",
            [=](testhost::Session& s, std::optional<World>& output) {
                World input(width, height, depth);
                // The same seed is used in every run, so that outputs of different runs can be
                // compared pixel by pixel.
                input.fillNoise(seed);
                // Made before the render, so a failed render leaves an output as well; the callers
                // therefore look at the code first.
                output.emplace(width, height, depth);
                return s.render(input, *output);
            }};
}

SweepStep smartRenderStep(int depth, int width, int height, uint32_t seed) {
    return {"SMART_RENDER " + std::to_string(depth) + " bit",
            [=](testhost::Session& s, std::optional<World>& output) {
                World input(width, height, depth);
                input.fillNoise(seed);
                output.emplace(width, height, depth);
                // Only the error is kept from the smart render's result; the pixels arrive through
                // output.
                return s.smartRender(input, *output).error();
            }};
}

namespace {

// Bytes in use on every heap of the process (the C runtime's included).
long long heapBytesInUse() {
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(64, heaps);
    long long used = 0;
    for (DWORD i = 0; i < count && i < 64; ++i) {
        // The lock keeps other threads from changing the heap during the walk. A heap that cannot
        // be locked is left out of the sum.
        if (!HeapLock(heaps[i])) continue;
        // A zeroed entry makes HeapWalk begin at the first block; each call then moves it to the
        // next one.
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry)) {
            // Only allocated blocks count, so free space that the heap holds back is not taken for
            // a leak.
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) used += entry.cbData;
        }
        HeapUnlock(heaps[i]);
    }
    return used;
}

}  // namespace

SoakFigures soak(ModuleCopy& copy, const std::vector<SweepStep>& setup, const std::vector<SweepStep>& renders,
                 int count) {
    Instance fx(copy);
    for (const SweepStep& step : setup) {
        std::optional<World> unused;
        EXPECT_EQ(step.run(fx.session, unused), PF_Err_NONE) << "setting up: " << step.name;
    }
    SoakFigures f;
    // The first tenth lets one-time allocations settle before the first measurement: with 1000
    // renders, 100 are warm-up and 900 are measured.
    const int warmUp = count / 10;
    for (int i = 0; i < count; ++i) {
        if (i == warmUp) {
            f.hostHandlesBefore = fx.host.handles().stats().live;
            f.hostHandleBytesBefore = fx.host.handles().stats().liveBytes;
            f.heapBytesBefore = heapBytesInUse();
            // Stored negative and completed after the loop: 40 allocations here and 130 at the end
            // give -40 + 130 = 90 made while measuring.
            f.hostHandlesMade = -fx.host.handles().stats().allocations;
        }
        // The host's own logs of checkouts and progress reports, emptied
        // so that they do not count as the module's memory.
        if (i % 50 == 0) {
            fx.host.checkouts().clear();
            fx.host.progress().clear();
        }
        std::optional<World> output;
        // Takes the renders in turn, so the list must not be empty: with 3 of them, i = 4 runs the
        // second. A failure is counted and the soak goes on.
        if (renders[static_cast<size_t>(i) % renders.size()].run(fx.session, output) != PF_Err_NONE)
            ++f.failedRenders;
        ++f.renders;
    }
    // The closing figures are read before closeInstance, because the setdown would free what the
    // renders had piled up and hide it.
    f.hostHandlesMade += fx.host.handles().stats().allocations;
    f.hostHandlesAfter = fx.host.handles().stats().live;
    f.hostHandleBytesAfter = fx.host.handles().stats().liveBytes;
    f.measuredRenders = count - warmUp;
    f.hostWorldsAfter = fx.host.worlds().stats().live;
    f.heapBytesAfter = heapBytesInUse();
    closeInstance(fx.session);
    expectLedgersClear(fx.host);
    return f;
}

void printSoak(const std::string& what, const SoakFigures& f) {
    std::printf(
        "soak %s: %d renders, %d failed; host handles %lld -> %lld (%lld -> %lld bytes), worlds %d; "
        "heap bytes in use %lld -> %lld over the last %d renders (%lld host handles made)\n",
        what.c_str(), f.renders, f.failedRenders, f.hostHandlesBefore, f.hostHandlesAfter,
        f.hostHandleBytesBefore, f.hostHandleBytesAfter, f.hostWorldsAfter, f.heapBytesBefore,
        f.heapBytesAfter, f.measuredRenders, f.hostHandlesMade);
    std::fflush(stdout);
}

void expectFlat(const SoakFigures& f) {
    // A failed render may do less work than a full one, so the memory figures count only when all
    // of them succeeded.
    EXPECT_EQ(f.failedRenders, 0);
    // Host handles and their bytes must match exactly, as the host counts them itself; only the
    // heap figure below has an allowance.
    EXPECT_EQ(f.hostHandlesAfter, f.hostHandlesBefore);
    EXPECT_EQ(f.hostHandleBytesAfter, f.hostHandleBytesBefore);
    EXPECT_EQ(f.hostWorldsAfter, 0);
    // The allowance grows with the work done: 900 measured renders and 90 handles permit growth
    // below 230400 + 11520 = 241920 bytes. A module that loses more than that per render goes over
    // it however long the soak is.
    EXPECT_LT(f.heapBytesAfter - f.heapBytesBefore, 256LL * f.measuredRenders + 128LL * f.hostHandlesMade);
}

}  // namespace aatest
