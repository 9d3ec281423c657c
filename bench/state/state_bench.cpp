#include "app/state/fake_platform.h"
#include "time_log_sample.h"

#include "database/local_database_store.h"
#include "harvest/harvest_csv.h"
#include "records/formatting.h"
#include "state/reports.h"
#include "state/tallyloom_app_state.h"
#include "state/undo_history.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace tallyloom;

// One state per size, kept for the whole run. Its store sits under a regular file, so every
// save encodes the document and then fails without touching the disk: the queries are what is
// measured, and disk writes of other programs cannot leak into the figures.
struct Fixture {
    std::filesystem::path folder;
    testing::FakePlatform platform;
    std::unique_ptr<TallyloomAppState> state;
};

std::map<std::pair<std::size_t, bool>, std::unique_ptr<Fixture>>& fixtures() {
    static std::map<std::pair<std::size_t, bool>, std::unique_ptr<Fixture>> all;
    return all;
}

void removeFixtureFolders() {
    for (auto& [key, f] : fixtures()) {
        std::error_code ignored;
        std::filesystem::remove_all(f->folder, ignored);
    }
}

Fixture& fixture(std::size_t count, bool shuffled = false) {
    auto& slot = fixtures()[{count, shuffled}];
    if (!slot) {
        if (fixtures().size() == 1) {
            std::atexit(removeFixtureFolders);
        }
        slot = std::make_unique<Fixture>();
        slot->folder =
            std::filesystem::temp_directory_path() / ("tallyloom-state-bench-" + std::to_string(count) +
                                                      (shuffled ? "s-" : "-") + std::to_string(::getpid()));
        std::filesystem::create_directories(slot->folder);
        std::ofstream(slot->folder / "blocker") << "not a folder";
        slot->state = std::make_unique<TallyloomAppState>(
            LocalDatabaseStore(slot->folder / "blocker" / "database.json"), slot->platform);
        std::vector<TimeEntry> entries =
            bench::timeLogSample(count, slot->platform.now(), {.shuffled = shuffled});
        slot->state->changeDatabase([&](AppDatabase& db) { db.entries = std::move(entries); });
    }
    return *slot;
}

constexpr const char* kSearch = "de";

