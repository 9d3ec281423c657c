/*
 * Exercises the dated snapshots kept beside a document: which file names count as one, when one is
 * written and which are pruned. A test moves a clock held in a plain variable, then saves through
 * a store that reads it; a day's first successful snapshot keeps the document that stood before
 * that save. Documents are told apart by business name, so loading a kept file shows which save it
 * came from. File names follow local time, so tests that expect names from the clock fix a time
 * zone first. Pruning is checked by listing the folder, or directly through keptNames.
 */
#include "database/backup_set.h"
#include "database/database_codec.h"
#include "database/local_database_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

using namespace tallyloom;
namespace tt = tallyloom::testing;
namespace fs = std::filesystem;
using std::chrono::days;
using std::chrono::hours;

namespace {

// Builds the instant from UTC parts, whatever zone the test sets. The hour defaults to 10, so
// under a UTC zone at(2025, 1, 2) gives names stamped 2025-01-02T100000, and a few hours can be
// added without leaving the day.
Instant at(int year, unsigned month, unsigned day, int hour = 10, int minute = 0, int second = 0) {
    return std::chrono::sys_days{std::chrono::year{year} / month / day} + hours(hour) +
           std::chrono::minutes(minute) + std::chrono::seconds(second);
}

// The business name is the mark by which a test recognises a document after loading it back. Entry
// i is dated 2025-03-1 followed by i % 10, so three entries run from 2025-03-10 to 2025-03-12 and
// the latest date follows from the count. Above ten entries the dates repeat.
AppDatabase documentNamed(const std::string& name, int entries = 1) {
    AppDatabase db = AppDatabase::fresh();
    db.profile.businessName = name;
    for (int i = 0; i < entries; ++i) {
        db.entries.emplace_back(Uuid::random(), "2025-03-1" + std::to_string(i % 10), "Acme", "Website", "",
                                "Design", "notes", 3600, 95.5, "USD", true, false, std::nullopt, "manual",
                                std::chrono::sys_days{std::chrono::year{2025} / 3 / 14});
    }
    return db;
}

// A missing folder gives an empty set, so a test can compare before the first snapshot has created
// it. The set also removes the directory's own order, which the file system does not promise.
std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    if (fs::is_directory(dir)) {
        for (const auto& item : fs::directory_iterator(dir)) {
            names.insert(item.path().filename().string());
        }
    }
    return names;
}

// The real calls without the waits for the disk, which a test of names does not need.
class NoSyncFiles : public PosixFileOperations {
public:
    // Zero is the success value of fsync, so the store carries on as if the data had reached the
    // disk.
    int fsync(int) override { return 0; }
};

// A store whose clock the test moves.
struct ClockedStore {
    // Declared ahead of the store because members are built in declaration order: the clock handed
    // to the store reads this field, which must already have its value by then.
    Instant now;
    LocalDatabaseStore store;
    // The clock captures this and reads now at each call, so assigning now is enough to move the
    // store's time. The object must stay at its address: a copy or a move would carry along a
    // clock that still reads the old object.
    explicit ClockedStore(const fs::path& file, Instant start)
        : now(start)
        , store(file, StoreOptions{std::make_shared<NoSyncFiles>(), [this] {
                                       return now;
                                   }}) {}
};

} // namespace

