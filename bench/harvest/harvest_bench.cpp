#include "harvest/harvest_csv.h"
#include "harvest_sample.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

// The project's own generator (0) and the multi-script one (1), by the benchmark's second range.
enum SampleSet { kPlain = 0, kMultiScript = 1 };

const std::string& sample(std::size_t rows, int set = kPlain) {
    static std::map<std::pair<std::size_t, int>, std::string> cache;
    auto found = cache.find({rows, set});
    if (found == cache.end()) {
        std::string text = set == kMultiScript ? tallyloom::bench::multiScriptHarvestSample(rows)
                                               : tallyloom::bench::harvestSample(rows);
        found = cache.emplace(std::make_pair(rows, set), std::move(text)).first;
    }
    return found->second;
}

const std::string& sample(const benchmark::State& state) {
    return sample(static_cast<std::size_t>(state.range(0)), static_cast<int>(state.range(1)));
}

// glibc defers merging freed small blocks until the next large allocation, which would bill the
// previous iteration's clean-up to the next call. Settling the heap outside the timing measures
// each call as it runs in the application: once, after other work.
void settleHeap() {
    // Any request beyond the small-block sizes makes glibc merge the freed blocks first.
    void* large = std::malloc(1 << 16);
    benchmark::DoNotOptimize(large);
    std::free(large);
}

void BM_ParseRFC4180(benchmark::State& state) {
    const std::string& text = sample(state);
    for (auto _ : state) {
        auto rows = tallyloom::HarvestCSV::parseRFC4180(text);
        benchmark::DoNotOptimize(rows.data());
        // The call is what is measured; freeing the rows afterwards is the caller's cost, and
        // the anchor (Python's csv) is timed the same way.
        state.PauseTiming();
        rows = {};
        settleHeap();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ImportString(benchmark::State& state) {
    const std::string& text = sample(state);
    std::size_t imported = 0;
    for (auto _ : state) {
        auto result = tallyloom::HarvestCSV::importString(text, 100.0, "USD", {});
        imported = result.imported.size();
        benchmark::DoNotOptimize(result.imported.data());
        state.PauseTiming();
        result = {};
        settleHeap();
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(imported);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ExportString(benchmark::State& state) {
    auto entries = tallyloom::HarvestCSV::importString(sample(state), 100.0, "USD", {}).imported;
    // The log keeps the newest entries first, so the export has to sort them.
    std::reverse(entries.begin(), entries.end());
    for (auto _ : state) {
        std::string text = tallyloom::HarvestCSV::exportString(entries);
        benchmark::DoNotOptimize(text.data());
        state.PauseTiming();
        text = {};
        settleHeap();
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(entries.size());
}

// Names read BM_X/ROWS/SET (SET 0: the project's generator, 1: multi-script text).
BENCHMARK(BM_ParseRFC4180)
    ->ArgsProduct({{10000, 100000}, {kPlain, kMultiScript}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportString)
    ->ArgsProduct({{10000, 100000}, {kPlain, kMultiScript}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportString)
    ->ArgsProduct({{10000, 100000}, {kPlain, kMultiScript}})
    ->Unit(benchmark::kMillisecond);

} // namespace

// `--write-sample=ROWS:PATH` (or `--write-multiscript-sample=ROWS:PATH`) writes the generated
// report, so that other tools can read the very bytes this program measures.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        int set = kPlain;
        const char* prefix = "--write-sample=";
        if (std::strncmp(argv[i], "--write-multiscript-sample=", 27) == 0) {
            prefix = "--write-multiscript-sample=";
            set = kMultiScript;
        } else if (std::strncmp(argv[i], prefix, std::strlen(prefix)) != 0) {
            continue;
        }
        std::string option = argv[i] + std::strlen(prefix);
        std::size_t colon = option.find(':');
        if (colon == std::string::npos) {
            std::fprintf(stderr, "usage: --write-sample=ROWS:PATH\n");
            return 2;
        }
        std::string text = sample(std::stoul(option.substr(0, colon)), set);
        std::FILE* file = std::fopen(option.c_str() + colon + 1, "wb");
        if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
            std::fclose(file) != 0) {
            std::fprintf(stderr, "cannot write %s\n", option.c_str() + colon + 1);
            return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
