// fxrun: loads an effect module into the stand-in host and runs it from the
// command line (see kUsage). Exit codes: 0 success, 1 a host error from the
// module, 2 a bad argument, an unreadable image, an unknown parameter or output
// that could not be written.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "cli_args.h"
#include "fxrun_error.h"
#include "host.h"
#include "median.h"
#include "module.h"
#include "module_info.h"
#include "param_store.h"
#include "pipl.h"
#include "png_image.h"
#include "progress_line.h"
#include "render_frame.h"
#include "session.h"

namespace fxrun {
namespace {

int run(const CliArgs& args, ProgressLine& progress) {
    // Read the image before loading the module: a bad file costs nothing.
    PngImage input;
    if (args.mode == Mode::Render) input = readPngFile(args.input);

    testhost::Module module(args.module);
    try {
        module.pipl();  // a host refuses a module whose PiPL it cannot read
    } catch (const testhost::PiplError& e) {
        if (args.mode != Mode::Info) throw UsageError(args.module + ": no usable PiPL (" + e.what() + ")");
    }

    testhost::HostSettings settings;
    settings.threads = args.threads;
    settings.modulePath = module.loadedPath();
    settings.reuseWorldMemory = true;  // a host's world cache: --repeat times renders, not page faults
    testhost::Host host(settings);
    host.progress().setObserver(
        [&progress](A_long current, A_long total) { progress.report(current, total); });
    testhost::Session session(host, module.entry());

    switch (args.mode) {
        case Mode::Info:
            runInfo(module.path(), module.piplBytes(), session, stdout);
            return kExitOk;
        case Mode::About:
            runAbout(session, stdout);
            return kExitOk;
        case Mode::Render:
            break;
    }

    const RenderOutcome outcome = renderFrame(session, args, input);
    progress.finish();
    writePngFile(args.output, outcome.image);
    if (args.repeat > 1) {
        // What the module held at its busiest, in handles and in worlds it made.
        std::printf("peak_handle_bytes=%lld\n", static_cast<long long>(outcome.peakMemory.handleBytes));
        std::printf("peak_world_bytes=%lld\n", static_cast<long long>(outcome.peakMemory.worldBytes));
        // The minimum beside the median: on a shared machine the median is noisy.
        std::printf("min_ms=%.3f\n", minimum(outcome.renderMs));
        std::printf("median_ms=%.3f\n", median(outcome.renderMs));
    }
    return kExitOk;
}

}  // namespace
}  // namespace fxrun

int main(int argc, char** argv) {
    using namespace fxrun;
#if defined(_WIN32)
    // Plain \n line ends, as the scripts that read fxrun's output expect.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    ProgressLine progress(stderrIsTerminal() ? stderr : nullptr);
    auto fail = [&progress](int code, const std::string& message) {
        progress.finish();
        std::fflush(stdout);
        std::fprintf(stderr, "fxrun: %s\n", message.c_str());
        return code;
    };

    CliArgs args;
    try {
        args = parseCliArgs(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        fail(kExitBadInput, e.what());
        std::fputs(kUsage, stderr);
        return kExitBadInput;
    }
    // What fxrun printed must have reached its standard output (a full disk,
    // a closed pipe): a run whose listing was lost is no success.
    auto delivered = [&fail](int code) {
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            return fail(kExitBadInput, "cannot write to standard output");
        }
        return code;
    };
    if (args.help) {
        std::fputs(kUsage, stdout);
        return delivered(kExitOk);
    }

    try {
        return delivered(run(args, progress));
    } catch (const CommandError& e) {
        const int code = fail(kExitModuleError, e.command() + ": host error " + std::to_string(e.code()));
        if (!e.returnMessage().empty()) {
            std::fprintf(stderr, "fxrun: module message: %s\n", withNewlines(e.returnMessage()).c_str());
        }
        return code;
    } catch (const UsageError& e) {
        return fail(kExitBadInput, e.what());
    } catch (const testhost::ModuleError& e) {
        return fail(kExitBadInput, std::string("cannot load module: ") + e.what());
    } catch (const testhost::ParamError& e) {
        return fail(kExitBadInput, e.what());
    } catch (const std::bad_alloc&) {
        return fail(kExitBadInput, "out of memory (image too large?)");
    } catch (const std::exception& e) {
        return fail(kExitBadInput, e.what());
    }
}
