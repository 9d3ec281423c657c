// Load, encode and full save of generated documents. Besides the benchmarks proper:
//   database_bench --write-documents DIR [SIZE...]
//                                          writes documents-<N>.json for each size (by default
//                                          the benchmarks' sizes), so that the comparison runs
//                                          its anchor on the same bytes;
//   database_bench --peak-rss-load FILE    loads FILE through the store and prints the entry
//                                          count and the process's peak resident size in KiB;
//   database_bench --time-load FILE RUNS   loads FILE through the store RUNS times and prints
//                                          the entry count and the median wall and CPU
//                                          milliseconds of one load.
// TALLYLOOM_BENCH_DATA=DIR makes the benchmarks read the documents from DIR.
#include "database/database_codec.h"
#include "database/local_database_store.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace tallyloom;
namespace fs = std::filesystem;

namespace {

constexpr std::array<int, 3> kSizes{1000, 10000, 100000};

// A freelancer's log: a few dozen clients and projects, notes of a line or a paragraph, some
// non-ASCII text, a third of the entries invoiced, an invoice for every fifty entries.
AppDatabase generatedDocument(int entryCount) {
    static const char* kClients[] = {
        "Acme Corporation", "Lumen Studio",    "Nordlicht GmbH", "Café Olé", "Blue Harbor Foundation",
        "Kiwi & Co",        "Sørensen Design", "Globex",         "Initech",  "Umbrella Health",
        "Soylent Foods",    "Wayne Trust"};
    static const char* kProjects[] = {"Website relaunch", "Mobile app",       "Brand refresh",
                                      "API integration",  "Quarterly report", "Data migration",
                                      "Support retainer"};
    static const char* kTasks[] = {"Design", "Development",        "Meeting", "Research",
                                   "Review", "Project management", ""};
    static const char* kNotes[] = {
        "",
        "Call with the team about next steps",
        "Fixed the checkout bug on Safari; wrote a regression test and deployed to staging.",
        "Workshop — user journeys, “jobs to be done”, priorities for Q3.\nFollow-up mail sent.",
        "Refactored the import pipeline so that large CSV files stream instead of loading whole; "
        "measured a 4× speed-up on the sample data and documented the new options in the README.",
        "Überarbeitung der Startseite ✓",
    };
    std::mt19937_64 random(static_cast<std::uint64_t>(entryCount));
    auto pick = [&](auto& list) {
        return list[random() % std::size(list)];
    };
    const Instant start = std::chrono::sys_days{std::chrono::year{2021} / 1 / 4};

    AppDatabase db = AppDatabase::fresh();
    db.profile.businessName = "Jane Doe Consulting";
    db.profile.email = "jane@example.com";
    db.profile.address = "42 Harbour Road\nPortsmouth PO1 2AB\nUnited Kingdom";
    db.entries.reserve(static_cast<std::size_t>(entryCount));
    for (int i = 0; i < entryCount; ++i) {
        const Instant created = start + std::chrono::minutes(i * 37 + static_cast<int>(random() % 30));
        const std::string client = pick(kClients);
        const std::string project = pick(kProjects);
        const bool invoiced = random() % 3 == 0;
        std::string notes = pick(kNotes);
        if (random() % 10 == 0) {
            notes += " (ticket #" + std::to_string(random() % 10000) + ")";
        }
        db.entries.emplace_back(Uuid::random(), DatabaseCodec::formatDateTime(created).substr(0, 10), client,
                                project, random() % 4 == 0 ? "PRJ-" + std::to_string(random() % 100) : "",
                                pick(kTasks), notes, static_cast<std::int64_t>(300 + random() % 28000),
                                60.0 + static_cast<double>(random() % 9000) / 100.0,
                                random() % 5 == 0 ? "EUR" : "USD", random() % 8 != 0, invoiced,
                                invoiced ? std::optional<std::string>("INV-" + std::to_string(1000 + i / 50))
                                         : std::nullopt,
                                random() % 3 == 0 ? "harvest-import" : "timer", created);
        db.rememberedRates[AppDatabase::rateKey(client, project)] = db.entries.back().hourlyRate;
    }
    for (int i = 0; i < entryCount / 50; ++i) {
        db.exportedInvoices.emplace_back(Uuid::random(), "INV-" + std::to_string(1000 + i), "2024-05-01",
                                         pick(kClients), 37.25, 3541.5 + i, "USD", 50,
                                         start + std::chrono::hours(24 * i));
    }
    db.activeTimer =
        ActiveTimer(start, "Acme Corporation", "Website relaunch", "Development", "", 95, "USD", true);
    return db;
}

std::string fileName(int size) {
    return "documents-" + std::to_string(size) + ".json";
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int writeDocuments(const fs::path& folder, const std::vector<int>& sizes) {
    fs::create_directories(folder);
    for (int size : sizes) {
        std::ofstream out(folder / fileName(size), std::ios::binary);
        out << *DatabaseCodec::encode(generatedDocument(size));
        if (!out) {
            std::fprintf(stderr, "could not write %s\n", (folder / fileName(size)).c_str());
            return 1;
        }
    }
    return 0;
}

fs::path madeFolder;

// The documents of every size, written once for the whole run unless the caller wrote them.
const fs::path& dataFolder() {
    static const fs::path folder = [] {
        if (const char* given = std::getenv("TALLYLOOM_BENCH_DATA")) {
            return fs::path(given);
        }
        madeFolder = fs::temp_directory_path() / ("tallyloom-bench-" + std::to_string(::getpid()));
        std::atexit([] { fs::remove_all(madeFolder); });
        writeDocuments(madeFolder, {kSizes.begin(), kSizes.end()});
        return madeFolder;
    }();
    return folder;
}

void BM_Load(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    // A store of its own over a copy, so the load reads a real file and never the backup.
    const fs::path folder = dataFolder() / ("load-" + std::to_string(size));
    fs::create_directories(folder);
    fs::copy_file(dataFolder() / fileName(size), folder / "database.json",
                  fs::copy_options::overwrite_existing);
    LocalDatabaseStore store(folder / "database.json");
    for (auto _ : state) {
        std::optional<AppDatabase> db = store.load();
        if (db->entries.size() != static_cast<std::size_t>(size)) {
            state.SkipWithError("the document did not load");
            break;
        }
        // Freeing the document is not part of loading it.
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    fs::remove_all(folder);
}

// The text already in memory with the parser's padding: the same work as Node's JSON.parse.
void BM_Decode(benchmark::State& state) {
    std::string text = readAll(dataFolder() / fileName(static_cast<int>(state.range(0))));
    const std::size_t size = text.size();
    text.append(DatabaseCodec::kDecodePadding, ' ');
    for (auto _ : state) {
        std::optional<AppDatabase> db = DatabaseCodec::decodePadded(std::string_view(text.data(), size));
        benchmark::DoNotOptimize(db);
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_Encode(benchmark::State& state) {
    const AppDatabase db =
        *DatabaseCodec::decode(readAll(dataFolder() / fileName(static_cast<int>(state.range(0)))));
    for (auto _ : state) {
        std::optional<std::string> json = DatabaseCodec::encode(db);
        benchmark::DoNotOptimize(json);
    }
}

// Encode, backup and durable write, as every change in the app does.
void BM_Save(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const AppDatabase db = *DatabaseCodec::decode(readAll(dataFolder() / fileName(size)));
    const fs::path folder = dataFolder() / ("save-" + std::to_string(size));
    fs::create_directories(folder);
    LocalDatabaseStore store(folder / "database.json");
    store.save(db);
    for (auto _ : state) {
        if (!store.save(db)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    fs::remove_all(folder);
}

BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int peakRssLoad(const fs::path& file) {
    const AppDatabase db = LocalDatabaseStore(file).load();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%zu %ld\n", db.entries.size(), usage.ru_maxrss);
    return db.entries.empty() ? 1 : 0;
}

double cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The same measure as the anchor's: whole loads, file reading included, timed one by one.
int timeLoad(const fs::path& file, int runs) {
    LocalDatabaseStore store(file);
    std::vector<double> wall;
    std::vector<double> cpu;
    std::size_t entries = 0;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = cpuMilliseconds();
        std::optional<AppDatabase> db = store.load();
        cpu.push_back(cpuMilliseconds() - startCpu);
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        entries = db->entries.size();
    }
    std::printf("%zu %.3f %.3f\n", entries, median(wall), median(cpu));
    return entries == 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--write-documents") == 0) {
        std::vector<int> sizes;
        for (int i = 3; i < argc; ++i) {
            sizes.push_back(std::atoi(argv[i]));
        }
        if (sizes.empty()) {
            sizes.assign(kSizes.begin(), kSizes.end());
        }
        return writeDocuments(argv[2], sizes);
    }
    if (argc == 3 && std::strcmp(argv[1], "--peak-rss-load") == 0) {
        return peakRssLoad(argv[2]);
    }
    if (argc == 4 && std::strcmp(argv[1], "--time-load") == 0) {
        return timeLoad(argv[2], std::max(1, std::atoi(argv[3])));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
