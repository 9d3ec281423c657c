/*
 * Tests the two CSV commands, the Harvest import and the backup export, through the fake
 * platform's file panels. A test queues the path a panel will answer with, runs the command, and
 * checks entries, banner, number of saves and the file on disk. The import cases cover the order
 * of new entries, remembered rates, duplicates, warnings, unreadable files, and the snapshot taken
 * before the document changes. Failures of the snapshot and of the save are provoked separately,
 * because the banner words them differently.
 */
#include "state_fixture.h"

#include "harvest/harvest_csv.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace tallyloom::testing {
namespace {

// The two Acme rows share a project but differ in rate, the Zeta row has a rate of 0, and one
// duration is written as 0:30, so one report exercises rates, their absence and both hour formats.
const char* const kHarvestReport =
    "Date,Client,Project,Project Code,Task,Notes,Hours,Billable?,Invoiced?,Billable Rate,Currency\n"
    "2024-03-05,Acme,Web,W1,Design,Homepage,1.5,Yes,No,120,USD\n"
    "2024-03-06,Zeta,App,,Build,,2,Yes,No,0,EUR\n"
    "2024-03-07,Acme,Web,W1,Review,,0:30,Yes,No,130,USD\n";

class CsvTest : public StateTest {
protected:
    std::filesystem::path csvFile(const std::string& bytes) {
        // Numbered per test from 1, so files do not overwrite each other; the test of unreadable
        // files relies on its first one being import-1.csv.
        std::filesystem::path path = dir / ("import-" + std::to_string(++files_) + ".csv");
        writeFile(path, bytes);
        return path;
    }
    // Queues the answer first, because the command asks the platform for a file as soon as it
    // runs.
    void import(TallyloomAppState& s, const std::string& bytes) {
        platform.openAnswers.push_back(csvFile(bytes));
        s.importHarvestCSV();
    }

private:
    int files_ = 0;
};

TEST_F(CsvTest, ImportPutsNewEntriesFirstInFileOrderAndRemembersRates) {
    TimeEntry existing = makeEntry({.client = "Old"});
    AppDatabase db = AppDatabase::fresh();
    db.entries = {existing};
    // The report has a row for this pair with a rate of 0, which must not replace the 75.
    db.rememberedRates = {{"zeta||app", 75}};
    seed(db);
    TallyloomAppState& s = start();
    platform.openAnswers.push_back(csvFile(kHarvestReport));

    // The entries and the rates go out in one save, not one per row.
    EXPECT_EQ(savesDuring([&] { s.importHarvestCSV(); }), 1);

    ASSERT_EQ(platform.openRequests.size(), 1u);
    EXPECT_EQ(platform.openRequests[0].title, "Import Harvest Detailed Time Report CSV");
    EXPECT_EQ(platform.openRequests[0].allowedExtensions, (std::vector<std::string>{"csv", "txt"}));
    ASSERT_EQ(s.db().entries.size(), 4u);
    EXPECT_EQ(s.db().entries[0].task, "Design");
    EXPECT_EQ(s.db().entries[1].task, "Build");
    EXPECT_EQ(s.db().entries[2].task, "Review");
    EXPECT_EQ(s.db().entries[3], existing);
    // A later row of the same pair wins; a rate of 0 leaves the remembered rate alone.
    EXPECT_EQ(s.db().rememberedRates, (std::map<std::string, double>{{"acme||web", 130}, {"zeta||app", 75}}));
    EXPECT_EQ(s.statusBanner(), "Imported 3 entries");
    EXPECT_FALSE(s.isBannerError());
    // Stored instants keep whole seconds, so compare what the import changed.
    AppDatabase stored = saved();
    ASSERT_EQ(stored.entries.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(stored.entries[i].id, s.db().entries[i].id);
    }
    EXPECT_EQ(stored.rememberedRates, s.db().rememberedRates);
}

TEST_F(CsvTest, ImportTakesTodayAndCreationFromThePlatformClockInWholeSeconds) {
    // The 700 milliseconds must be dropped at import. The file keeps whole seconds only, so
    // otherwise the saved document would differ from the one in memory.
    platform.clock = utc(2025, 3, 14, 9) + std::chrono::milliseconds{700};
    TallyloomAppState& s = start();
    import(s, "Date,Client,Notes,Hours\n,Acme,one,1\n,Acme,two,2\n,Acme,three,3\n");

    ASSERT_EQ(s.db().entries.size(), 3u);
    std::vector<std::string> before;
    for (const TimeEntry& entry : s.filteredEntries()) {
        SCOPED_TRACE(entry.notes);
        EXPECT_EQ(entry.date, "2025-03-14"); // an empty date cell means the platform's today
        EXPECT_EQ(entry.createdAt, utc(2025, 3, 14, 9));
        before.push_back(entry.notes);
    }
    EXPECT_EQ(before, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(saved(), s.db());
    // The state is closed and loaded again. The three entries share date and creation time, so
    // neither can decide their order; it has to survive the reload all the same.
    state.reset();
    std::vector<std::string> after;
    for (const TimeEntry& entry : start().filteredEntries()) {
        after.push_back(entry.notes);
    }
    EXPECT_EQ(after, before);
}

TEST_F(CsvTest, ImportFirstKeepsTheDocumentAsItWasInABackupSnapshot) {
    seedEntries({makeEntry({.client = "Old"})});
    // Taken before the state starts, as the document the snapshot must reproduce.
    const AppDatabase before = saved();
    TallyloomAppState& s = start();
    import(s, kHarvestReport);
    ASSERT_EQ(s.db().entries.size(), 4u);

    std::vector<std::filesystem::path> snapshots;
    for (const auto& item : std::filesystem::directory_iterator(dir / "data" / "backups")) {
        if (item.path().filename().string().ends_with("-before-import.json")) {
            snapshots.push_back(item.path());
        }
    }
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(s.store().loadFile(snapshots[0]), before);
    EXPECT_EQ(s.statusBanner(), "Imported 3 entries");

    // Nothing imported, nothing kept.
    import(s, kHarvestReport);
    // The second import finds only duplicates, so the count must stay at the one snapshot from the
    // first.
    std::size_t count = 0;
    for (const auto& item : std::filesystem::directory_iterator(dir / "data" / "backups")) {
        count += item.path().filename().string().ends_with("-before-import.json");
    }
    EXPECT_EQ(count, 1u);
}

TEST_F(CsvTest, ImportGoesOnWhenItsSnapshotCannotBeWritten) {
    seedEntries({makeEntry({.client = "Old"})});
    // A plain file where a folder is needed makes writing the snapshot fail while the document
    // itself can still be saved.
    writeFile(dir / "data" / "backups", "a file where the snapshots folder should be");
    TallyloomAppState& s = start();
    import(s, kHarvestReport);
    EXPECT_EQ(s.db().entries.size(), 4u);
    EXPECT_EQ(saved().entries.size(), 4u);
    ASSERT_TRUE(s.statusBanner().has_value());
    // rfind with position 0 matches only at the start, so this checks a prefix; the reason after
    // it is the system's text and may vary.
    EXPECT_EQ(
        s.statusBanner()->rfind("Imported 3 entries. The backup of the document before the import could "
                                "not be written: ",
                                0),
        0u)
        << *s.statusBanner();
    EXPECT_TRUE(s.isBannerError());
}

// On a full disk neither the snapshot nor the import reaches the disk: the failed save is what
// the banner tells, for an import as for a restore.
TEST_F(CsvTest, AFailedSaveWinsOverTheSnapshotMessage) {
    // Fails each write as a full disk does, through errno and -1. The seed goes in before this
    // disk is used, so the file holds one entry from the start.
    class FullDisk : public PosixFileOperations {
    public:
        ssize_t write(int, const void*, std::size_t) override {
            errno = ENOSPC;
            return -1;
        }
    };
    seedEntries({makeEntry({.client = "Old"})});
    state = std::make_unique<TallyloomAppState>(LocalDatabaseStore(dbPath(), std::make_shared<FullDisk>()),
                                                platform);
    TallyloomAppState& s = *state;
    const std::string failure = std::string("Could not save your changes: ") + std::strerror(ENOSPC) +
                                ". They are kept and saved again with your next change.";
    import(s, kHarvestReport);
    EXPECT_EQ(s.db().entries.size(), 4u);
    // The failed save leaves the old document in place: four entries in memory, still one in the
    // file.
    EXPECT_EQ(saved().entries.size(), 1u);
    EXPECT_EQ(s.statusBanner(), "Imported 3 entries, kept in memory but not yet saved. " + failure);
    EXPECT_TRUE(s.isBannerError());

    AppDatabase backup = s.db();
    // Keeps the first two of the four entries, so the restored count differs from both memory and
    // disk.
    backup.entries.erase(backup.entries.begin() + 2, backup.entries.end());
    s.restoreDatabase(backup, "2025-03-01");
    EXPECT_EQ(s.db().entries.size(), 2u);
    EXPECT_EQ(s.statusBanner(),
              "Restored the backup of 2025-03-01 in memory, but it is not yet saved. " + failure);
    EXPECT_TRUE(s.isBannerError());
    EXPECT_EQ(saved().entries.size(), 1u);
}

TEST_F(CsvTest, SecondImportOfTheSameFileFindsOnlyDuplicates) {
    TallyloomAppState& s = start();
    import(s, kHarvestReport);
    const AppDatabase afterFirst = s.db();
    platform.openAnswers.push_back(csvFile(kHarvestReport));

    // With nothing new there is nothing to write, so not even one save may happen.
    EXPECT_EQ(savesDuring([&] { s.importHarvestCSV(); }), 0);
    EXPECT_EQ(s.statusBanner(), "Imported 0 entries · skipped 3 duplicates");
    EXPECT_FALSE(s.isBannerError());
    EXPECT_EQ(s.db(), afterFirst);
}

TEST_F(CsvTest, BannerShowsTheFirstWarningAndIsAnErrorOnlyWhenNothingCameIn) {
    struct Case {
        const char* name;
        std::string csv;
        const char* banner;
        bool isError;
        std::size_t entries;
    };
    // A missing Hours column gives one warning for the column and one for each row, so two rows
    // make three. In the last case the unreadable date falls back to today and its row is
    // imported, while the row with "abc" for hours is skipped: two entries, two warnings. Rows are
    // counted with the header as row 1.
    const std::vector<Case> cases{
        {"empty file", "", "Imported 0 entries · 1 warning (CSV file is empty.)", true, 0},
        {"no hours column", "Date,Client\n2024-03-05,Acme\n2024-03-06,Zeta\n",
         "Imported 0 entries · 3 warnings (Missing 'Hours' column — rows with no duration cannot be "
         "imported.)",
         true, 0},
        {"entries and warnings",
         "Date,Client,Hours\n5 March,Acme,1\n2024-03-06,Acme,abc\n2024-03-07,Acme,2\n",
         "Imported 2 entries · 2 warnings (Row 2: unrecognized date '5 March', defaulted to today.)", false,
         2},
    };
    for (const Case& c : cases) {
        // Each case loads the same database file again. The case that imports entries comes last,
        // so the earlier ones still start from none.
        TallyloomAppState& s = start();
        platform.openAnswers.push_back(csvFile(c.csv));
        int saves = savesDuring([&] { s.importHarvestCSV(); });
        EXPECT_EQ(s.statusBanner(), c.banner) << c.name;
        EXPECT_EQ(s.isBannerError(), c.isError) << c.name;
        EXPECT_EQ(s.db().entries.size(), c.entries) << c.name;
        EXPECT_EQ(saves, c.entries > 0 ? 1 : 0) << c.name;
    }
}

// The message names the first warning; the banner keeps them all for a list, until the next
// message or a dismiss.
TEST_F(CsvTest, TheBannerKeepsEveryWarningOfItsImport) {
    TallyloomAppState& s = start();
    // Each report comes once its change is saved.
    savesDuring(
        [&] { import(s, "Date,Client,Hours\n5 March,Acme,1\n2024-03-06,Acme,abc\n2024-03-07,Acme,2\n"); });
    ASSERT_EQ(s.bannerWarnings().size(), std::size_t(2));
    EXPECT_EQ(s.bannerWarnings()[0], "Row 2: unrecognized date '5 March', defaulted to today.");
    EXPECT_NE(s.bannerWarnings()[1].find("Row 3"), std::string::npos) << s.bannerWarnings()[1];
    s.dismissBanner();
    EXPECT_TRUE(s.bannerWarnings().empty());

    savesDuring([&] { import(s, "Date,Client\n2024-03-05,Acme\n"); });
    EXPECT_EQ(s.bannerWarnings().size(), std::size_t(2));
    // Deleting an entry raises a message of its own, which replaces the import's warnings.
    savesDuring([&] { s.deleteEntry(s.db().entries.front().id); });
    EXPECT_TRUE(s.bannerWarnings().empty());
    // An import without warnings has none to list.
    savesDuring([&] { import(s, kHarvestReport); });
    EXPECT_TRUE(s.bannerWarnings().empty());
}

TEST_F(CsvTest, UnreadableFilesRaiseTheReadErrorAndChangeNothing) {
    TallyloomAppState& s = start();
    const AppDatabase before = s.db();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string banner;
    };
    // Each case is arranged just before its import, not when the table is built. The byte e9
    // followed by a comma is "é" in Latin-1 but a broken sequence in UTF-8. The injected failure
    // comes last because nothing here clears it again.
    const std::vector<Case> cases{
        {"missing", [&] { platform.openAnswers.push_back(dir / "gone.csv"); },
         // The system's description follows; it depends on the locale.
         "Could not read CSV file: The file “gone.csv” couldn’t be opened: "},
        {"latin-1",
         [&] { platform.openAnswers.push_back(csvFile("Date,Client,Hours\n2024-03-05,Caf\xe9,1\n")); },
         "Could not read CSV file: The file “import-1.csv” is not valid UTF-8 text."},
        {"injected",
         [&] {
             platform.openAnswers.push_back(csvFile(kHarvestReport));
             platform.readFailure = "Permission denied.";
         },
         "Could not read CSV file: Permission denied."},
    };
    for (const Case& c : cases) {
        c.arrange();
        EXPECT_EQ(savesDuring([&] { s.importHarvestCSV(); }), 0) << c.name;
        ASSERT_TRUE(s.statusBanner().has_value()) << c.name;
        EXPECT_TRUE(s.statusBanner()->starts_with(c.banner)) << *s.statusBanner();
        // The prefix alone would tell the user nothing, so a reason has to follow it.
        EXPECT_GT(s.statusBanner()->size(), std::string("Could not read CSV file: ").size()) << c.name;
        EXPECT_TRUE(s.isBannerError()) << c.name;
        EXPECT_EQ(s.db(), before) << c.name;
    }
}

TEST_F(CsvTest, CancelledPanelsChangeNothing) {
    TallyloomAppState& s = start();
    // No answers are queued, so both panels count as cancelled. They are still recorded as asked,
    // but nothing may be announced or written.
    int announcements = announcementsDuring([&] {
        s.importHarvestCSV();
        s.exportCSVBackup();
    });
    EXPECT_EQ(announcements, 0);
    EXPECT_EQ(platform.openRequests.size(), 1u);
    EXPECT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_EQ(platform.writes, 0);
}

TEST_F(CsvTest, ExportWritesEveryEntryUnderTheProposedName) {
    TallyloomAppState& s = start();
    platform.saveAnswers.push_back(dir / "tallyloom-backup-2025-03-14.csv");
    s.exportCSVBackup();
    ASSERT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_EQ(platform.saveRequests[0].title, "Export All Time Entries as Harvest-Compatible CSV");
    EXPECT_EQ(platform.saveRequests[0].allowedExtensions, (std::vector<std::string>{"csv"}));
    EXPECT_EQ(platform.saveRequests[0].proposedName, "tallyloom-backup-2025-03-14.csv");
    EXPECT_EQ(s.statusBanner(), "Exported 0 entries to tallyloom-backup-2025-03-14.csv.");
    EXPECT_FALSE(s.isBannerError());
    std::string headerOnly = readFile(dir / "tallyloom-backup-2025-03-14.csv");
    // With no entries the export still writes a valid file, holding just the header.
    EXPECT_EQ(headerOnly, HarvestCSV::exportString({}));

    import(s, kHarvestReport);
    // Only one of the three entries passes this filter, yet all three must be exported.
    s.setFilterClient("Zeta");
    // The existing file is far longer than the export, so any old bytes left behind its end would
    // show in the comparison.
    writeFile(dir / "backup.csv", std::string(100000, 'x'));
    platform.saveAnswers.push_back(dir / "backup.csv");
    s.exportCSVBackup();
    EXPECT_EQ(s.statusBanner(), "Exported 3 entries to backup.csv.");
    std::string written = readFile(dir / "backup.csv");
    EXPECT_EQ(written, HarvestCSV::exportString(s.db().entries.toVector()));
    // Read back, the backup holds every entry whatever the filters.
    EXPECT_EQ(HarvestCSV::importString(written, 100, "USD", {}).imported.size(), 3u);
}

TEST_F(CsvTest, ExportWriteFailureRaisesTheError) {
    TallyloomAppState& s = start();
    platform.saveAnswers.push_back(dir / "out.csv");
    platform.writeFailure = "No space left on device";
    s.exportCSVBackup();
    EXPECT_EQ(s.statusBanner(), "CSV export failed: No space left on device");
    EXPECT_TRUE(s.isBannerError());
    // A failed export must not leave a file that could be taken for a backup.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.csv"));
}

} // namespace
} // namespace tallyloom::testing
