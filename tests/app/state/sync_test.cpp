/*
 * Checks how app states take in changes made elsewhere, through a shared sync folder or through a
 * document file that was replaced or copied in the data folder. One fixture runs two states over
 * separate data folders and one shared folder, the other a single state whose folder the tests
 * write to from outside. A test changes one side, then calls foldersChanged() on the other side's
 * platform, saves or restarts so that it reads, and compares documents, banners, undo names and
 * files. Syncing starts with enable(), or with resume() when settings were stored earlier, so both
 * start helpers call resume() right after building the state.
 */
#include "app/state/fake_platform.h"
#include "support/test_support.h"

#include "database/local_database_store.h"
#include "state/tallyloom_app_state.h"
#include "sync/sync_folder.h"
#include "sync/sync_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace tallyloom::testing {
namespace {

namespace fs = std::filesystem;

// Two computers, each with its own data folder and platform, sharing one sync folder as a sync
// engine would replicate it (here it is the same folder, delivered at once).
class SyncStateTest : public ::testing::Test {
protected:
    ScopedTimeZone zone{"UTC"};
    TempDir dir;
    FakePlatform laptopPlatform;
    FakePlatform desktopPlatform;
    // Declared after the folder and the platforms because members are destroyed in reverse order:
    // both states are gone before the platform and the files they work with.
    std::unique_ptr<TallyloomAppState> laptop;
    std::unique_ptr<TallyloomAppState> desktop;

