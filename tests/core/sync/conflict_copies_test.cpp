/*
 * Checks how conflict copies of the database are told by name, found on disk and merged by entry
 * id, and how the data folder guard uses this once the database file is replaced. The first three
 * tests call the ConflictCopies functions directly. The last one needs its order of calls: save,
 * remember, replace the file, read the replacement, then merge the conflict copies into what that
 * gave.
 */
#include "computers.h"

#include "database/local_database_store.h"
#include "sync/conflict_copies.h"
#include "sync/data_folder_guard.h"

#include <gtest/gtest.h>

using namespace tallyloom;
using namespace tallyloom::testing;
namespace ConflictCopies = tallyloom::sync::ConflictCopies;

namespace {

TEST(ConflictCopies, RecognisesTheNamesOfTheThreeEngines) {
    struct Case {
        const char* name;
        bool copy;
    };
    // Several of the rejected names miss a pattern by one detail: a copy without a date, a date of
    // seven digits (2026122) instead of eight, another base name, or a .tmp ending after the
    // .json.
    const Case cases[] = {
        {"database.sync-conflict-20261220-161503-K3X2R2T.json", true},
        {"database (conflicted copy 2026-12-20 161503).json", true},
        {"database (Laptop's conflicted copy 2026-12-20).json", true},
        {"database (Anna Müller's conflicted copy 2026-12-20 (1)).json", true},
        {"database.json", false},
        {"database.json.bak", false},
        {"database.sync-conflict-20261220-161503-K3X2R2T.json.tmp", false},
        {".syncthing.database.json.tmp", false},
        {"~syncthing~database.json.tmp", false},
        {"other.sync-conflict-20261220-161503-K3X2R2T.json", false},
        {"database (conflicted copy).json", false},
        {"database.sync-conflict-2026122-161503-K3X2R2T.json", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConflictCopies::isConflictCopyName(c.name), c.copy);
    }
}

TEST(ConflictCopies, FindsRegularFilesOnly) {
    TempDir dir;
    writeFile(dir / "database.json", "{}");
    writeFile(dir / "database (conflicted copy 2026-12-20 161503).json", "{}");
    // The directory and the link carry names that pass the name check, so only their file type can
    // rule them out. The link points at a regular file, so a check that follows links would count
    // it.
    std::filesystem::create_directory(dir / "database.sync-conflict-20261220-161503-K3X2R2T.json");
    std::filesystem::create_symlink(dir / "database.json",
                                    dir / "database (Laptop's conflicted copy 2026-12-20).json");
    const auto found = ConflictCopies::find(dir.path());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].filename(), "database (conflicted copy 2026-12-20 161503).json");
}

TEST(ConflictCopies, MergingAddsWhatOnlyTheCopyHoldsAndTakesNothingAway) {
    AppDatabase ours = AppDatabase::fresh();
    const TimeEntry both = makeEntry("Both", 60, kNoon);
    ours.entries = {makeEntry("Ours", 60, kNoon), both};
    ours.rememberedRates["acme||web"] = 90;
    // Copied rather than built anew, because makeEntry gives a random id at each call and `both`
    // must have the same id on the two sides.
    AppDatabase theirs = ours;
    theirs.entries = {both, makeEntry("Theirs", 60, kNoon)};
    theirs.entries[0].notes = "their edit";
    theirs.rememberedRates["acme||web"] = 120;
    theirs.rememberedRates["globex||app"] = 80;
    theirs.profile.nextInvoiceNumber = 1005;
    theirs.exportedInvoices.emplace_back(Uuid::random(), "INV-1004", "2026-12-20", "Globex", 1, 80, "USD", 1,
                                         wholeSeconds(at(kNoon)));

    const auto merged = ConflictCopies::mergeByEntryId(ours, theirs);
    EXPECT_TRUE(merged.changed());
    EXPECT_EQ(merged.addedEntries, 1u);
    ASSERT_EQ(merged.document.entries.size(), 3u);
    EXPECT_EQ(merged.document.entries[1].notes, ""); // ours stands where both have the entry
    EXPECT_EQ(merged.document.entries[2].client, "Theirs");
    EXPECT_EQ(merged.document.rememberedRates.at("acme||web"), 90);
    EXPECT_EQ(merged.document.rememberedRates.at("globex||app"), 80);
    EXPECT_EQ(merged.document.profile.nextInvoiceNumber, 1005);
    EXPECT_EQ(merged.addedInvoices, 1u);
    // A second merge of the same copy reports no change, although its note and its rate of 120
    // still differ from ours.
    EXPECT_FALSE(ConflictCopies::mergeByEntryId(merged.document, theirs).changed());
}

} // namespace

namespace {

TEST(DataFolderGuard, AReplacedDatabaseAndConflictCopiesAreMergedNeverLost) {
    TempDir dir;
    LocalDatabaseStore store(dir / "database.json");
    sync::DataFolderGuard guard(store);
    AppDatabase ours = AppDatabase::fresh();
    ours.entries.push_back(makeEntry("Ours", 60, kNoon));
    ASSERT_TRUE(store.save(ours));
    // Comes after the save, so that the file just written counts as our own and the next check
    // finds no replacement.
    guard.remember();
    EXPECT_FALSE(guard.readReplacedFile(ours));

    // The sync engine puts the other computer's copy in place, and keeps a conflict copy.
    AppDatabase theirs = AppDatabase::fresh();
    theirs.entries.push_back(makeEntry("Theirs", 60, kNoon));
    writeFile(dir / "database.json.incoming", DatabaseCodec::encode(theirs).value());
    std::filesystem::rename(dir / "database.json.incoming", dir / "database.json");
    AppDatabase third = AppDatabase::fresh();
    third.entries.push_back(makeEntry("Third", 60, kNoon));
    const std::string copyName = "database.sync-conflict-20261220-161503-K3X2R2T.json";
    writeFile(dir / copyName, DatabaseCodec::encode(third).value());

    const auto replaced = guard.readReplacedFile(ours);
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(replaced->lacksSomeOfOurs);
    EXPECT_EQ(replaced->merged.document.entries.size(), 2u);
    // Takes the document merged so far, not `ours`: two entries plus the third make three, and
    // passing `ours` would leave Theirs out of the result.
    const auto copies = guard.mergeConflictCopies(replaced->merged.document);
    ASSERT_TRUE(copies.document);
    EXPECT_EQ(copies.document->entries.size(), 3u);
    ASSERT_EQ(copies.kept.size(), 1u);
    EXPECT_EQ(copies.kept[0], dir / "backups" / copyName);
    EXPECT_TRUE(std::filesystem::exists(dir / "backups" / copyName));
    EXPECT_FALSE(std::filesystem::exists(dir / copyName));
}

} // namespace