TEST(BackupSet, NamesAreReadBackOnlyInTheirThreeForms) {
    // An empty expected value means the name must be refused. Otherwise the whole snapshot is
    // compared: the name, the kind and the stamp, which is the day alone for a daily and the day
    // with the time for the others.
    struct Case {
        const char* name;
        std::optional<Snapshot> expected;
    };
    // A date has to exist in the calendar as well as fit the pattern: 29 February passes in 2024
    // and fails in 2025, and 31 April fails though each field is in range by itself. A time needs
    // six digits that form a real time, so T0926 and T246000 both fail. Text after .json, an
    // unlisted reason or a capital D is refused too, which matters because pruning goes by these
    // names.
    const Case cases[] = {
        {"database-2025-03-14.json", Snapshot{"database-2025-03-14.json", SnapshotKind::daily, "2025-03-14"}},
        {"database-2025-03-14T092653-before-import.json",
         Snapshot{"database-2025-03-14T092653-before-import.json", SnapshotKind::beforeImport,
                  "2025-03-14T092653"}},
        {"database-2025-12-31T235959-before-restore.json",
         Snapshot{"database-2025-12-31T235959-before-restore.json", SnapshotKind::beforeRestore,
                  "2025-12-31T235959"}},
        {"database-2025-06-01T080000-before-sync.json",
         Snapshot{"database-2025-06-01T080000-before-sync.json", SnapshotKind::beforeSync,
                  "2025-06-01T080000"}},
        {"database-2024-02-29.json", Snapshot{"database-2024-02-29.json", SnapshotKind::daily, "2024-02-29"}},
        {"database-2025-13-01.json", std::nullopt},
        {"database-2025-02-29.json", std::nullopt},
        {"database-2025-02-31.json", std::nullopt},
        {"database-2025-04-31T120000-before-import.json", std::nullopt},
        {"database-2025-00-10.json", std::nullopt},
        {"database-2025-03-14.json.bak", std::nullopt},
        {"database-2025-3-14.json", std::nullopt},
        {"database-2025-03-14T0926-before-import.json", std::nullopt},
        {"database-2025-03-14T246000-before-import.json", std::nullopt},
        {"database-2025-03-14T092653-before-export.json", std::nullopt},
        {"Database-2025-03-14.json", std::nullopt},
        {"notes.txt", std::nullopt},
        {".tallyloom-save-0123", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BackupSet::parseName(c.name), c.expected);
    }
}

TEST(BackupSet, NamesFollowTheLocalCalendarAndClock) {
    tt::ScopedTimeZone zone("America/New_York");
    // New York is four hours behind UTC on this date, daylight time having begun on 9 March. The
    // UTC day is already the 15th, so a name built from UTC would show the wrong day as well as
    // the wrong hour.
    const Instant lateEvening = at(2025, 3, 15, 3, 4, 5); // 23:04:05 on the 14th in New York
    EXPECT_EQ(BackupSet::dailyName(lateEvening), "database-2025-03-14.json");
    EXPECT_EQ(BackupSet::beforeName(lateEvening, SnapshotKind::beforeImport),
              "database-2025-03-14T230405-before-import.json");
    EXPECT_EQ(BackupSet::beforeName(lateEvening, SnapshotKind::beforeRestore),
              "database-2025-03-14T230405-before-restore.json");
    EXPECT_EQ(BackupSet::beforeName(lateEvening, SnapshotKind::beforeSync),
              "database-2025-03-14T230405-before-sync.json");
}