void BM_FilteredEntriesSearch(benchmark::State& bench) {
    TallyloomAppState& state = *fixture(static_cast<std::size_t>(bench.range(0)), bench.range(1) != 0).state;
    state.setFilterSearch(kSearch);
    std::size_t shown = 0;
    for (auto _ : bench) {
        std::vector<TimeEntry> rows = state.filteredEntries();
        shown = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    bench.counters["rows"] = static_cast<double>(shown);
    state.setFilterSearch("");
}

void BM_FilteredEntryIndicesSearch(benchmark::State& bench) {
    TallyloomAppState& state = *fixture(static_cast<std::size_t>(bench.range(0)), bench.range(1) != 0).state;
    state.setFilterSearch(kSearch);
    for (auto _ : bench) {
        std::vector<std::size_t> rows = state.filteredEntryIndices();
        benchmark::DoNotOptimize(rows.data());
    }
    state.setFilterSearch("");
}

// The Time Log narrowed to a date range (the last 12 months of the sample), no search.
void BM_FilteredEntryIndicesRange(benchmark::State& bench) {
    TallyloomAppState& state = *fixture(static_cast<std::size_t>(bench.range(0)), bench.range(1) != 0).state;
    state.setFilterRange(ReportRange::last12Months);
    std::size_t shown = 0;
    for (auto _ : bench) {
        std::vector<std::size_t> rows = state.filteredEntryIndices();
        shown = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    bench.counters["shown"] = static_cast<double>(shown);
    state.setFilterRange(ReportRange::allTime);
}

// The floor: one pass over the log copying the same rows, with no case folding and no sort.
void BM_AnchorScanCopy(benchmark::State& bench) {
    TallyloomAppState& state = *fixture(static_cast<std::size_t>(bench.range(0)), bench.range(1) != 0).state;
    state.setFilterSearch(kSearch);
    std::vector<TimeEntry> expected = state.filteredEntries();
    state.setFilterSearch("");
    std::unordered_set<Uuid> wanted;
    for (const TimeEntry& entry : expected) {
        wanted.insert(entry.id);
    }
    std::vector<bool> keep;
    for (const TimeEntry& entry : state.db().entries) {
        keep.push_back(wanted.contains(entry.id));
    }
    for (auto _ : bench) {
        std::vector<TimeEntry> rows;
        rows.reserve(expected.size());
        const EntryList& all = state.db().entries;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (keep[i]) {
                rows.push_back(all[i]);
            }
        }
        benchmark::DoNotOptimize(rows.data());
    }
    bench.counters["rows"] = static_cast<double>(expected.size());
}

void BM_KnownClients(benchmark::State& bench) {
    TallyloomAppState& state = *fixture(static_cast<std::size_t>(bench.range(0))).state;
    for (auto _ : bench) {
        std::vector<std::string> clients = state.knownClients();
        benchmark::DoNotOptimize(clients.data());
    }
}

// The first query after an edit of the document rebuilds the derived texts; the edit and its
// save are not timed.
void BM_KnownClientsAfterEdit(benchmark::State& bench) {
    TallyloomAppState& state = *fixture(static_cast<std::size_t>(bench.range(0))).state;
    for (auto _ : bench) {
        bench.PauseTiming();
        state.changeDatabase([](AppDatabase&) {});
        bench.ResumeTiming();
        std::vector<std::string> clients = state.knownClients();
        benchmark::DoNotOptimize(clients.data());
    }
}

void BM_FilteredEntriesSearchAfterEdit(benchmark::State& bench) {
    TallyloomAppState& state = *fixture(static_cast<std::size_t>(bench.range(0))).state;
    state.setFilterSearch(kSearch);
    for (auto _ : bench) {
        bench.PauseTiming();
        state.changeDatabase([](AppDatabase&) {});
        bench.ResumeTiming();
        std::vector<TimeEntry> rows = state.filteredEntries();
        benchmark::DoNotOptimize(rows.data());
    }
    state.setFilterSearch("");
}

void BM_FilteredEntriesSearchAfterToggle(benchmark::State& bench) {
    TallyloomAppState& state = *fixture(static_cast<std::size_t>(bench.range(0))).state;
    state.setFilterSearch(kSearch);
    const Uuid first = state.db().entries.front().id;
    for (auto _ : bench) {
        bench.PauseTiming();
        state.toggleInvoiced(first);
        bench.ResumeTiming();
        std::vector<TimeEntry> rows = state.filteredEntries();
        benchmark::DoNotOptimize(rows.data());
    }
    state.setFilterSearch("");
}

void BM_TodayEntries(benchmark::State& bench) {
    TallyloomAppState& state = *fixture(static_cast<std::size_t>(bench.range(0))).state;
    for (auto _ : bench) {
        std::vector<TimeEntry> rows = state.todayEntries();
        benchmark::DoNotOptimize(rows.data());
    }
}

double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A change and its undo, each with its one save (encoding the whole document), timed in turn
// within the same rounds so that both see the same load: counters change_ms and undo_ms are CPU
// milliseconds per round.
template <typename Change> void changeAndUndo(benchmark::State& bench, Change change) {
    TallyloomAppState& state = *fixture(static_cast<std::size_t>(bench.range(0))).state;
    double changeMs = 0;
    double undoMs = 0;
    for (auto _ : bench) {
        const double start = threadCpuMilliseconds();
        change(state);
        const double changed = threadCpuMilliseconds();
        state.undo();
        const double undone = threadCpuMilliseconds();
        changeMs += changed - start;
        undoMs += undone - changed;
    }
    if (!state.canRedo()) {
        bench.SkipWithError("the change made no undo step");
    }
    const double rounds = static_cast<double>(bench.iterations());
    bench.counters["change_ms"] = changeMs / rounds;
    bench.counters["undo_ms"] = undoMs / rounds;
}

void BM_DeleteEntryAndUndo(benchmark::State& bench) {
    changeAndUndo(bench, [](TallyloomAppState& state) {
        // From the middle of the log: half of it moves up, and back down on undo.
        state.deleteEntry(state.db().entries[state.db().entries.size() / 2].id);
    });
}

void BM_ImportAndUndo(benchmark::State& bench) {
    Fixture& f = fixture(static_cast<std::size_t>(bench.range(0)));
    const std::filesystem::path file = f.folder / "import.csv";
    {
        // Entries of another log, so that none is a duplicate.
        std::vector<TimeEntry> rows =
            bench::timeLogSample(1000, f.platform.now() - std::chrono::hours{24 * 5000});
        std::ofstream(file, std::ios::binary) << HarvestCSV::exportString(rows);
    }
    changeAndUndo(bench, [&](TallyloomAppState& state) {
        f.platform.openAnswers.push_back(file);
        state.importHarvestCSV();
    });
}

// The same delete and its undo step on a copy of the log, without the save that dominates both
// above. Second argument as there.
void BM_DeleteStepAndUndoStep(benchmark::State& bench) {
    AppDatabase db = fixture(static_cast<std::size_t>(bench.range(0))).state->db();
    const bool timeUndo = bench.range(1) != 0;
    const std::size_t middle = db.entries.size() / 2;
    UndoStep step(UndoAction::deleteEntry, "Delete Entry");
    step.removed.push_back({middle, db.entries[middle]});
    const Uuid id = db.entries[middle].id;
    for (auto _ : bench) {
        if (timeUndo) {
            bench.PauseTiming();
        }
        erase_if(db.entries, [&](const TimeEntry& e) { return e.id == id; });
        if (timeUndo) {
            bench.ResumeTiming();
        } else {
            bench.PauseTiming();
        }
        // As the state applies it when nothing outside the history changed the log.
        if (applyUndoStep(db, step, UndoDirection::undo, false) != UndoOutcome::applied) {
            bench.SkipWithError("undo refused");
        }
        if (!timeUndo) {
            bench.ResumeTiming();
        }
    }
}

// The report of the Reports tab over the whole log, against one plain pass over the same entries
// adding up their durations and amounts.
void BM_ReportAllTime(benchmark::State& bench) {
    TallyloomAppState& state = *fixture(static_cast<std::size_t>(bench.range(0))).state;
    const ReportGrouping grouping = static_cast<ReportGrouping>(bench.range(1));
    for (auto _ : bench) {
        Report r = report(state.db().entries, ReportPeriod{.allTime = true}, grouping, "All Clients", false,
                          std::chrono::Monday);
        benchmark::DoNotOptimize(r.rows.data());
    }
}

// A year of the generated log: a third of it counted, per week.
void BM_ReportThisYear(benchmark::State& bench) {
    Fixture& f = fixture(static_cast<std::size_t>(bench.range(0)));
    const ReportPeriod year =
        *reportPeriod(ReportRange::thisYear, localDay(f.platform.now()), std::chrono::Monday);
    for (auto _ : bench) {
        Report r = report(f.state->db().entries, year, ReportGrouping::project, "All Clients", false,
                          std::chrono::Monday);
        benchmark::DoNotOptimize(r.rows.data());
    }
}

// What a redraw of the Reports tab costs when nothing changed: the memoised report.
void BM_CurrentReportUnchanged(benchmark::State& bench) {
    TallyloomAppState& state = *fixture(static_cast<std::size_t>(bench.range(0))).state;
    state.setReportRange(ReportRange::allTime);
    const Report* r = &state.currentReport();
    for (auto _ : bench) {
        r = &state.currentReport();
        benchmark::DoNotOptimize(r);
    }
    bench.counters["entries"] = static_cast<double>(r->entryCount);
}

void BM_AnchorSumLoop(benchmark::State& bench) {
    TallyloomAppState& state = *fixture(static_cast<std::size_t>(bench.range(0))).state;
    for (auto _ : bench) {
        std::int64_t seconds = 0;
        double amount = 0;
        for (const TimeEntry& entry : state.db().entries) {
            seconds += entry.durationSeconds;
            amount += entry.amount();
        }
        benchmark::DoNotOptimize(seconds);
        benchmark::DoNotOptimize(amount);
    }
}

// Second argument: 1 stores the log in random order.
BENCHMARK(BM_FilteredEntriesSearch)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilteredEntryIndicesSearch)->Args({100000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilteredEntryIndicesRange)->Args({100000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnchorScanCopy)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KnownClients)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KnownClientsAfterEdit)->Arg(100000)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilteredEntriesSearchAfterEdit)->Arg(100000)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilteredEntriesSearchAfterToggle)->Arg(100000)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodayEntries)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteEntryAndUndo)->Arg(100000)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteStepAndUndoStep)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportAndUndo)->Arg(100000)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportAllTime)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({100000, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportThisYear)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurrentReportUnchanged)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnchorSumLoop)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
