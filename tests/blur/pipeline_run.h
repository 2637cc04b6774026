// One render through renderPipeline with the stand-in host: the suite cache
// made from the host's basic suite, the context filled with the frame's
// worlds, and the check every render ends with.
#pragma once

#include <memory>

#include "blur/render_pipeline.h"
#include "framework/suite_cache.h"
#include "host.h"
#include "render_cases.h"
#include "render_scene.h"
#include "test_pixels.h"

namespace blur::test {

template <class P>
class PipelineRun {
  public:
    explicit PipelineRun(testhost::HostSettings settings, int width = 29, int height = 21, uint32_t seed = 7)
        : host(std::move(settings)),
          in(host.makeInData()),
          input(width, height, depthOf<P>()),
          output(width, height, depthOf<P>()) {
        framework::createSuiteCache(host.basicSuite());
        fillScene<P>(input, seed);
        // Not a frame any step writes: a render that leaves a pixel alone shows.
        fillRandom<P>(output, seed + 1);
    }
    ~PipelineRun() { framework::releaseSuiteCache(); }

    PF_Err render(framework::RenderContext values) {
        values.inData = &in;
        values.inputWorld = input.get();
        values.outputWorld = output.get();
        values.pixelFormat = input.format();
        return renderPipeline<P>(&values);
    }

    // Nothing the render made is left, and every suite it took is given back.
    bool clean() {
        framework::releaseSuiteCache();
        const testhost::WorldStats worlds = host.worlds().stats();
        const bool balanced = host.suites().balanced();
        framework::createSuiteCache(host.basicSuite());
        return worlds.live == 0 && worlds.unknownDisposals == 0 && balanced;
    }

    testhost::Host host;
    PF_InData in;
    testhost::World input, output;
};

}  // namespace blur::test