    void SetUp() override {
        // enable() refuses a folder that does not exist, so the shared one has to be there before
        // any test turns syncing on.
        fs::create_directories(shared());
        laptop = start("laptop", laptopPlatform);
        desktop = start("desktop", desktopPlatform);
    }
    fs::path shared() const { return dir / "shared"; }
    fs::path data(const std::string& computer) const { return dir / computer; }
    // Opens the named computer's own database.json. Calling it again with the same name reopens
    // the same data folder, which is how a restart is played. On a new data folder there are no
    // settings to resume from, so syncing stays off until enable().
    std::unique_ptr<TallyloomAppState> start(const std::string& computer, FakePlatform& platform) {
        auto state = std::make_unique<TallyloomAppState>(LocalDatabaseStore(data(computer) / "database.json"),
                                                         platform);
        state->sync().resume();
        return state;
    }
    // The notes are the entry's mark in later comparisons. If the entry is refused, the test is
    // marked as failed and a random id is returned, so the caller goes on with an id that matches
    // nothing instead of reading an empty optional.
    static Uuid add(TallyloomAppState& state, const std::string& notes) {
        EntryForm form;
        form.client = "Acme";
        form.project = "Website";
        form.notes = notes;
        form.hoursText = "1.5";
        std::optional<Uuid> id = state.addEntry(form);
        EXPECT_TRUE(id);
        return id.value_or(Uuid::random());
    }
    // Sorted, so that a comparison does not depend on where a merge puts the entries.
    static std::vector<std::string> notesOf(const AppDatabase& db) {
        std::vector<std::string> notes;
        for (const TimeEntry& entry : db.entries) {
            notes.push_back(entry.notes);
        }
        std::sort(notes.begin(), notes.end());
        return notes;
    }
    // Counts the newline characters in the changes file this computer writes under its own id in
    // the shared folder. A file that is not there counts as 0, because the stream is at its end at
    // once.
    std::size_t logLines(const TallyloomAppState& state) const {
        std::ifstream in(shared() / sync::SyncFolder::kAppFolder / state.sync().status().self.id.toString() /
                         sync::SyncFolder::kChangesFile);
        return static_cast<std::size_t>(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
    }
};

TEST_F(SyncStateTest, TwoComputersMergeEachOthersChangesAsOneUndoableChange) {
    // Both computers get an entry before they turn syncing on, so enabling has to publish what
    // already exists and not just later changes.
    add(*laptop, "before syncing");
    ASSERT_EQ(laptop->sync().enable(shared(), "Laptop"), std::nullopt);
    add(*desktop, "desktop alone");
    ASSERT_EQ(desktop->sync().enable(shared(), "Desktop"), std::nullopt);

    // Joining merges what the folder holds, after a copy of the document as it was.
    EXPECT_EQ(notesOf(desktop->db()), (std::vector<std::string>{"before syncing", "desktop alone"}));
    // Reads the file in a store of its own, which shows that the merge was saved and not merely
    // held in memory.
    EXPECT_EQ(notesOf(LocalDatabaseStore(data("desktop") / "database.json").load()), notesOf(desktop->db()));
    bool snapshotKept = false;
    for (const auto& file : fs::directory_iterator(data("desktop") / "backups")) {
        // One matching name is enough, and just its ending is compared.
        snapshotKept |= file.path().filename().string().ends_with("-before-sync.json");
    }
    EXPECT_TRUE(snapshotKept);
    // The comparison is ordered: the data folder comes first, then the app's folder inside the
    // shared one rather than the shared folder itself.
    EXPECT_EQ(laptopPlatform.watchedFolders(),
              (std::vector<fs::path>{data("laptop"), shared() / "Tallyloom"}));

    // Subscribing after the desktop has written but before the laptop reads makes redraws count
    // just the merge. syncKind needs both kinds in the same announcement, so one announcement for
    // each kind would not set it.
    int redraws = 0;
    bool syncKind = false;
    laptop->subscribe([&](Changes kinds) {
        ++redraws;
        syncKind |= kinds.has(Change::sync) && kinds.has(Change::entries);
    });
    laptopPlatform.foldersChanged();
    EXPECT_EQ(notesOf(laptop->db()), notesOf(desktop->db()));
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(syncKind);
    // The laptop already held "before syncing", so of the desktop's two entries one is new and the
    // banner counts 1.
    EXPECT_EQ(laptop->statusBanner(), "1 entry from Desktop.");
    EXPECT_EQ(laptop->history().undoActionName(), "Changes from Desktop");
    ASSERT_EQ(laptop->sync().status().others.size(), 1u);
    EXPECT_EQ(laptop->sync().status().others[0].name, "Desktop");

    // A second scan with nothing new changes nothing.
    laptopPlatform.foldersChanged();
    EXPECT_EQ(redraws, 1);

    // Taking the merge back is a change of this computer like any other, so it syncs too.
    laptop->undo();
    EXPECT_EQ(notesOf(laptop->db()), (std::vector<std::string>{"before syncing"}));
    desktopPlatform.foldersChanged();
    // The desktop loses the entry it made itself, since the laptop's undo reaches it as a removal.
    // The banner counts that removed entry as a change too.
    EXPECT_EQ(notesOf(desktop->db()), (std::vector<std::string>{"before syncing"}));
    EXPECT_EQ(desktop->statusBanner(), "1 entry from Laptop.");
}

TEST_F(SyncStateTest, EachLocalChangeIsOneLineAndTurningOffStopsWriting) {
    ASSERT_EQ(laptop->sync().enable(shared(), "Laptop"), std::nullopt);
    // Enabling may already have written lines, so the counts below are relative to this one.
    const std::size_t before = logLines(*laptop);
    const Uuid id = add(*laptop, "first");
    // The entry, and the rate remembered for its client and project.
    EXPECT_EQ(logLines(*laptop), before + 2);
    EntryForm edited = EntryForm::fromEntry(laptop->db().entries.front());
    edited.notes = "edited";
    ASSERT_TRUE(laptop->updateEntry(id, edited));
    // Client and project are unchanged by the edit, so no rate line is added: 2 lines for the new
    // entry plus 1 for the edit makes before + 3.
    EXPECT_EQ(logLines(*laptop), before + 3);

    ASSERT_EQ(laptop->sync().disable(), std::nullopt);
    EXPECT_EQ(laptopPlatform.watchedFolders(), (std::vector<fs::path>{data("laptop")}));
    // The document grows to 2 entries while the log stays at before + 3, so this entry was kept on
    // this computer. logLines() can still find the file because the computer keeps its id after
    // syncing is turned off.
    add(*laptop, "kept local");
    EXPECT_EQ(logLines(*laptop), before + 3);
    EXPECT_EQ(laptop->db().entries.size(), 2u);
    std::optional<sync::SyncSettings> settings = sync::SyncSettings::load(data("laptop"));
    ASSERT_TRUE(settings);
    // Turning syncing off clears the folder but keeps the settings, so the computer's name is
    // still there.
    EXPECT_FALSE(settings->folder);
    EXPECT_EQ(settings->computer.name, "Laptop");
}

TEST_F(SyncStateTest, SyncingContinuesAfterARestartWithWhatArrivedMeanwhile) {
    ASSERT_EQ(laptop->sync().enable(shared(), "Laptop"), std::nullopt);
    ASSERT_EQ(desktop->sync().enable(shared(), "Desktop"), std::nullopt);
    // Read before the state is destroyed; a new id after the restart would make the same computer
    // look like another one.
    const Uuid laptopId = laptop->sync().status().self.id;
    laptop.reset();
    add(*desktop, "while the laptop was off");

    // No foldersChanged() follows, so the desktop's entry must come in through start() alone. The
    // platform object is the one the first state used.
    laptop = start("laptop", laptopPlatform);
    EXPECT_EQ(laptop->sync().status().self.id, laptopId);
    EXPECT_EQ(notesOf(laptop->db()), (std::vector<std::string>{"while the laptop was off"}));
    EXPECT_EQ(laptopPlatform.watchedFolders().size(), 2u);
}

TEST_F(SyncStateTest, AFolderThatCannotBeUsedLeavesSyncingOff) {
    {
        // The inner block closes the stream, so the file is complete on disk before a path below
        // it is tried.
        std::ofstream file(dir / "file");
        file << "x";
    }
    // This folder exists, so it can be refused just for lying inside the data folder and not for
    // being missing.
    fs::create_directories(data("laptop") / "inside");
    struct Case {
        fs::path folder;
        std::string why;
    };
    for (const Case& c :
         {Case{dir / "missing", "does not exist"}, Case{dir / "file" / "below", "does not exist"},
          Case{data("laptop"), "data folder"}, Case{data("laptop") / "inside", "data folder"}}) {
        SCOPED_TRACE(c.folder.string());
        std::optional<std::string> error = laptop->sync().enable(c.folder);
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.why), std::string::npos) << *error;
        EXPECT_FALSE(laptop->sync().enabled());
        // A refused folder leaves no settings file at all, not even one with an empty folder.
        EXPECT_FALSE(sync::SyncSettings::load(data("laptop")).has_value());
    }
    // A Tallyloom entry that is a file, not a folder, in the chosen folder.
    fs::create_directories(dir / "blocked");
    { std::ofstream file(dir / "blocked" / "Tallyloom"); }
    // enable() returns the error text, so a true value here means that it failed.
    EXPECT_TRUE(laptop->sync().enable(dir / "blocked"));
    EXPECT_FALSE(laptop->sync().enabled());
    // Unlike the refusals above, this failure leaves settings behind. They are read without a
    // check, so they have to exist, and their folder must be empty.
    EXPECT_FALSE(sync::SyncSettings::load(data("laptop"))->folder);
    add(*laptop, "still saved");
    EXPECT_EQ(LocalDatabaseStore(data("laptop") / "database.json").load().entries.size(), 1u);
}

