// Runs a fuzz target without libFuzzer, so that every native build (the
// ASan one included) replays the target's corpus as a test: each file of the
// corpus folders and files named, then a fixed count of inputs made from the
// corpus by seeded random byte edits (or random bytes when there is none).
//   <target>_replay [--random N] PATH...
// A missing or unreadable path is an error: a test that finds no corpus
// would pass without running anything.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

bool readFile(const std::filesystem::path& path, Bytes& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    out.assign(std::istreambuf_iterator<char>(file), {});
    return !file.bad();
}

// The files of a path: the path itself, or a folder's regular files in name order.
bool collect(const std::string& path, std::vector<std::filesystem::path>& files) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        files.emplace_back(path);
        return true;
    }
    if (!std::filesystem::is_directory(path, ec)) return false;
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(path, ec))
        if (entry.is_regular_file()) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
    return !ec;
}

class Random {
  public:
    uint32_t next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state_ >> 32);
    }
    size_t below(size_t n) { return n ? next() % n : 0; }

  private:
    uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// A few overwrites, insertions, erasures and a cut, or plain random bytes.
Bytes mutate(Random& rnd, const std::vector<Bytes>& corpus) {
    Bytes b;
    if (corpus.empty() || rnd.below(4) == 0) {
        b.resize(rnd.below(4096));
        for (uint8_t& v : b)
            v = static_cast<uint8_t>(rnd.next());
        return b;
    }
    b = corpus[rnd.below(corpus.size())];
    const size_t edits = 1 + rnd.below(8);
    for (size_t i = 0; i < edits; ++i) {
        switch (rnd.below(4)) {
            case 0:
                if (!b.empty()) b[rnd.below(b.size())] = static_cast<uint8_t>(rnd.next());
                break;
            case 1:
                b.insert(b.begin() + static_cast<ptrdiff_t>(rnd.below(b.size() + 1)),
                         static_cast<uint8_t>(rnd.next()));
                break;
            case 2:
                if (!b.empty()) b.erase(b.begin() + static_cast<ptrdiff_t>(rnd.below(b.size())));
                break;
            default:
                if (rnd.below(4) == 0) b.resize(rnd.below(b.size() + 1));
                break;
        }
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    long randomCount = 0;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--random") == 0 && i + 1 < argc) {
            randomCount = std::strtol(argv[++i], nullptr, 10);
        } else if (!collect(argv[i], files)) {
            std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
            return 2;
        }
    }
    std::vector<Bytes> corpus;
    for (const auto& path : files) {
        Bytes bytes;
        if (!readFile(path, bytes)) {
            std::fprintf(stderr, "%s: unreadable\n", path.c_str());
            return 2;
        }
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        corpus.push_back(std::move(bytes));
    }
    Random rnd;
    for (long run = 0; run < randomCount; ++run) {
        const Bytes bytes = mutate(rnd, corpus);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("%zu corpus inputs, %ld random inputs\n", corpus.size(), randomCount);
    return 0;
}
