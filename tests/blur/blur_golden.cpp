// blur_golden: prints one 64-bit digest per case for a fixed list of Gaussian
// kernels, pass radius chains and blurred frames of all eight drivers. The
// native and the Windows build must print the same list: golden_digests.txt.
// Kernels and chains come from exp and pow, whose last bit may differ between
// maths libraries; this list is where such a difference would show.
//   blur_golden              print the list (header included)
//   blur_golden --check F    compare with list file F; exit 1 on any difference
#include <bit>
#include <string>
#include <vector>

#include "blur/blur_kernel.h"
#include "blur/pass_radii.h"
#include "driver_fixture.h"
#include "frame_digest.h"
#include "golden_list.h"

namespace blur::test {
namespace {

using aa::test::GoldenLine;
using aa::test::hexDigest;

void addKernel(aa::test::FrameDigest& d, const BlurKernel& k) {
    d.addU32(uint32_t(k.taps));
    d.addU32(uint32_t(k.radius));
    d.addU32(k.level);
    d.addU32(k.mix);
    for (int i = 0; i < k.taps; ++i)
        d.addChannel(k.weights[i]);
}

void kernels(std::vector<GoldenLine>& lines) {
    for (int n : {1, 2, 3, 4, 10, 15, 33, 99, 100, 101, 120, 180, 500, 1000, 4999, 16000, 20000, 202101}) {
        for (int form = 0; form < 2; ++form) {
            const double variance = form == 0 ? 0.125 * n * n : double(n) * n;
            aa::test::FrameDigest d;
            addKernel(d, makeGaussianKernel(n, variance));
            lines.push_back(
                {"kernel." + std::to_string(n) + (form == 0 ? ".first" : ".later"), hexDigest(d.value())});
        }
    }
    // Every length up to 1000 and a sample up to 202101, in one digest per form.
    for (int form = 0; form < 2; ++form) {
        aa::test::FrameDigest d;
        for (int n = 1; n <= 202101; n += n < 1000 ? 1 : 997) {
            const double variance = form == 0 ? 0.125 * n * n : double(n) * n;
            addKernel(d, makeGaussianKernel(n, variance));
        }
        lines.push_back({std::string("kernel.all.") + (form == 0 ? "first" : "later"), hexDigest(d.value())});
    }
}

struct ChainCase {
    const char* name;
    double aspect;
    double radii[4];
    int repeat;
};

const ChainCase kChains[] = {
    {"r10.repeat2", 0, {10, 10, 10, 10}, 2},
    {"aspect0.5.repeat3", 0.5, {10, 3, 120, 1}, 3},
    {"r64.repeat3", 0, {64, 64, 64, 64}, 3},
    {"r1000.repeat3", 0, {1000, 1000, 1000, 1000}, 3},
    {"r2001.aspect100.repeat10", 100, {2001, 1234, 57, 1}, 10},
    {"aspect-7.3.repeat7", -7.3, {17, 250, 999, 3}, 7},
};

// Per pass: the counts and the kernels made from the chain (integers), and
// the real radii bit for bit.
void chains(std::vector<GoldenLine>& lines) {
    for (const ChainCase& c : kChains) {
        PassRadii chain(c.aspect, c.radii, c.repeat);
        aa::test::FrameDigest counts, reals;
        for (int q = 0; q <= c.repeat; ++q) {
            if (q >= 2) chain.shrink();
            const Direction d = q % 2 == 0 ? Direction::horizontal : Direction::vertical;
            for (int ch = 0; ch < 4; ++ch) {
                const double r = chain.radius(d, ch);
                counts.addU32(uint32_t(chain.count(d, ch)));
                addKernel(counts, makeGaussianKernel(chain.count(d, ch), q < 2 ? 0.125 * r * r : r * r));
                const uint64_t bits = std::bit_cast<uint64_t>(r);
                reals.addU32(uint32_t(bits));
                reals.addU32(uint32_t(bits >> 32));
            }
        }
        lines.push_back({std::string("chain.") + c.name + ".kernels", hexDigest(counts.value())});
        lines.push_back({std::string("chain.") + c.name + ".radii", hexDigest(reals.value())});
    }
    // The counts of every whole radius the parameters give, for every repeat.
    aa::test::FrameDigest all;
    for (int repeat = 1; repeat <= 10; ++repeat)
        for (int r0 = 1; r0 <= 2001; ++r0) {
            const double radii[4] = {double(r0), double(r0), double(r0), double(r0)};
            PassRadii chain(0, radii, repeat);
            for (int q = 0; q <= repeat; ++q) {
                if (q >= 2) chain.shrink();
                all.addU32(
                    uint32_t(chain.count(q % 2 == 0 ? Direction::horizontal : Direction::vertical, 0)));
            }
        }
    lines.push_back({"chain.all.counts", hexDigest(all.value())});
}

template <class P>
void addImage(aa::test::FrameDigest& d, const Image<P>& img) {
    for (const P& p : img.pixels) {
        d.addChannel(p.a);
        d.addChannel(p.r);
        d.addChannel(p.g);
        d.addChannel(p.b);
    }
}

struct FrameCase {
    const char* name;
    double aspect;
    double radii[4];
    int repeat;
    int centreWeight;
};

const FrameCase kFrames[] = {
    {"defaults", 0, {1, 1, 6, 16}, 3, 0},
    {"r10.repeat2", 0, {10, 10, 10, 10}, 2, 0},
    {"aspect0.5.repeat3", 0.5, {10, 3, 120, 1}, 3, 0},
    {"aspect-2.long", -2, {101, 180, 7, 2}, 1, 0},
    {"repeat0", 0, {5, 5, 5, 5}, 0, 0},
    {"centre3", 0.25, {4, 9, 2, 30}, 2, 3},
};

template <class P>
void frames(const char* depth, std::vector<GoldenLine>& lines) {
    const auto source = randomImage<P>(131, 77, 2024);
    const Mask mask = randomMask(131, 77, 2025);
    testhost::Host host;
    for (const FrameCase& f : kFrames)
        for (Kind kind : {Kind::gaussian, Kind::box})
            for (bool keep : {false, true}) {
                const NaiveSettings s{kind,     keep,
                                      f.aspect, {f.radii[0], f.radii[1], f.radii[2], f.radii[3]},
                                      f.repeat, f.centreWeight};
                const DriverRun<P> run = runDriver(host, s, source, mask);
                aa::test::FrameDigest d;
                d.addU32(uint32_t(run.err));
                addImage(d, run.destination);
                addImage(d, run.scratch);
                lines.push_back({std::string("frame.") + depth + "." +
                                     (kind == Kind::gaussian ? "gauss" : "box") +
                                     (keep ? ".keep." : ".whole.") + f.name,
                                 hexDigest(d.value())});
            }
}

std::vector<GoldenLine> renderCases() {
    std::vector<GoldenLine> lines;
    kernels(lines);
    chains(lines);
    frames<aa::Pixel16>("16", lines);
    frames<aa::PixelF32>("f32", lines);
    return lines;
}

const char kHeader[] =
    "# Golden digests of the blur: Gaussian kernels, pass radius chains and blurred frames of the\n"
    "# eight drivers, one line per case, \"<case> <digest>\" (FNV-1a 64). The native and the Windows\n"
    "# build must both reproduce this file. When a change of output is intended, regenerate with\n"
    "# the native build:\n"
    "#   build/<dir>/tests/blur/blur_golden > tests/blur/golden_digests.txt\n";

}  // namespace
}  // namespace blur::test

int main(int argc, char** argv) {
    return aa::test::goldenMain("blur_golden", argc, argv, blur::test::kHeader, blur::test::renderCases());
}
