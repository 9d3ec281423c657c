// The store under failing file calls: every call of a save failed in turn, once and for good,
// and real faults of the file system. Whatever fails, save tells the truth, database.json is
// the old or the new document, the backup is a complete document and no temp file stays.
#include "database/database_codec.h"
#include "database/local_database_store.h"
#include "failing_file_operations.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <algorithm>
#include <cstring>
#include <iterator>

using namespace tallyloom;
using tallyloom::testing::FailingFileOperations;
namespace fs = std::filesystem;
namespace support = tallyloom::testing;

namespace {

// Ids are random, so two calls with the same arguments give unequal documents; tests must keep one
// instance and compare with that. Entries differ by their index: number 11 is dated 2024-05-03,
// lasts 1811 seconds and has notes of 211 characters.
AppDatabase documentNamed(const std::string& name, int entries) {
    AppDatabase db = AppDatabase::fresh();
    db.profile.businessName = name;
    for (int i = 0; i < entries; ++i) {
        db.entries.emplace_back(Uuid::random(), "2024-05-0" + std::to_string(1 + i % 9), name, "Site", "",
                                "Build", std::string(static_cast<std::size_t>(200 + i), 'n'), 1800 + i, 80,
                                "EUR", true, false, std::nullopt, "manual",
                                std::chrono::sys_days{std::chrono::year{2024} / 5 / 1});
    }
    db.rememberedRates[AppDatabase::rateKey(name, "Site")] = 80;
    return db;
}

std::optional<AppDatabase> documentAt(const fs::path& path) {
    // A missing file or a folder counts as no document, so callers can assert on the optional
    // instead of handling a read error.
    if (!fs::is_regular_file(path)) {
        return std::nullopt;
    }
    return DatabaseCodec::decode(support::readFile(path));
}

// Names in the folder other than the two files a save may leave and the snapshots folder.
std::vector<std::string> strayFiles(const fs::path& folder) {
    std::vector<std::string> stray;
    for (const auto& item : fs::directory_iterator(folder)) {
        std::string name = item.path().filename().string();
        if (name != "database.json" && name != "database.json.bak" && name != "backups") {
            stray.push_back(name);
        }
    }
    return stray;
}

// Three documents that cannot be mistaken for one another, so comparing a file with them tells
// which save it came from. Each Documents object has new random ids, so a test makes one and uses
// it throughout.
struct Documents {
    AppDatabase previous = documentNamed("Previous", 3);
    AppDatabase old = documentNamed("Old", 5);
    AppDatabase next = documentNamed("Next", 40);
};

// database.json holds `old`, database.json.bak holds `previous`.
void prepare(const fs::path& file, const Documents& docs) {
    LocalDatabaseStore store(file);
    // The first save's document becomes the backup when the second one replaces it, which is why
    // two saves are needed.
    ASSERT_TRUE(store.save(docs.previous));
    ASSERT_TRUE(store.save(docs.old));
}

ino_t inodeOf(const fs::path& path) {
    struct stat status {};
    // lstat does not follow a symbolic link, so a link in place of the file would show its own
    // inode and not its target's.
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

// Descriptors this process holds open.
std::size_t openDescriptors() {
    // The iterator's own descriptor on the folder is counted too. It adds the same to each call,
    // so only differences between two counts mean anything.
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& item : fs::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// The file calls a store's constructor makes, which come before those a test means to fail.
std::uint64_t constructorCalls(const fs::path& file) {
    // Made with the default mode, this one only counts. Call it on a folder in the same state as
    // the one under test, since what a constructor does may depend on the files it finds.
    auto counting = std::make_shared<FailingFileOperations>();
    LocalDatabaseStore probe(file, counting);
    return counting->calls();
}

} // namespace

// A clean save is run first to learn how many file calls it makes. Then each position is failed in
// a newly prepared folder, first alone and then together with all calls after it.
TEST(StoreFaults, EveryFailingCallOfASaveLeavesOldOrNewDocument) {
    const Documents docs;
    std::uint64_t callsOfASave = 0;
    {
        support::TempDir dir;
        prepare(dir / "database.json", docs);
        auto counting = std::make_shared<FailingFileOperations>();
        LocalDatabaseStore store(dir / "database.json", counting);
        std::uint64_t before = counting->calls(); // the constructor's own calls
        ASSERT_TRUE(store.save(docs.next));
        callsOfASave = counting->calls() - before;
        // Keeps the loops below from passing without effect: with no calls counted they would
        // never run.
        ASSERT_GT(callsOfASave, 5u) << counting->describe();
    }

    // Taken after the clean run's store is gone, as the level to which each round must return.
    const std::size_t descriptorsBefore = openDescriptors();
    for (auto mode : {FailingFileOperations::Mode::once, FailingFileOperations::Mode::persistent}) {
        const bool once = mode == FailingFileOperations::Mode::once;
        for (std::uint64_t n = 1; n <= callsOfASave; ++n) {
            support::TempDir dir;
            const fs::path file = dir / "database.json";
            prepare(file, docs);
            // Positions count from the store's creation, so the constructor's calls are skipped.
            // If it made 2 calls, n = 3 would fail call 5, the third call of the save itself.
            auto files = std::make_shared<FailingFileOperations>(mode, constructorCalls(file) + n,
                                                                 once ? ENOSPC : EIO);
            LocalDatabaseStore store(file, files);
            const bool saved = store.save(docs.next);
            // Built after the save, because the message is fixed at this point and should contain
            // the calls the save made.
            SCOPED_TRACE((once ? "call " : "calls from ") + std::to_string(n) +
                         " failing: " + files->describe());
            // A round in which the planned failure was never reached would prove nothing.
            ASSERT_GT(files->failures(), 0u);

            auto current = documentAt(file);
            ASSERT_TRUE(current.has_value()) << "database.json does not decode";
            // The answer and the file must agree both ways: true only with the new document in
            // place, false only with the old one untouched.
            EXPECT_EQ(*current, saved ? docs.next : docs.old) << "save answered " << saved;
            auto backup = documentAt(store.backupURL());
            ASSERT_TRUE(backup.has_value()) << "the backup does not decode";
            // A save can fail before or after it renews the backup, so both earlier documents are
            // acceptable, but not a damaged or missing one.
            EXPECT_TRUE(*backup == docs.previous || *backup == docs.old);
            // Two names for one inode would be a single copy, and damage to one would reach the
            // other.
            EXPECT_NE(inodeOf(file), inodeOf(store.backupURL()));

            if (once) {
                // The calls after a single failure work again, so this same save must have removed
                // its temp file.
                EXPECT_EQ(strayFiles(dir.path()), std::vector<std::string>{});
            } else {
                // Nothing can be cleaned while every call fails; the next healthy save does it.
                ASSERT_TRUE(LocalDatabaseStore(file).save(docs.next));
                EXPECT_EQ(strayFiles(dir.path()), std::vector<std::string>{});
                EXPECT_EQ(documentAt(file), docs.next);
            }
            // The store is still in scope, so this also requires that it keeps no descriptor open
            // between calls.
            EXPECT_EQ(openDescriptors(), descriptorsBefore) << "a failure path leaked a descriptor";
        }
    }
}

TEST(StoreFaults, ShortAndInterruptedWritesStillWriteEveryByte) {
    const Documents docs;
    support::TempDir dir;
    prepare(dir / "database.json", docs);
    auto files = std::make_shared<FailingFileOperations>();
    // The notes in `next` alone come to 8,780 bytes, so the save needs over 1,250 writes of at
    // most 7 bytes, with an interruption before each. Treating a short count as complete, or EINTR
    // as final, would fail the test.
    files->setChoppyWrites(7);
    LocalDatabaseStore store(dir / "database.json", files);
    ASSERT_TRUE(store.save(docs.next));
    EXPECT_EQ(documentAt(dir / "database.json"), docs.next);
    // A save that went through leaves the document it replaced in the backup.
    EXPECT_EQ(documentAt(dir / "database.json.bak"), docs.old);
}

TEST(StoreFaults, FailingReadsMakeLoadFallBackNeverFail) {
    const Documents docs;
    support::TempDir dir;
    // One prepared folder serves all rounds here, so the test also relies on load() leaving both
    // files as they are.
    prepare(dir / "database.json", docs);
    auto counting = std::make_shared<FailingFileOperations>();
    LocalDatabaseStore probe(dir / "database.json", counting);
    std::uint64_t before = counting->calls();
    ASSERT_EQ(probe.load(), docs.old);
    // Measured as a difference, which leaves out the calls made when the probe was constructed.
    const std::uint64_t callsOfALoad = counting->calls() - before;
    const std::uint64_t skip = constructorCalls(dir / "database.json");
    for (auto mode : {FailingFileOperations::Mode::once, FailingFileOperations::Mode::persistent}) {
        for (std::uint64_t n = 1; n <= callsOfALoad; ++n) {
            auto files = std::make_shared<FailingFileOperations>(mode, skip + n);
            AppDatabase loaded = LocalDatabaseStore(dir / "database.json", files).load();
            // The main file, the backup, or a fresh document when neither can be read. Which of
            // them comes back depends on the call that failed; the test demands only that it is
            // one of these, whole.
            EXPECT_TRUE(loaded == docs.old || loaded == docs.previous || loaded == AppDatabase::fresh())
                << files->describe();
        }
    }
}

// Uses a real file system that runs out of room instead of injected errors, so partly written
// files and their removal are real too.
TEST(StoreFaults, FullDiskFailsTheSaveAndKeepsTheOldFile) {
    const Documents docs;
    support::TempDir dir;
    const fs::path mountPoint = dir / "small";
    fs::create_directory(mountPoint);
    // Room for the small documents, not for the big one.
    if (mount("tallyloom-test", mountPoint.c_str(), "tmpfs", 0, "size=96k,mode=0700") != 0) {
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno)
                     << "); the full-disk case needs root or CAP_SYS_ADMIN";
    }
    // Declared after `dir`, so it is destroyed first, also when an assertion leaves the test
    // early. The folder could not be removed while the tmpfs was still mounted in it. MNT_DETACH
    // lets the unmount succeed even if something still uses it.
    struct Unmount {
        fs::path path;
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
    } unmount{mountPoint};

    const fs::path file = mountPoint / "database.json";
    prepare(file, docs);
    // The notes of 600 entries alone take 299,700 bytes, about three times the 96 KiB available.
    AppDatabase huge = documentNamed("Huge", 600);
    LocalDatabaseStore store(file);
    // Failing again and again neither piles up temp files nor ties the backup to the file.
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        const SaveResult result = store.trySave(huge);
        ASSERT_TRUE(result.error.has_value());
        // The error reported must be the one that stopped the save, not one left by the cleanup
        // that follows.
        EXPECT_EQ(result.error->errorNumber, ENOSPC) << result.error->describe();
        EXPECT_EQ(documentAt(file), docs.old);
        auto backup = documentAt(store.backupURL());
        ASSERT_TRUE(backup.has_value());
        EXPECT_TRUE(*backup == docs.previous || *backup == docs.old);
        EXPECT_NE(inodeOf(file), inodeOf(store.backupURL()));
        // On so small a disk a temp file left behind would also take the room that later saves
        // need.
        EXPECT_EQ(strayFiles(mountPoint), std::vector<std::string>{});
    }
    // Once there is room again, saving works.
    EXPECT_TRUE(store.save(docs.next));
    EXPECT_EQ(documentAt(file), docs.next);
}