// Saves on random days of 400, a few a day, and after each day the snapshots kept are exactly
// those the rules name, each holding the document as it was before that day's first save.
TEST(BackupSet, SimulatedYearKeepsTheGenerationsEachDay) {
    // With UTC as the local zone, adding whole days to the start moves the local date by exactly
    // that many days, with no clock change in between.
    tt::ScopedTimeZone zone("UTC");
    tt::TempDir dir;
    const Instant start = at(2025, 1, 1);
    ClockedStore clocked(dir / "database.json", start);
    const fs::path backups = dir / "backups";

    // The fixed seed makes a run repeatable. The standard fixes the generator's numbers but not
    // how the distributions use them, so another standard library may choose other days.
    std::mt19937 random(18);
    std::bernoulli_distribution usedToday(0.35);
    std::uniform_int_distribution<int> savesToday(1, 3);
    std::vector<std::string> snapshotDays;              // every day that got its snapshot, in order
    std::map<std::string, std::string> expectedContent; // day -> business name it must hold
    // Empty until the first save. That save has nothing earlier to keep, so it must not be counted
    // as a snapshot day.
    std::optional<std::string> lastSaved;
    for (int day = 0; day < 400; ++day) {
        clocked.now = start + days(day);
        // The prefix "database-" has 9 characters and the date has 10, so this cuts 2025-01-01 out
        // of database-2025-01-01.json. Going through dailyName keeps the model's day the same as
        // the one in the file names.
        const std::string today = BackupSet::dailyName(clocked.now).substr(9, 10);
        bool snapshotToday = false;
        if (usedToday(random)) {
            const int saves = savesToday(random);
            for (int n = 0; n < saves; ++n) {
                // The start is at 10:00 and n is at most 2, so the saves of one day fall at 10:00,
                // 11:00 and 12:00 and stay within it.
                clocked.now = start + days(day) + hours(n);
                const std::string name = "day " + std::to_string(day) + " save " + std::to_string(n);
                const SaveResult result = clocked.store.trySave(documentNamed(name));
                ASSERT_TRUE(result) << name;
                ASSERT_FALSE(result.snapshotError.has_value()) << result.snapshotError->describe();
                // The day's first save that has an earlier document to keep.
                if (!snapshotToday && lastSaved) {
                    // Set once per day, so a second or third save neither adds a day to the model
                    // nor changes the content expected for it.
                    snapshotToday = true;
                    snapshotDays.push_back(today);
                    // This must come before lastSaved is updated, while it still names the
                    // previous save. If day 3 ended with "day 3 save 1" and day 7 is the next one
                    // used, the snapshot of day 7 has to hold "day 3 save 1".
                    expectedContent[today] = *lastSaved;
                }
                lastSaved = name;
            }
        }

        // The rules, written out from the whole history: the 14 latest days, and the first
        // day of each of the 12 latest months.
        std::set<std::string> expected;
        for (std::size_t i = 0; i < snapshotDays.size(); ++i) {
            // The distance from the end decides: with 20 snapshot days, index 6 gives 20 - 6 = 14
            // and is the oldest of the recent ones, while index 5 gives 15 and is not.
            const bool recent = snapshotDays.size() - i <= 14;
            const std::string month = snapshotDays[i].substr(0, 7);
            // The days are in order, so a day opens its month when the one before it lies in
            // another month. This is the first day with a snapshot in that month, which need not
            // be the 1st.
            const bool firstOfMonth = i == 0 || snapshotDays[i - 1].substr(0, 7) != month;
            std::set<std::string> laterMonths;
            // Counts the distinct months from this day to the end, its own included, so 12 means
            // its own month and 11 later ones. Months without a snapshot take up no place.
            for (std::size_t j = i; j < snapshotDays.size(); ++j) {
                laterMonths.insert(snapshotDays[j].substr(0, 7));
            }
            if (recent || (firstOfMonth && laterMonths.size() <= 12)) {
                expected.insert("database-" + snapshotDays[i] + ".json");
            }
        }
        // Checked on days without a save too, where the folder must stay as the last save left it.
        ASSERT_EQ(namesIn(backups), expected) << "day " << day;
    }
    // At a chance of 0.35, 400 days give about 140 used ones. The bound guards against a run with
    // so few snapshots that the pruning rules would hardly be put to work.
    ASSERT_GT(snapshotDays.size(), 100u);
    const std::set<std::string> kept = namesIn(backups);
    // A month's first day that is also among the 14 latest is one file counted under both rules,
    // so the total may fall short of 14 + 12. The lower bound shows that the monthly rule keeps
    // files beyond the recent ones.
    EXPECT_GT(kept.size(), 14u + 8u);
    EXPECT_LE(kept.size(), 14u + 12u);
    for (const std::string& name : kept) {
        const std::optional<AppDatabase> db = clocked.store.loadFile(backups / name);
        ASSERT_TRUE(db.has_value()) << name;
        // Compares contents as well as names, which would catch a snapshot taken after the new
        // document was in place, or one replaced by a later save of the same day.
        EXPECT_EQ(db->profile.businessName, expectedContent.at(name.substr(9, 10))) << name;
    }
}

