// Merging another computer's snapshot of 100,000 entries into this computer's 100,000, against
// a plain load of the same document through the store, in the same run. Half of the other
// computer's entries are this computer's, edited there later; half are new.
#include "database/database_codec.h"
#include "database/local_database_store.h"
#include "sync/snapshot.h"
#include "sync/sync_engine.h"
#include "sync/sync_folder.h"
#include "time_log_sample.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace tallyloom;
namespace fs = std::filesystem;

namespace {

// Base of the made-up stamps. With 100,000 entries, this computer's start at kStart, the other
// computer's at kStart + 100,000, the third's edits at + 200,000 and the logged edits after +
// 300,000. Keep these ranges apart and in this order, since the later edits are meant to win.
constexpr std::int64_t kStart = 1'798'459'200'000;

// Removed when the program ends: each size writes about 90 MB.
std::vector<fs::path>& madeFolders() {
    static std::vector<fs::path> folders;
    return folders;
}

// Makes a new, uniquely named folder and lists it for main to delete. If it can't be made, the
// result is an empty path and nothing is listed.
fs::path freshFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/tallyloom-sync-bench.XXXXXX";
    // mkdtemp replaces the six X's in place, so the string must be writable and holds the real
    // path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    madeFolders().emplace_back(pattern);
    return pattern;
}

// The input for one size, shared by the benchmarks that run at that size. They take it by
// reference, so they must copy whatever they change or move from; otherwise the next benchmark
// starts from altered data.
struct Setup {
    fs::path folder;
    Uuid self = Uuid::random();
    Uuid other = Uuid::random();
    sync::Replica local;
    AppDatabase localDocument;
    fs::path plainDocument;
    // A third computer that holds this computer's entries already, one in a hundred edited there.
    fs::path equalFolder;
    Uuid third = Uuid::random();
    AppDatabase syncedDocument; // this computer's document as the merge left it
};

// Every record stamped, as after a year of syncing.
void stampAll(sync::Replica& r, const Uuid& computer, std::int64_t from) {
    // Gives the live entries consecutive times, so no two entries of one replica share a stamp.
    std::int64_t t = from;
    for (const TimeEntry& entry : r.entries.live()) {
        r.entries.setStamp(entry.id, {t++, 0, computer});
    }
}

// Builds the input for a size on first use and returns the kept one afterwards, which matters
// because the library may call a benchmark function several times to settle its iteration count. A
// std::map never moves its elements, so references handed out earlier survive when another size is
// added.
Setup& setup(std::size_t count) {
    static std::map<std::size_t, Setup> made;
    if (auto it = made.find(count); it != made.end()) {
        return it->second;
    }
    Setup& s = made[count];
    s.folder = freshFolder();
    const Instant today = std::chrono::sys_days{std::chrono::year{2026} / 12 / 20};
    s.localDocument = AppDatabase::fresh();
    s.localDocument.entries = bench::timeLogSample(count, today);
    s.local = sync::Replica::fromDocument(s.localDocument, s.self);
    stampAll(s.local, s.self, kStart);

    AppDatabase theirs = AppDatabase::fresh();
    std::vector<TimeEntry> fresh = bench::timeLogSample(count, today, {true, true});
    // Even positions reuse an entry of this computer under its own id, odd ones bring an entry
    // under a new id. For 100,000 entries that is 50,000 edits and 50,000 additions, so a full
    // merge ends with 150,000.
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            TimeEntry edited = s.localDocument.entries[i];
            edited.notes += " (edited on the desktop)";
            theirs.entries.push_back(std::move(edited));
        } else {
            fresh[i].id = Uuid::random();
            theirs.entries.push_back(fresh[i]);
        }
    }
    sync::Replica other = sync::Replica::fromDocument(theirs, s.other);
    stampAll(other, s.other, kStart + static_cast<std::int64_t>(count));
    const fs::path otherFolder = s.folder / "Tallyloom" / s.other.toString();
    fs::create_directories(otherFolder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a benchmark reads it.
    std::ofstream(otherFolder / sync::SyncFolder::kSnapshotFile, std::ios::binary)
        << sync::Snapshot::encode(other, {s.other, "Desktop"}, 1).value();
    // Made through document(), as the merged documents are, so a later merge result that still
    // equals it has brought nothing new. BM_MergeEqualSnapshot relies on that.
    s.syncedDocument = s.local.document(s.localDocument);
    // Starting from a copy keeps ids and stamps identical for the entries not edited below. With
    // 100,000 entries, 1,000 get a newer stamp and changed notes.
    sync::Replica third = s.local;
    const std::int64_t later = kStart + 2 * static_cast<std::int64_t>(count);
    for (std::size_t i = 0; i < count; i += 100) {
        TimeEntry edited = s.syncedDocument.entries[i];
        edited.notes += " (edited on the desktop)";
        third.apply({sync::RecordKind::entry,
                     edited.id.toString(),
                     {later + static_cast<std::int64_t>(i), 0, s.third},
                     false,
                     edited,
                     {}});
    }
    // Has its own "Tallyloom" level, so a scan here meets the third computer's snapshot and a scan
    // of the outer folder meets the other computer's. Lying inside the outer folder, it is deleted
    // along with it.
    s.equalFolder = s.folder / "equal";
    const fs::path thirdFolder = s.equalFolder / "Tallyloom" / s.third.toString();
    fs::create_directories(thirdFolder);
    std::ofstream(thirdFolder / sync::SyncFolder::kSnapshotFile, std::ios::binary)
        << sync::Snapshot::encode(third, {s.third, "Desktop"}, 1).value();
    s.plainDocument = s.folder / "plain" / "database.json";
    fs::create_directories(s.plainDocument.parent_path());
    // Holds the same entries as the other computer's snapshot, so the plain load and the merge
    // start from equal amounts of data.
    std::ofstream(s.plainDocument, std::ios::binary) << DatabaseCodec::encode(theirs).value();
    return s;
}

