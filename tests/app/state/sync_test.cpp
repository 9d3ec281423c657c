#include "app/state/fake_platform.h"
#include "support/test_support.h"

#include "database/local_database_store.h"
#include "state/tallyloom_app_state.h"
#include "sync/sync_folder.h"
#include "sync/sync_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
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
    std::unique_ptr<TallyloomAppState> laptop;
    std::unique_ptr<TallyloomAppState> desktop;

    void SetUp() override {
        fs::create_directories(shared());
        laptop = start("laptop", laptopPlatform);
        desktop = start("desktop", desktopPlatform);
    }
    fs::path shared() const { return dir / "shared"; }
    fs::path data(const std::string& computer) const { return dir / computer; }
    std::unique_ptr<TallyloomAppState> start(const std::string& computer, FakePlatform& platform) {
        auto state = std::make_unique<TallyloomAppState>(LocalDatabaseStore(data(computer) / "database.json"),
                                                         platform);
        state->sync().resume();
        return state;
    }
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
    static std::vector<std::string> notesOf(const AppDatabase& db) {
        std::vector<std::string> notes;
        for (const TimeEntry& entry : db.entries) {
            notes.push_back(entry.notes);
        }
        std::sort(notes.begin(), notes.end());
        return notes;
    }
    std::size_t logLines(const TallyloomAppState& state) const {
        std::ifstream in(shared() / sync::SyncFolder::kAppFolder / state.sync().status().self.id.toString() /
                         sync::SyncFolder::kChangesFile);
        return static_cast<std::size_t>(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
    }
};

TEST_F(SyncStateTest, TwoComputersMergeEachOthersChangesAsOneUndoableChange) {
    add(*laptop, "before syncing");
    ASSERT_EQ(laptop->sync().enable(shared(), "Laptop"), std::nullopt);
    add(*desktop, "desktop alone");
    ASSERT_EQ(desktop->sync().enable(shared(), "Desktop"), std::nullopt);

    // Joining merges what the folder holds, after a copy of the document as it was.
    EXPECT_EQ(notesOf(desktop->db()), (std::vector<std::string>{"before syncing", "desktop alone"}));
    EXPECT_EQ(notesOf(LocalDatabaseStore(data("desktop") / "database.json").load()), notesOf(desktop->db()));
    bool snapshotKept = false;
    for (const auto& file : fs::directory_iterator(data("desktop") / "backups")) {
        snapshotKept |= file.path().filename().string().ends_with("-before-sync.json");
    }
    EXPECT_TRUE(snapshotKept);
    EXPECT_EQ(laptopPlatform.watchedFolders(), (std::vector<fs::path>{shared() / "Tallyloom"}));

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
    EXPECT_EQ(notesOf(desktop->db()), (std::vector<std::string>{"before syncing"}));
    EXPECT_EQ(desktop->statusBanner(), "1 entry from Laptop.");
}

TEST_F(SyncStateTest, EachLocalChangeIsOneLineAndTurningOffStopsWriting) {
    ASSERT_EQ(laptop->sync().enable(shared(), "Laptop"), std::nullopt);
    const std::size_t before = logLines(*laptop);
    const Uuid id = add(*laptop, "first");
    // The entry, and the rate remembered for its client and project.
    EXPECT_EQ(logLines(*laptop), before + 2);
    EntryForm edited = EntryForm::fromEntry(laptop->db().entries.front());
    edited.notes = "edited";
    ASSERT_TRUE(laptop->updateEntry(id, edited));
    EXPECT_EQ(logLines(*laptop), before + 3);

    ASSERT_EQ(laptop->sync().disable(), std::nullopt);
    EXPECT_TRUE(laptopPlatform.watchedFolders().empty());
    add(*laptop, "kept local");
    EXPECT_EQ(logLines(*laptop), before + 3);
    EXPECT_EQ(laptop->db().entries.size(), 2u);
    std::optional<sync::SyncSettings> settings = sync::SyncSettings::load(data("laptop"));
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->folder);
    EXPECT_EQ(settings->computer.name, "Laptop");
}

TEST_F(SyncStateTest, SyncingContinuesAfterARestartWithWhatArrivedMeanwhile) {
    ASSERT_EQ(laptop->sync().enable(shared(), "Laptop"), std::nullopt);
    ASSERT_EQ(desktop->sync().enable(shared(), "Desktop"), std::nullopt);
    const Uuid laptopId = laptop->sync().status().self.id;
    laptop.reset();
    add(*desktop, "while the laptop was off");

    laptop = start("laptop", laptopPlatform);
    EXPECT_EQ(laptop->sync().status().self.id, laptopId);
    EXPECT_EQ(notesOf(laptop->db()), (std::vector<std::string>{"while the laptop was off"}));
    EXPECT_EQ(laptopPlatform.watchedFolders().size(), 1u);
}

TEST_F(SyncStateTest, AFolderThatCannotBeUsedLeavesSyncingOff) {
    {
        std::ofstream file(dir / "file");
        file << "x";
    }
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
        EXPECT_FALSE(sync::SyncSettings::load(data("laptop")).has_value());
    }
    // A Tallyloom entry that is a file, not a folder, in the chosen folder.
    fs::create_directories(dir / "blocked");
    { std::ofstream file(dir / "blocked" / "Tallyloom"); }
    EXPECT_TRUE(laptop->sync().enable(dir / "blocked"));
    EXPECT_FALSE(laptop->sync().enabled());
    EXPECT_FALSE(sync::SyncSettings::load(data("laptop"))->folder);
    add(*laptop, "still saved");
    EXPECT_EQ(LocalDatabaseStore(data("laptop") / "database.json").load().entries.size(), 1u);
}

} // namespace
} // namespace tallyloom::testing
