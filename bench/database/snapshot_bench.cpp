// The day's first save, which also copies the previous document into backups/ and prunes the
// snapshots, against an ordinary save of the same document in the same run.
#include "database/local_database_store.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

using namespace tallyloom;
namespace fs = std::filesystem;

namespace {

// A log of realistic size and variety: a dozen clients, notes of a line or a paragraph.
AppDatabase generatedDocument(int entryCount) {
    static const char* kClients[] = {"Acme Corporation", "Lumen Studio",           "Nordlicht GmbH",
                                     "Café Olé",         "Blue Harbor Foundation", "Kiwi & Co"};
    static const char* kNotes[] = {
        "",
        "Call with the team about next steps",
        "Fixed the checkout bug on Safari; wrote a regression test and deployed to staging.",
        "Refactored the import pipeline so that large CSV files stream instead of loading whole; "
        "measured a speed-up on the sample data and documented the new options in the README.",
    };
    std::mt19937_64 random(static_cast<std::uint64_t>(entryCount));
    AppDatabase db = AppDatabase::fresh();
    const Instant start = std::chrono::sys_days{std::chrono::year{2021} / 1 / 4};
    for (int i = 0; i < entryCount; ++i) {
        const Instant created = start + std::chrono::minutes(37 * i);
        const std::string client = kClients[random() % std::size(kClients)];
        db.entries.emplace_back(Uuid::random(), "2021-01-" + std::to_string(10 + i % 18), client, "Website",
                                "W1", "Development", kNotes[random() % std::size(kNotes)],
                                static_cast<std::int64_t>(900 + random() % 14400), 95.5, "USD", true,
                                i % 3 == 0, std::nullopt, "timer", created);
        db.rememberedRates[AppDatabase::rateKey(client, "Website")] = 95.5;
    }
    return db;
}

fs::path freshFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/tallyloom-snapshot-bench.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

// withSnapshot: every save falls on a new day, so each one writes that day's snapshot.
void runSaves(benchmark::State& state, bool withSnapshot) {
    const AppDatabase db = generatedDocument(static_cast<int>(state.range(0)));
    const fs::path folder = freshFolder();
    if (folder.empty()) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    Instant now = std::chrono::sys_days{std::chrono::year{2025} / 1 / 1} + std::chrono::hours(12);
    LocalDatabaseStore store(folder / "database.json", StoreOptions{nullptr, [&now] {
                                                                        return now;
                                                                    }});
    // The day's snapshot exists from the second save on; the plain saves then write none.
    store.save(db);
    store.save(db);
    for (auto _ : state) {
        if (withSnapshot) {
            now += std::chrono::hours(24);
        }
        const SaveResult result = store.trySave(db);
        if (!result || result.snapshotError || result.snapshotWritten != withSnapshot) {
            state.SkipWithError("the save did not do what was measured");
            break;
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

void BM_PlainSave(benchmark::State& state) {
    runSaves(state, false);
}

void BM_SaveWithSnapshot(benchmark::State& state) {
    runSaves(state, true);
}

} // namespace

BENCHMARK(BM_PlainSave)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveWithSnapshot)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