void BM_PlainLoad(benchmark::State& state) {
    Setup& s = setup(static_cast<std::size_t>(state.range(0)));
    LocalDatabaseStore store(s.plainDocument);
    for (auto _ : state) {
        AppDatabase db = store.load();
        benchmark::DoNotOptimize(db.entries.size());
    }
}

// Read the snapshot from the folder, merge it, and make the document the app then shows.
void BM_MergeSnapshot(benchmark::State& state) {
    Setup& s = setup(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // The scan changes the records and document() takes the local document over, so each round
        // needs new copies, made with the clock stopped. The new SyncFolder object carries nothing
        // over from the previous round's scan.
        state.PauseTiming();
        sync::Replica records = s.local;
        AppDatabase local = s.localDocument;
        sync::SyncFolder folder(s.folder, s.self);
        state.ResumeTiming();
        const auto scan = folder.scanOthers(records);
        // The document the merge replaces is handed over, so its unchanged entries move.
        AppDatabase merged = records.document(std::move(local));
        // Half of the other computer's entries are additions, hence 3/2: 100,000 must become
        // 150,000. Without this test, a scan that found nothing would be reported as a very fast
        // merge.
        if (scan.changedBy.empty() || merged.entries.size() != s.local.entries.size() * 3 / 2) {
            state.SkipWithError("the merge did not take the other computer's entries");
            break;
        }
        benchmark::DoNotOptimize(merged.entries.size());
        // Moving the results into short-lived objects frees them while the clock is stopped. Left
        // to the end of the iteration, their destructors would be timed.
        state.PauseTiming();
        { const sync::Replica gone = std::move(records); }
        { const AppDatabase gone = std::move(merged); }
        state.ResumeTiming();
    }
}

// The common case: the other computer had this computer's entries already.
void BM_MergeEqualSnapshot(benchmark::State& state) {
    Setup& s = setup(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        sync::Replica records = s.local;
        AppDatabase local = s.syncedDocument;
        sync::SyncFolder folder(s.equalFolder, s.self);
        state.ResumeTiming();
        const auto scan = folder.scanOthers(records);
        // Passed without a move, unlike in BM_MergeSnapshot, because the check below still
        // compares against it.
        AppDatabase merged = records.document(local);
        // The third computer only edited entries, so the number must stay the same while the
        // contents must differ.
        if (scan.changedBy.empty() || merged.entries.size() != local.entries.size() || merged == local) {
            state.SkipWithError("the merge did not take the other computer's edits");
            break;
        }
        benchmark::DoNotOptimize(merged.entries.size());
        state.PauseTiming();
        { const sync::Replica gone = std::move(records); }
        { const AppDatabase gone = std::move(merged); }
        state.ResumeTiming();
    }
}