TEST(StoreFaults, FolderWhereTheFileShouldBeIsLeftAlone) {
    const Documents docs;
    support::TempDir dir;
    ASSERT_TRUE(LocalDatabaseStore(dir / "database.json").save(docs.previous));
    // Renaming the only saved file makes it the backup and frees the name for the folder.
    fs::rename(dir / "database.json", dir / "database.json.bak");
    fs::create_directory(dir / "database.json");
    // A file inside makes the folder impossible to replace by a rename or remove as an empty one,
    // and its text shows afterwards whether anything touched it.
    support::writeFile(dir / "database.json" / "notes.txt", "mine");

    LocalDatabaseStore store(dir / "database.json");
    EXPECT_EQ(store.load(), docs.previous);
    EXPECT_FALSE(store.save(docs.next));
    EXPECT_EQ(support::readFile(dir / "database.json" / "notes.txt"), "mine");
    // The backup is the only readable copy here, so the failed save must not have replaced or
    // dropped it.
    EXPECT_EQ(documentAt(dir / "database.json.bak"), docs.previous);
    EXPECT_EQ(strayFiles(dir.path()), std::vector<std::string>{});
}

// Nothing can exist below a regular file, so here the store can neither find nor create its
// folder.
TEST(StoreFaults, PathUnderARegularFileFailsCleanly) {
    const Documents docs;
    support::TempDir dir;
    support::writeFile(dir / "plain", "not a folder");
    LocalDatabaseStore store(dir / "plain" / "database.json");
    EXPECT_EQ(store.load(), AppDatabase::fresh());
    EXPECT_FALSE(store.save(docs.next));
    EXPECT_EQ(support::readFile(dir / "plain"), "not a folder");
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(dir.path())) {
        names.push_back(item.path().filename().string());
    }
    // Also shows that no folder or temp file was made beside the plain file.
    EXPECT_EQ(names, std::vector<std::string>{"plain"});
}

