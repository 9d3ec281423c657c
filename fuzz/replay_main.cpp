// Runs a fuzz target over seed files and folders, for builds without libFuzzer.
#include "fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

// Returns 2 for an argument or file it cannot use and 0 once the seeds have run. A broken property
// aborts inside the target, so the seeds after it do not run.
int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        fs::path path = argv[i];
        if (fs::is_directory(path)) {
            for (const auto& item : fs::recursive_directory_iterator(path)) {
                if (item.is_regular_file()) {
                    inputs.push_back(item.path());
                }
            }
        } else if (fs::is_regular_file(path)) {
            inputs.push_back(path);
        } else {
            std::fprintf(stderr, "no such seed: %s\n", path.c_str());
            return 2;
        }
    }
    // A replay over nothing would pass without checking anything.
    if (inputs.empty()) {
        std::fprintf(stderr, "no seed inputs given\n");
        return 2;
    }
    // Folders list their files in no fixed order; sorting makes a replay repeatable. A seed given
    // twice runs twice.
    std::sort(inputs.begin(), inputs.end());
    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A file that did not open has failbit but not eofbit, so it is reported here instead of
        // running as an empty input.
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 2;
        }
        // Printed before the run, so after an abort the last replay line names the seed.
        std::fprintf(stderr, "replay %s (%zu bytes)\n", path.c_str(), bytes.size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::fprintf(stderr, "replayed %zu inputs\n", inputs.size());
    return 0;
}
