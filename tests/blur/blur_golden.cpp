// blur_golden: renders every case of the render table at all three depths
// through renderPipeline with the stand-in host and prints one 64-bit digest
// of the result code and the output per case. The native and the Windows
// build must print the same list: the committed golden_digests.txt.
//   blur_golden              print the list (header included)
//   blur_golden --check F    compare with list file F; exit 1 on any difference
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/pixels.h"
// After the engine's pixel views, which the digest reads.
#include "frame_digest.h"
#include "pipeline_run.h"
#include "share/AEUtil/ae_exception.h"

namespace blur::test {
namespace {

struct Line {
    std::string name;
    std::string digest;
};

std::string hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

template <class P>
void renderAll(const std::string& depth, std::vector<Line>& lines) {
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
        lines.push_back({depth + "." + rc.name, hex(digest.value())});
    }
}

std::vector<Line> renderCases() {
    std::vector<Line> lines;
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
    "#   build/<dir>/tests/blur/blur_golden > tests/blur/golden_digests.txt\n";

int check(const char* path, const std::vector<Line>& lines) {
    std::ifstream file(path);
    if (!file) {
        std::cerr << "blur_golden: cannot read " << path << "\n";
        return 2;
    }
    std::map<std::string, std::string> expected;
    std::string text;
    while (std::getline(file, text)) {
        while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
            text.pop_back();
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        std::string name, digest;
        fields >> name >> digest;
        expected[name] = digest;
    }
    int failures = 0;
    for (const Line& l : lines) {
        const auto it = expected.find(l.name);
        if (it == expected.end()) {
            std::cerr << "not in the list: " << l.name << " " << l.digest << "\n";
            ++failures;
            continue;
        }
        if (it->second != l.digest) {
            std::cerr << "changed: " << l.name << " expected " << it->second << " got " << l.digest << "\n";
            ++failures;
        }
        expected.erase(it);
    }
    for (const auto& [name, digest] : expected) {
        std::cerr << "no longer rendered: " << name << "\n";
        ++failures;
    }
    std::cout << lines.size() << " cases, " << failures << " differences\n";
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace blur::test

int main(int argc, char** argv) {
    const std::vector<blur::test::Line> lines = blur::test::renderCases();
    if (argc == 3 && std::string(argv[1]) == "--check") return blur::test::check(argv[2], lines);
    if (argc != 1) {
        std::cerr << "usage: blur_golden [--check digests.txt]\n";
        return 2;
    }
    std::cout << blur::test::kHeader;
    for (const blur::test::Line& l : lines)
        std::cout << l.name << " " << l.digest << "\n";
    return 0;
}