// What one edit costs the sync folder: the change found, logged in the records and appended.
void BM_LogOneEdit(benchmark::State& state) {
    Setup& s = setup(static_cast<std::size_t>(state.range(0)));
    const fs::path folder = s.folder / "own" / std::to_string(state.range(0));
    fs::create_directories(folder);
    sync::SyncEngine engine(folder, {s.self, "Laptop"});
    std::int64_t now = kStart + 3 * static_cast<std::int64_t>(s.local.entries.size());
    AppDatabase before = s.syncedDocument;
    // The engine has to be started with the document before it can record changes to it; this
    // happens once, outside the timed loop.
    if (engine.start(before, now).error) {
        state.SkipWithError("the sync folder could not be prepared");
        return;
    }
    std::size_t at = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AppDatabase after = before;
        after.entries[at].notes += ".";
        // 7919 and 100,000 share no factor, so the walk visits every position before it repeats
        // one: 0, 7919, and so on to 95,028, then 2,947. The edits are thus spread over the whole
        // document.
        at = (at + 7919) % after.entries.size();
        state.ResumeTiming();
        // A result that converts to true means failure here. The time goes up with each call, so
        // each edit is later than the one before.
        if (engine.recordLocalChange(before, after, ++now)) {
            state.SkipWithError("the change was not logged");
            break;
        }
        state.PauseTiming();
        // The edited document becomes the next round's starting point, so the two documents passed
        // in differ by exactly one entry's notes.
        before = std::move(after);
        state.ResumeTiming();
    }
}

// The merge's steps apart, to tell which one costs.
void BM_ReadSnapshot(benchmark::State& state) {
    Setup& s = setup(static_cast<std::size_t>(state.range(0)));
    const fs::path file = s.folder / "Tallyloom" / s.other.toString() / sync::SyncFolder::kSnapshotFile;
    // The padding is added once, before the loop, and the view passed below stops short of it: the
    // spaces are readable memory behind the text but not part of it.
    const std::string text = sync::readRegularFile(file, DatabaseCodec::kMaxDocumentSize).value() +
                             std::string(DatabaseCodec::kDecodePadding, ' ');
    for (auto _ : state) {
        sync::Snapshot::Read read = sync::Snapshot::readPadded(
            std::string_view(text.data(), text.size() - DatabaseCodec::kDecodePadding), s.other);
        benchmark::DoNotOptimize(read.contents->records.entries.size());
        state.PauseTiming();
        { const sync::Snapshot::Read gone = std::move(read); }
        state.ResumeTiming();
    }
}

void BM_MergeRecords(benchmark::State& state) {
    Setup& s = setup(static_cast<std::size_t>(state.range(0)));
    const fs::path file = s.folder / "Tallyloom" / s.other.toString() / sync::SyncFolder::kSnapshotFile;
    const std::string text = sync::readRegularFile(file, DatabaseCodec::kMaxDocumentSize).value();
    for (auto _ : state) {
        state.PauseTiming();
        sync::Replica records = s.local;
        // The merge takes the read records by move, so they are read again each round, with the
        // clock stopped.
        sync::Snapshot::Read read = sync::Snapshot::read(text, s.other);
        state.ResumeTiming();
        benchmark::DoNotOptimize(records.merge(std::move(read.contents->records)).entries);
        state.PauseTiming();
        { const sync::Replica gone = std::move(records); }
        { const sync::Snapshot::Read gone = std::move(read); }
        state.ResumeTiming();
    }
}

void BM_MakeDocument(benchmark::State& state) {
    Setup& s = setup(static_cast<std::size_t>(state.range(0)));
    sync::Replica records = s.local;
    sync::SyncFolder folder(s.folder, s.self);
    // Merges the other computer's records once, into a copy, so s.local stays unmerged for the
    // other benchmarks. The loop then times document() alone, and only the local document it takes
    // over is copied anew.
    folder.scanOthers(records);
    for (auto _ : state) {
        state.PauseTiming();
        AppDatabase local = s.localDocument;
        state.ResumeTiming();
        AppDatabase merged = records.document(std::move(local));
        benchmark::DoNotOptimize(merged.entries.size());
        state.PauseTiming();
        { const AppDatabase gone = std::move(merged); }
        state.ResumeTiming();
    }
}

} // namespace

// Benchmarks run in the order registered here unless told otherwise, and the first one at a size
// also builds that size's input, before its timed loop.
BENCHMARK(BM_ReadSnapshot)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeRecords)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeDocument)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoad)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeSnapshot)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeEqualSnapshot)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogOneEdit)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Leaves before any benchmark has run, so there are no folders to delete yet.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after the last benchmark, since the inputs are shared until then. The error_code
    // overload doesn't throw, so a folder that can't be deleted neither stops the others from
    // being deleted nor changes the exit status.
    for (const fs::path& folder : madeFolders()) {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    return 0;
}