namespace {

// Day 0 is 1 January at noon UTC, so day 2 is 3 January. Noon keeps each instant twelve hours away
// from a change of day.
Instant dayOf2025(int day) {
    return std::chrono::sys_days{std::chrono::year{2025} / 1 / 1} + std::chrono::days(day) +
           std::chrono::hours(12);
}

// Every snapshot in the folder is a whole document among `allowed`; temp files are counted.
void expectWholeSnapshots(const fs::path& backups, const std::vector<AppDatabase>& allowed,
                          bool tempsAllowed) {
    // A folder that does not exist holds no broken snapshot, so this counts as a pass.
    if (!fs::exists(backups)) {
        return;
    }
    for (const auto& item : fs::directory_iterator(backups)) {
        const std::string name = item.path().filename().string();
        // Sorted out before decoding, since a temp file may be only partly written.
        if (name.starts_with(LocalDatabaseStore::kTempPrefix)) {
            EXPECT_TRUE(tempsAllowed) << "temp file left: " << name;
            continue;
        }
        auto db = documentAt(item.path());
        // Leaves the helper before the empty optional is dereferenced.
        ASSERT_TRUE(db.has_value()) << name << " is not a whole document";
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), *db), allowed.end()) << name;
    }
}

} // namespace

// The day's first save writes a snapshot and prunes; before an import the store writes another.
// Failing each of their calls in turn leaves every snapshot a whole, decodable document, and a
// failed snapshot never fails the save.
TEST(StoreFaults, EveryFailingCallOfASnapshotLeavesOnlyWholeSnapshots) {
    // With UTC in force, the noon instants fall on successive calendar days whatever zone the
    // machine is set to.
    support::ScopedTimeZone zone("UTC");
    const Documents docs;
    const auto prepareDays = [&](const fs::path& file) {
        Instant now = dayOf2025(0);
        // The clock captures `now` by reference, so assigning to `now` moves the store to another
        // day without reopening it. `now` must therefore outlive the store.
        LocalDatabaseStore store(file, StoreOptions{nullptr, [&now] {
                                                        return now;
                                                    }});
        ASSERT_TRUE(store.save(docs.previous));
        now = dayOf2025(1);
        ASSERT_TRUE(store.save(docs.old)); // the snapshot of day 1 holds `previous`
        // False means that no error came back. Together with the snapshot of day 1, the folder now
        // holds two.
        ASSERT_FALSE(store.writeSnapshotBefore(docs.old, SnapshotKind::beforeImport));
    };
    const auto storeOn = [](const fs::path& file, std::shared_ptr<FileOperations> files) {
        // The clock stands on day 2, a day without a snapshot yet, so a save through this store is
        // the first of its day and writes one.
        return LocalDatabaseStore(file, StoreOptions{std::move(files), [] {
                                                         return dayOf2025(2);
                                                     }});
    };
    enum class Action { save, beforeImport };
    for (Action action : {Action::save, Action::beforeImport}) {
        std::uint64_t callsOfAction = 0;
        std::uint64_t constructor = 0;
        {
            support::TempDir dir;
            prepareDays(dir / "database.json");
            auto counting = std::make_shared<FailingFileOperations>();
            LocalDatabaseStore store = storeOn(dir / "database.json", counting);
            // Counted once and used for all rounds, which holds because each round prepares its
            // folder in the same way.
            constructor = counting->calls();
            // The error from writeSnapshotBefore is wrapped in a SaveResult so that one assertion
            // serves both actions.
            const SaveResult result =
                action == Action::save
                    ? store.trySave(docs.next)
                    : SaveResult{store.writeSnapshotBefore(docs.old, SnapshotKind::beforeImport),
                                 std::nullopt, false};
            // Both parts are needed: a save whose snapshot failed still counts as successful.
            ASSERT_TRUE(result && !result.snapshotError);
            callsOfAction = counting->calls() - constructor;
            // The two prepared snapshots and the one this action adds. Without the third, the
            // rounds below would not be exercising a snapshot at all.
            ASSERT_EQ(std::distance(fs::directory_iterator(dir / "backups"), fs::directory_iterator{}), 3)
                << counting->describe();
        }
        for (auto mode : {FailingFileOperations::Mode::once, FailingFileOperations::Mode::persistent}) {
            const bool once = mode == FailingFileOperations::Mode::once;
            for (std::uint64_t n = 1; n <= callsOfAction; ++n) {
                support::TempDir dir;
                const fs::path file = dir / "database.json";
                prepareDays(file);
                auto files =
                    std::make_shared<FailingFileOperations>(mode, constructor + n, once ? ENOSPC : EIO);
                LocalDatabaseStore store = storeOn(file, files);
                SCOPED_TRACE(std::string(action == Action::save ? "save" : "before-import") +
                             (once ? ", call " : ", calls from ") + std::to_string(n) +
                             " failing: " + files->describe());
                if (action == Action::save) {
                    const SaveResult result = store.trySave(docs.next);
                    // The save may answer either way, since the failing call can belong to the
                    // save or to its snapshot. The file must match the answer.
                    EXPECT_EQ(documentAt(file), result ? docs.next : docs.old);
                } else {
                    // The error is dropped on purpose: failure is allowed here, but database.json
                    // must not change in any case.
                    static_cast<void>(store.writeSnapshotBefore(docs.old, SnapshotKind::beforeImport));
                    EXPECT_EQ(documentAt(file), docs.old);
                }
                ASSERT_GT(files->failures(), 0u);
                // Snapshots are taken of what was there before, so `next` is never a valid
                // content. Temp files are tolerated only when every later call fails, as they
                // cannot be removed then.
                expectWholeSnapshots(dir / "backups", {docs.previous, docs.old}, !once);
            }
        }
    }
}