// The data folder itself replicated by a sync engine (not the supported way): what the other
// computer's copy brings is merged, never overwritten.
class SyncedDataFolderTest : public ::testing::Test {
protected:
    ScopedTimeZone zone{"UTC"};
    TempDir dir;
    FakePlatform platform;
    std::unique_ptr<TallyloomAppState> state;

    fs::path file() const { return dir / "database.json"; }
    // Called by each test rather than by SetUp(), because one test needs a conflict copy in the
    // folder before the state first loads.
    void start() {
        state = std::make_unique<TallyloomAppState>(LocalDatabaseStore(file()), platform);
        state->sync().resume();
    }
    // What another computer writes: the file as it is now, with one entry more (and any edit).
    static void writeAsOtherComputer(const fs::path& path, const fs::path& from, const std::string& notes,
                                     const std::function<void(AppDatabase&)>& edit = {}) {
        LocalDatabaseStore other(from);
        AppDatabase db = other.load();
        // The new entry goes in front, so in an edit function back() still names an entry that was
        // in the file before, and front() names the new one.
        db.entries.insert(db.entries.begin(),
                          TimeEntry(Uuid::random(), "2026-12-20", "Acme", "Website", "", "", notes, 3600, 100,
                                    "USD", true, false, std::nullopt, "manual", Instant{}));
        if (edit) {
            edit(db);
        }
        // A failed assertion here leaves just this helper; the test itself runs on and then fails
        // on its comparisons.
        ASSERT_TRUE(LocalDatabaseStore(path).save(db));
    }
    std::vector<std::string> notesOnDisk() const { return sorted(LocalDatabaseStore(file()).load()); }
    static std::vector<std::string> sorted(const AppDatabase& db) {
        std::vector<std::string> notes;
        for (const TimeEntry& entry : db.entries) {
            notes.push_back(entry.notes);
        }
        std::sort(notes.begin(), notes.end());
        return notes;
    }
    // Unlike the helper of the two-computer fixture, this one does not report a refused entry. It
    // shows as a missing note in the comparison that follows.
    static Uuid add(TallyloomAppState& state, const std::string& notes) {
        EntryForm form;
        form.client = "Acme";
        form.project = "Website";
        form.notes = notes;
        form.hoursText = "1";
        return state.addEntry(form).value_or(Uuid::random());
    }
};

