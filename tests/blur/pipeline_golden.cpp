// pipeline_golden: renders every case of the render table at all three depths
// through renderPipeline with the stand-in host and prints one 64-bit digest
// of the result code and the output per case. The native and the Windows
// build must print the same list: the committed pipeline_golden_digests.txt.
//   pipeline_golden              print the list (header included)
//   pipeline_golden --check F    compare with list file F; exit 1 on any difference
#include <string>
#include <vector>

#include "engine/pixels.h"
// After the engine's pixel views, which the digest reads.
#include "frame_digest.h"
#include "golden_list.h"
#include "pipeline_run.h"
#include "share/AEUtil/ae_exception.h"

namespace blur::test {
namespace {

using aa::test::GoldenLine;
using aa::test::hexDigest;

template <class P>
void renderAll(const std::string& depth, std::vector<GoldenLine>& lines) {
    for (const RenderCase& rc : kRenderCases) {
        framework::RenderContext values = defaultValues();
        testhost::HostSettings settings = hostWithThreads(4);
        rc.setup(values, settings);
        PipelineRun<P> run(settings, 37, 23, 11);
        PF_Err err;
        try {
            err = run.render(values);
        } catch (const AEUtil::AEException& e) {
            err = e.code();
        }
        aa::test::FrameDigest digest;
        digest.addU32(static_cast<uint32_t>(err));
        digest.addPixels(aa::PixelView<P>{run.output.row(0), run.output.rowbytes(), run.output.width(),
                                          run.output.height()});
        lines.push_back({depth + "." + rc.name, hexDigest(digest.value())});
    }
}

std::vector<GoldenLine> renderCases() {
    std::vector<GoldenLine> lines;
    renderAll<aa::Pixel8>("8", lines);
    renderAll<aa::Pixel16>("16", lines);
    renderAll<aa::PixelF32>("f32", lines);
    return lines;
}

const char kHeader[] =
    "# Golden digests of the blur pipeline: one line per case, \"<case> <digest>\", case =\n"
    "# depth.name of tests/blur/render_cases.h, digest = FNV-1a 64 of the result code and the\n"
    "# output pixels. The native and the Windows build must both reproduce this file. A changed\n"
    "# digest means the pipeline's output changed (the blur drivers' included). When that change\n"
    "# is intended, regenerate with the native build:\n"
    "#   build/<dir>/tests/blur/pipeline_golden > tests/blur/pipeline_golden_digests.txt\n";

}  // namespace
}  // namespace blur::test

int main(int argc, char** argv) {
    return aa::test::goldenMain("pipeline_golden", argc, argv, blur::test::kHeader,
                                blur::test::renderCases());
}