TEST(BackupSet, BeforeSnapshotsKeepTheLastTenAndNeverReplaceOneAnother) {
    tt::ScopedTimeZone zone("UTC");
    tt::TempDir dir;
    ClockedStore clocked(dir / "database.json", at(2025, 3, 14, 9));
    for (int i = 0; i < 6; ++i) {
        // The clock stands still during this loop, so all six calls ask for the same second. The
        // result tests as false when the snapshot was written.
        ASSERT_FALSE(clocked.store.writeSnapshotBefore(documentNamed("import " + std::to_string(i)),
                                                       SnapshotKind::beforeImport));
    }
    // Six in one second took six seconds' names.
    std::set<std::string> names = namesIn(dir / "backups");
    ASSERT_EQ(names.size(), 6u);
    EXPECT_TRUE(names.contains("database-2025-03-14T090000-before-import.json"));
    EXPECT_TRUE(names.contains("database-2025-03-14T090005-before-import.json"));
    for (int i = 0; i < 6; ++i) {
        // These run from 10:00 to 15:00, all later than the imports. With them 12 snapshots have
        // been written, two more than are kept.
        clocked.now = at(2025, 3, 14, 10 + i);
        ASSERT_FALSE(clocked.store.writeSnapshotBefore(documentNamed("restore " + std::to_string(i)),
                                                       SnapshotKind::beforeRestore));
    }
    names = namesIn(dir / "backups");
    // The limit of ten is shared by the kinds rather than granted to each one. Twelve less ten
    // leaves two to drop, and those are the two oldest imports, stamped 090000 and 090001.
    ASSERT_EQ(names.size(), 10u);
    EXPECT_FALSE(names.contains("database-2025-03-14T090000-before-import.json"));
    EXPECT_FALSE(names.contains("database-2025-03-14T090001-before-import.json"));
    EXPECT_TRUE(names.contains("database-2025-03-14T090002-before-import.json"));
    EXPECT_TRUE(names.contains("database-2025-03-14T150000-before-restore.json"));
    const auto db =
        clocked.store.loadFile(dir / "backups" / "database-2025-03-14T150000-before-restore.json");
    ASSERT_TRUE(db.has_value());
    EXPECT_EQ(db->profile.businessName, "restore 5");
}