TEST_F(SyncedDataFolderTest, AFileReplacedWhileRunningIsMergedByTheNextSaveNeverOverwritten) {
    start();
    add(*state, "here");
    // The state is not told of the new file, as no foldersChanged() follows. The save made by the
    // next add has to notice that the file is no longer the one it wrote.
    writeAsOtherComputer(file(), file(), "from the other computer");

    add(*state, "here again");
    const std::vector<std::string> all{"from the other computer", "here", "here again"};
    EXPECT_EQ(notesOnDisk(), all);
    EXPECT_EQ(sorted(state->db()), all);

    // The merge is a step of its own in the undo history (here it ran inside the save of the
    // entry, so it lies below it; on the desktop the save runs in the background and it comes after).
    state->undo();
    // The undo took back the newest step, "here again", which leaves the merge as the next one to
    // undo.
    EXPECT_EQ(state->undoActionName(), "Changes from Another Copy");
}

TEST_F(SyncedDataFolderTest, ARescanTakesInAReplacedFileAndItsEdits) {
    start();
    add(*state, "here");
    // The other computer holds all of ours, edited: taken as it is, edits included.
    writeAsOtherComputer(file(), file(), "theirs",
                         [](AppDatabase& db) { db.entries.back().notes = "here, edited there"; });
    platform.foldersChanged();
    // The file held everything of ours, so its version replaces ours whole and no second row with
    // the old text "here" remains.
    EXPECT_EQ(sorted(state->db()), (std::vector<std::string>{"here, edited there", "theirs"}));
    EXPECT_EQ(state->statusBanner(),
              "Took in the database.json that another program put in place of this one.");

    // One that lacks an entry of ours gets it merged back, and written.
    add(*state, "second");
    LocalDatabaseStore other(file());
    AppDatabase db = other.load();
    // The add above has already saved "second", so the search finds it. That matters because
    // erasing end() would be undefined.
    db.entries.erase(std::find_if(db.entries.begin(), db.entries.end(),
                                  [](const TimeEntry& entry) { return entry.notes == "second"; }));
    db.entries.front().notes = "theirs, edited";
    db.entries.insert(db.entries.begin(),
                      TimeEntry(Uuid::random(), "2026-12-20", "Acme", "Website", "", "", "third", 60, 100,
                                "USD", true, false, std::nullopt, "manual", Instant{}));
    ASSERT_TRUE(LocalDatabaseStore(file()).save(db));
    platform.foldersChanged();
    // "second" survives though the file lacked it, and "third" comes in. The edit to an entry both
    // sides hold does not: in a merge our version stays, so the list has "theirs" and not "theirs,
    // edited". That is also why the banner counts 1 entry.
    const std::vector<std::string> kept{"here, edited there", "second", "theirs", "third"};
    EXPECT_EQ(sorted(state->db()), kept);
    EXPECT_EQ(notesOnDisk(), kept);
    EXPECT_EQ(state->statusBanner(),
              "Merged 1 entry from the database.json that another program put in place of this one.");
}

