/*
 * Takes a decoded PNG through a module's whole command sequence and returns the output frame, the
 * render times and the peak memory. renderFrame converts the input to a world of the chosen depth,
 * runs the set-up commands, applies the --set values, renders as often as asked and converts the
 * output world back. Failed commands travel as CommandError exceptions. Once GLOBAL_SETUP has
 * succeeded, setDown runs on the failing paths too, and an earlier error takes precedence over one
 * from set-down.
 */
#include "render_frame.h"

#include <chrono>
#include <optional>

#include "fxrun_error.h"
#include "param_display.h"
#include "pixel_range.h"
#include "world.h"

namespace fxrun {
namespace {

void check(testhost::Session& session, const char* command, PF_Err err) {
    if (err != PF_Err_NONE) throw CommandError(command, err, session.returnMessage());
}

// Calls f with a value of the host pixel type of a depth: the one place that
// picks the pixel type.
template <class F>
void withPixelType(int depth, F&& f) {
    // The value passed is just a tag: callers take its type with decltype and ignore its content.
    // Any depth other than 8 or 16 selects the float pixel.
    switch (depth) {
        case 8:
            return f(PF_Pixel8{});
        case 16:
            return f(PF_Pixel16{});
        default:
            return f(PF_PixelFloat{});
    }
}

// One render of the frame; returns its time in milliseconds.
double renderOnce(testhost::Session& session, bool smart, testhost::World& in, testhost::World& out) {
    const auto start = std::chrono::steady_clock::now();
    if (smart) {
        // One call covers both smart commands, so the measured time spans the two. The pre-render
        // error is tested first because that command comes first.
        const testhost::SmartRenderResult r = session.smartRender(in, out);
        if (r.preRenderError)
            throw CommandError("SMART_PRE_RENDER", r.preRenderError, session.returnMessage());
        if (r.renderError) throw CommandError("SMART_RENDER", r.renderError, session.returnMessage());
    } else {
        check(session, "RENDER", session.render(in, out));
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// SEQUENCE_SETDOWN (when the instance has sequence data), then GLOBAL_SETDOWN;
// the first failure, if any.
std::optional<CommandError> setDown(testhost::Session& session) {
    // Errors are returned instead of thrown, so GLOBAL_SETDOWN still runs after a failed
    // SEQUENCE_SETDOWN and the caller can rank them behind a render failure.
    std::optional<CommandError> first;
    if (session.sequenceData()) {
        const PF_Err err = session.sequenceSetdown();
        if (err) first = CommandError("SEQUENCE_SETDOWN", err, session.returnMessage());
    }
    const PF_Err err = session.globalSetdown();
    if (err && !first) first = CommandError("GLOBAL_SETDOWN", err, session.returnMessage());
    return first;
}

}  // namespace

void applySets(testhost::ParamStore& params, const CliArgs& args) {
    for (const auto& [name, value] : args.sets) {
        const int index = params.indexOf(name);
        // Index 0 is refused like an unknown name: in the effect API that slot is the input layer.
        if (index <= 0) throw UsageError("--set: unknown parameter name \"" + name + "\"");
        try {
            params.setFromText(index, value);
        } catch (const testhost::ParamError& e) {
            throw UsageError("--set \"" + name + "\": " + e.what());
        }
        // The range check reads the stored parameter, so it has to follow setFromText. When it
        // throws, the values set so far stay in the store.
        requireValidValue(params.current(index), value);
    }
}

RenderOutcome renderFrame(testhost::Session& session, const CliArgs& args, const PngImage& input) {
    // A depth of 0 means none was asked for: a 16-bit file then renders at 16 bits, an 8-bit file
    // at 8.
    const int depth = args.depth ? args.depth : input.bits;
    const bool smart = usesSmartRender(args);

    testhost::World in(input.width, input.height, depth);
    testhost::World out(input.width, input.height, depth);
    withPixelType(depth, [&](auto pixel) {
        using Pixel = decltype(pixel);
        pngToWorld<Pixel>(input, in.get()->data, in.rowbytes());
    });

    RenderOutcome outcome;
    // Outside the try block on purpose of order: if global set-up fails, neither set-down command
    // is sent.
    check(session, "GLOBAL_SETUP", session.globalSetup());
    std::optional<CommandError> failure;
    try {
        check(session, "PARAMS_SETUP", session.paramsSetup());
        check(session, "SEQUENCE_SETUP", session.sequenceSetup());
        applySets(session.params(), args);
        testhost::MemoryPeak& memory = session.host().memory();
        for (int i = 0; i < args.repeat; ++i) {
            // Resetting before each pass gives every repeat its own peak, of which the largest
            // total is kept: 10, 30 and 20 yield 30.
            memory.resetPeak();
            outcome.renderMs.push_back(renderOnce(session, smart, in, out));
            if (memory.peak().total() > outcome.peakMemory.total()) outcome.peakMemory = memory.peak();
        }
    } catch (const CommandError& e) {
        failure = e;
    } catch (...) {
        // Reached for example by a UsageError from applySets. The result of setDown is dropped, so
        // the original exception is what the caller sees.
        setDown(session);
        throw;
    }

    // Set down also after a failure; the first error is the one reported.
    const std::optional<CommandError> down = setDown(session);
    if (failure) throw *failure;
    if (down) throw *down;

    // The output world belongs to this function and so outlives the set-down. All repeats write to
    // it, so the image is that of the last one.
    withPixelType(depth, [&](auto pixel) {
        using Pixel = decltype(pixel);
        outcome.image = worldToPng<Pixel>(out.get()->data, out.rowbytes(), out.width(), out.height());
    });
    return outcome;
}

}  // namespace fxrun
