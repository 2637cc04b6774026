// Runs the kernel-frame fuzz target without libFuzzer: a fixed count of
// pseudo-random inputs from a seeded generator (default 400), or the files
// named on the command line (to replay what a fuzzing run found).
//   engine_fuzz_smoke [count]
//   engine_fuzz_smoke --replay file...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--replay") == 0) {
        for (int i = 2; i < argc; ++i) {
            std::ifstream file(argv[i], std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        }
        return 0;
    }
    const long count = argc >= 2 ? std::strtol(argv[1], nullptr, 10) : 400;
    uint64_t state = 0x9E3779B97F4A7C15ull;
    std::vector<uint8_t> bytes;
    for (long run = 0; run < count; ++run) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        bytes.resize(static_cast<size_t>((state >> 33) % 4096));
        for (uint8_t& b : bytes) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            b = static_cast<uint8_t>(state >> 56);
        }
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("%ld inputs\n", count);
    return 0;
}