TEST_F(SyncedDataFolderTest, ConflictCopiesAreMergedAndKeptInBackupsAtStartAndOnRescan) {
    const std::vector<std::string> names{"database.sync-conflict-20261220-161503-K3X2R2T.json",
                                         "database (conflicted copy 2026-12-20 161503).json",
                                         "database (Laptop's conflicted copy 2026-12-20).json"};
    {
        // This state writes database.json and is gone at the end of the block, so start() below is
        // a first load with a copy already lying beside the document.
        TallyloomAppState first(LocalDatabaseStore(file()), platform);
        add(first, "ours");
    }
    writeAsOtherComputer(dir / names[0], file(), "from a Syncthing copy");
    // The copy is merged during start() itself; foldersChanged() has not been called yet.
    start();
    EXPECT_EQ(sorted(state->db()), (std::vector<std::string>{"from a Syncthing copy", "ours"}));
    EXPECT_EQ(notesOnDisk(), sorted(state->db()));
    EXPECT_EQ(state->undoActionName(), "Changes from Conflict Copies");

    // Each copy is made from the current document plus one entry, so the two copies together bring
    // 2 new entries and the rest is already known.
    writeAsOtherComputer(dir / names[1], file(), "from a Nextcloud copy");
    writeAsOtherComputer(dir / names[2], file(), "from a Dropbox copy");
    // A copy of another file and one of our backup's name are not conflict copies of the document.
    writeAsOtherComputer(dir / "notes.sync-conflict-20261220-161503-K3X2R2T.json", file(), "not ours");
    platform.foldersChanged();
    EXPECT_EQ(notesOnDisk(), (std::vector<std::string>{"from a Dropbox copy", "from a Nextcloud copy",
                                                       "from a Syncthing copy", "ours"}));
    EXPECT_EQ(state->statusBanner(),
              "Merged 2 entries from 2 conflict copies of database.json, now kept in backups.");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fs::exists(dir / name));
        EXPECT_TRUE(fs::exists(dir / "backups" / name));
    }
    EXPECT_TRUE(fs::exists(dir / "notes.sync-conflict-20261220-161503-K3X2R2T.json"));

    // A copy that adds nothing is still moved out of the way, so it is not read again.
    fs::copy_file(file(), dir / names[0]);
    platform.foldersChanged();
    // The start of this test already put a file of this name in backups. The second one gets " 2"
    // before its extension, so the earlier copy is not overwritten.
    EXPECT_TRUE(fs::exists(dir / "backups" / "database.sync-conflict-20261220-161503-K3X2R2T 2.json"));
    EXPECT_FALSE(fs::exists(dir / names[0]));
}

} // namespace
} // namespace tallyloom::testing