TEST(BackupSet, PruningTouchesNothingButItsOwnNames) {
    tt::ScopedTimeZone zone("UTC");
    tt::TempDir dir;
    const fs::path backups = dir / "backups";
    // Made by the test rather than the store, with the mode the process mask gives. The 0755
    // expected further down therefore needs a mask of 022.
    fs::create_directory(backups);
    // Several of these look much like snapshots but have an impossible date, a further ending or a
    // time without seconds. They must survive pruning even where their dates are older than those
    // of the files being removed.
    const std::set<std::string> foreign = {"notes.txt",
                                           "database-2025-13-01.json",
                                           "database-2025-02-30.json",
                                           "database-2025-02-31.json",
                                           "database-2020-01-01.json.old",
                                           "database-2020-01-01T1200-before-import.json",
                                           "keep"};
    for (const std::string& name : foreign) {
        // One of the foreign items is a folder, so pruning is shown to leave directories alone as
        // well as files.
        if (name == "keep") {
            fs::create_directory(backups / name);
        } else {
            tt::writeFile(backups / name, "mine");
        }
    }
    ClockedStore clocked(dir / "database.json", at(2025, 1, 1));
    // Day 59 after 1 January 2025 is 1 March, since January and February together have 59 days.
    // Both kinds of snapshot are asked for each day, so both limits are passed many times over.
    for (int day = 0; day < 60; ++day) {
        clocked.now = at(2025, 1, 1) + days(day);
        ASSERT_TRUE(clocked.store.save(documentNamed(std::to_string(day))));
        ASSERT_FALSE(clocked.store.writeSnapshotBefore(documentNamed("x"), SnapshotKind::beforeImport));
    }
    std::set<std::string> names = namesIn(backups);
    for (const std::string& name : foreign) {
        EXPECT_TRUE(names.contains(name)) << name;
        // Taking the foreign names out leaves only what the store wrote, so the count and the file
        // modes below concern its own files alone.
        names.erase(name);
    }
    // 14 days (Feb 16 to Mar 1), the first of January (the 2nd: the 1st had nothing to keep)
    // and of February, 10 before-imports.
    EXPECT_EQ(names.size(), 14u + 2u + 10u);
    EXPECT_TRUE(names.contains("database-2025-01-02.json"));
    EXPECT_TRUE(names.contains("database-2025-02-01.json"));
    struct stat status {};
    ASSERT_EQ(::lstat(backups.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0755u) << "an existing folder is left as it is";
    for (const std::string& name : names) {
        // lstat reports on the name itself and would not follow a symbolic link. The mask 07777
        // keeps the set-id and sticky bits along with the permissions, so an extra bit would fail
        // the comparison too.
        ASSERT_EQ(::lstat((backups / name).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0600u) << name;
    }
}

TEST(BackupSet, NewFolderIsOwnerOnly) {
    tt::ScopedTimeZone zone("UTC");
    tt::TempDir dir;
    ClockedStore clocked(dir / "database.json", at(2025, 1, 1));
    ASSERT_TRUE(clocked.store.save(documentNamed("a")));
    EXPECT_FALSE(fs::exists(dir / "backups")) << "the first save has no earlier document to keep";
    // With an empty process mask the folder gets exactly the mode that the store asks for. Under a
    // mask of 077 even a request for 0777 would come out as 0700 and the test would prove nothing.
    const mode_t previousMask = ::umask(0);
    // The result is kept and asserted only after the mask is put back, because a failing ASSERT
    // returns at once and would leave the empty mask to the tests that follow.
    const bool saved = clocked.store.save(documentNamed("b"));
    ::umask(previousMask);
    ASSERT_TRUE(saved);
    struct stat status {};
    ASSERT_EQ(::lstat((dir / "backups").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    // The second save on the same date takes the day's snapshot, since the first one had nothing
    // to keep and left the day without one.
    EXPECT_EQ(namesIn(dir / "backups"), std::set<std::string>{"database-2025-01-01.json"});
}

TEST(BackupSet, FailedSnapshotNeverFailsTheSaveAndIsRetriedTheSameDay) {
    tt::ScopedTimeZone zone("UTC");
    tt::TempDir dir;
    ClockedStore clocked(dir / "database.json", at(2025, 1, 1));
    ASSERT_TRUE(clocked.store.save(documentNamed("first")));
    // A plain file under the folder's name makes creating the folder fail, while database.json
    // beside it can still be written.
    tt::writeFile(dir / "backups", "a file where the folder should be");

    const SaveResult result = clocked.store.trySave(documentNamed("second"));
    // The two outcomes are reported apart: the result is true because the document was saved, and
    // snapshotError says at which step the copy failed.
    ASSERT_TRUE(result);
    ASSERT_TRUE(result.snapshotError.has_value());
    EXPECT_EQ(result.snapshotError->step, SaveStep::createFolder);
    EXPECT_EQ(clocked.store.load().profile.businessName, "second");

    fs::remove(dir / "backups");
    // Moves from 10:00 to 12:00, still 1 January, so the retry has to use the same daily name.
    clocked.now += hours(2);
    const SaveResult retried = clocked.store.trySave(documentNamed("third"));
    ASSERT_TRUE(retried);
    EXPECT_FALSE(retried.snapshotError.has_value());
    const auto snapshot = clocked.store.loadFile(dir / "backups" / "database-2025-01-01.json");
    ASSERT_TRUE(snapshot.has_value());
    // The retry keeps the document that is current when it runs. "first" was already replaced by
    // the save whose snapshot failed, so it is "second" that ends up in the day's file.
    EXPECT_EQ(snapshot->profile.businessName, "second");
}

TEST(BackupSet, RestoreCandidatesListEveryKeptFileThroughTheLoader) {
    tt::ScopedTimeZone zone("UTC");
    tt::TempDir dir;
    ClockedStore clocked(dir / "database.json", at(2025, 1, 1));
    ASSERT_TRUE(clocked.store.save(documentNamed("monday", 3)));
    clocked.now = at(2025, 1, 2);
    ASSERT_TRUE(clocked.store.save(documentNamed("tuesday", 5))); // Tuesday's snapshot holds "monday"
    ASSERT_FALSE(clocked.store.writeSnapshotBefore(documentNamed("tuesday", 5), SnapshotKind::beforeImport));
    // The day already has its snapshot, so this save adds none. It does make "tuesday", with its 5
    // entries, the previous save held in database.json.bak.
    ASSERT_TRUE(clocked.store.save(documentNamed("after import", 7)));
    tt::writeFile(dir / "backups" / "database-2024-12-31.json", "{ not a document");
    // An unreadable database.json, set aside by the next save.
    tt::writeFile(dir / "database.json", "{ broken");
    // Loading yields a document even though the file cannot be read, and saving that document is
    // what moves the broken file aside.
    AppDatabase db = clocked.store.load();
    ASSERT_TRUE(clocked.store.save(db));

    // Keyed by file name, so that the checks do not depend on the order in which the candidates
    // are listed.
    std::map<std::string, RestoreCandidate> byName;
    for (const RestoreCandidate& c : clocked.store.restoreCandidates()) {
        byName[c.path.filename().string()] = c;
    }
    std::string listed;
    for (const auto& item : byName) {
        listed += item.first + " ";
    }
    // The five are two dailies, one before-import copy, the previous save and the file set aside.
    // The current database.json is not offered.
    ASSERT_EQ(byName.size(), 5u) << listed;
    const auto& daily = byName.at("database-2025-01-02.json");
    EXPECT_EQ(daily.kind, BackupKind::daily);
    EXPECT_TRUE(daily.readable);
    EXPECT_EQ(daily.entryCount, 3u);
    // Three entries are dated 2025-03-10, 2025-03-11 and 2025-03-12, and the last of these is
    // reported.
    EXPECT_EQ(daily.latestEntryDate, "2025-03-12");
    EXPECT_EQ(daily.size, fs::file_size(dir / "backups" / "database-2025-01-02.json"));
    const auto& before = byName.at("database-2025-01-02T100000-before-import.json");
    EXPECT_EQ(before.kind, BackupKind::beforeImport);
    EXPECT_EQ(before.entryCount, 5u);
    EXPECT_EQ(byName.at("database.json.bak").kind, BackupKind::previousSave);
    // Still "tuesday" with 5 entries after the last save: the broken file went to a name of its
    // own instead of replacing this readable one.
    EXPECT_EQ(byName.at("database.json.bak").entryCount, 5u);
    const auto& broken = byName.at("database-2024-12-31.json");
    // A file that cannot be decoded stays in the list, marked unreadable and without a latest
    // date, rather than being left out.
    EXPECT_FALSE(broken.readable);
    EXPECT_EQ(broken.latestEntryDate, std::nullopt);
    // Searched by kind because the rest of the name after "unreadable-" is not fixed by this test;
    // only the beginning is checked.
    const auto aside = std::find_if(byName.begin(), byName.end(), [](const auto& item) {
        return item.second.kind == BackupKind::setAside;
    });
    ASSERT_NE(aside, byName.end());
    EXPECT_TRUE(aside->first.starts_with("database.json.unreadable-"));
    EXPECT_FALSE(aside->second.readable);
}

TEST(BackupSet, WithoutHardLinksTheSnapshotIsACopy) {
    class NoLinks : public NoSyncFiles {
    public:
        // Fails the way the system call does, with -1 and the reason in errno. EPERM is what link
        // reports on a file system without hard links, so the store has to reach the same result
        // by copying.
        int link(const fs::path&, const fs::path&) override {
            errno = EPERM;
            return -1;
        }
    };
    tt::ScopedTimeZone zone("UTC");
    tt::TempDir dir;
    Instant now = at(2025, 1, 1);
    // The clock refers to the local variable, so that variable must outlive the store; being
    // declared before it, it is destroyed after it.
    LocalDatabaseStore store(dir / "database.json", StoreOptions{std::make_shared<NoLinks>(), [&now] {
                                                                     return now;
                                                                 }});
    ASSERT_TRUE(store.save(documentNamed("first")));
    now = at(2025, 1, 2);
    const SaveResult result = store.trySave(documentNamed("second"));
    ASSERT_TRUE(result);
    EXPECT_TRUE(result.snapshotWritten);
    EXPECT_EQ(store.loadFile(dir / "backups" / "database-2025-01-02.json")->profile.businessName, "first");
    // Two hard links to one file would count as equivalent. The false result shows that the
    // snapshot is a file of its own, apart from the previous save.
    EXPECT_FALSE(fs::equivalent(dir / "backups" / "database-2025-01-02.json", store.backupURL()));
    // Exactly one name in the folder also means that copying left no temporary file behind.
    EXPECT_EQ(namesIn(dir / "backups"), std::set<std::string>{"database-2025-01-02.json"});
}

// A clock that once ran years ahead left snapshots dated then; they go first, so a week of real
// saves keeps its seven dailies and seven before-import copies.
TEST(BackupSet, SnapshotsDatedInTheFutureArePrunedFirst) {
    tt::ScopedTimeZone zone("UTC");
    tt::TempDir dir;
    ClockedStore clocked(dir / "database.json", at(2031, 1, 1));
    ASSERT_TRUE(clocked.store.save(documentNamed("first")));
    // Saves on 2 to 16 January 2031 write 15 dailies. All of them stay, 14 as the latest and the
    // one of the 2nd as January's first, while the 15 before-import copies are cut to 10.
    for (int day = 0; day < 15; ++day) {
        clocked.now = at(2031, 1, 1) + days(day + 1);
        ASSERT_TRUE(clocked.store.save(documentNamed("2031 " + std::to_string(day))));
        ASSERT_FALSE(clocked.store.writeSnapshotBefore(documentNamed("x"), SnapshotKind::beforeImport));
    }
    std::set<std::string> real;
    for (int day = 0; day < 7; ++day) {
        clocked.now = at(2025, 3, 10) + days(day);
        const SaveResult saved = clocked.store.trySave(documentNamed("2025 " + std::to_string(day)));
        ASSERT_TRUE(saved);
        ASSERT_TRUE(saved.snapshotWritten) << day;
        ASSERT_FALSE(clocked.store.writeSnapshotBefore(documentNamed("y"), SnapshotKind::beforeImport));
        // The set grows from day to day, so each pass checks that the files of the earlier real
        // days are still there along with those just written.
        real.insert(BackupSet::dailyName(clocked.now));
        real.insert(BackupSet::beforeName(clocked.now, SnapshotKind::beforeImport));
        const std::set<std::string> names = namesIn(dir / "backups");
        for (const std::string& name : real) {
            EXPECT_TRUE(names.contains(name)) << name << " on day " << day;
        }
    }
    // The wrong clock's copies fill what the real week leaves: 14 dailies, 10 others in all.
    const std::set<std::string> names = namesIn(dir / "backups");
    // A daily name has 24 characters, 9 for the prefix, 10 for the date and 5 for .json;
    // before-names are longer, so the length tells the two apart.
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.size() == 24; }),
              14 + 1); // and January 2031's first, one of the 12 months
    // Besides the 15 dailies there are 10 before-import copies: the 7 of the real week and 3 left
    // from 2031.
    EXPECT_EQ(names.size() - 15, 10u);
}

TEST(BackupSet, TheSnapshotJustWrittenIsNeverPruned) {
    const std::vector<Snapshot> snapshots = {
        {"database-2031-05-01T100000-before-import.json", SnapshotKind::beforeImport, "2031-05-01T100000"},
        {"database-2025-03-14T100000-before-import.json", SnapshotKind::beforeImport, "2025-03-14T100000"},
    };
    std::vector<Snapshot> many = snapshots;
    // Adds 1 to 12 January 2024, which makes 14 snapshots for 10 places. The zero is put in front
    // up to i = 8, the 9th, so each stamp has the same width and sorts in time order as text.
    for (int i = 0; i < 12; ++i) {
        const std::string stamp =
            "2024-01-" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + "T100000";
        many.push_back({"database-" + stamp + "-before-import.json", SnapshotKind::beforeImport, stamp});
    }
    // Without a day, names sort by time alone; with today's, the one from 2031 is the oldest.
    const std::vector<std::string> byName = BackupSet::keptNames(many, "");
    // binary_search needs a sorted range, so these checks also rely on keptNames returning its
    // names in order.
    EXPECT_TRUE(std::binary_search(byName.begin(), byName.end(), snapshots[0].name));
    // The snapshot from 2031 now ranks behind those of January 2024 and loses its place. The one
    // stamped on the given day itself does not count as future; it is kept together with 4 to 12
    // January.
    const std::vector<std::string> kept = BackupSet::keptNames(many, "2025-03-14");
    EXPECT_TRUE(std::binary_search(kept.begin(), kept.end(), snapshots[1].name));
    EXPECT_FALSE(std::binary_search(kept.begin(), kept.end(), snapshots[0].name));
    // The third argument names the file just written. It is kept although its date ranks it last,
    // because otherwise a snapshot could be deleted by the very call that made it.
    const std::vector<std::string> justWritten = BackupSet::keptNames(many, "2025-03-14", snapshots[0].name);
    EXPECT_TRUE(std::binary_search(justWritten.begin(), justWritten.end(), snapshots[0].name));
}
