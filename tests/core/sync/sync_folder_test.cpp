/*
 * Checks how computers exchange a document through files, and how the settings for that are
 * stored. A change made on one computer reaches the snapshot and the log in its own folder; the
 * tests copy those files under the sender's id into another computer's folder, and receive() there
 * merges them into that computer's document. Computers join before they change or receive
 * anything. Around that path the tests look at folder size, order of arrival, links and misplaced
 * files, and a damaged log line. The last test needs no engine: it saves settings to a temporary
 * folder and loads them back.
 */
#include "computers.h"

#include "sync/change_log.h"
#include "sync/sync_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

using namespace tallyloom;
using namespace tallyloom::testing;
namespace fs = std::filesystem;
using sync::SyncFolder;

namespace {

// Adds up the direct children without descending, so it expects a folder that holds plain files.
// Leftover files under other names count too.
std::uintmax_t folderSize(const fs::path& folder) {
    std::uintmax_t size = 0;
    for (const auto& item : fs::directory_iterator(folder)) {
        size += item.file_size();
    }
    return size;
}

// Makes 700 small changes to a document of 200 entries and records the largest size the computer's
// folder reaches after a change, so growth between two compactions counts and not just the final
// state.
TEST(SyncFolder, CompactionKeepsAComputersFilesNearTwiceTheDocument) {
    TempDir dir;
    AppDatabase start = AppDatabase::fresh();
    for (int i = 0; i < 200; ++i) {
        start.entries.push_back(makeEntry("Acme", 60, kNoon + i));
    }
    Computer laptop(dir.path(), "Laptop", start);
    laptop.engine().folder().setMinimumLogBeforeCompaction(0);
    laptop.join();
    const auto own = laptop.engine().folder().ownFolder();
    // Taken once before the changes, so the notes written below are not part of this baseline; the
    // limit of two and a half times has to absorb them.
    const std::uintmax_t document = DatabaseCodec::encode(laptop.doc)->size();
    std::uintmax_t largest = 0;
    for (int i = 0; i < 700; ++i) {
        laptop.change([&](AppDatabase& db) {
            // The index wraps: changes 0, 200, 400 and 600 all hit the first entry, which ends
            // with the notes "600". The text differs each time, so every round is a real change.
            db.entries[static_cast<std::size_t>(i % 200)].notes = std::to_string(i);
        });
        largest = std::max(largest, folderSize(own));
    }
    // The snapshot carries a stamp per record beside the document.
    EXPECT_LE(largest, document * 5 / 2);
    // Without this lower bound, a folder where nothing was written would pass the limit above with
    // a size of 0.
    EXPECT_GT(largest, document);
    // A log that yields no generation counts as 0 below and fails, as does one still at generation
    // 1.
    const auto text = tallyloom::testing::readFile(own / SyncFolder::kChangesFile);
    // The log has started again after each compaction.
    EXPECT_GT(sync::ChangeLog::read(text, laptop.id()).generation.value_or(0), 1);
}

TEST(SyncFolder, FilesOfAComputerMayArriveInAnyOrder) {
    // The desktop's files at three moments, with compactions between them; the laptop gets them
    // in every order and ends with the same document as the desktop.
    TempDir dir;
    Computer desktop(dir.path(), "Desktop");
    desktop.engine().folder().setMinimumLogBeforeCompaction(800);
    desktop.join();
    std::vector<std::pair<std::string, std::string>> versions; // file name, content
    const auto own = desktop.engine().folder().ownFolder();
    std::vector<Uuid> ids;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 4; ++i) {
            desktop.change([&](AppDatabase& db) {
                db.entries.push_back(makeEntry("Acme", 60 * (i + 1), desktop.now));
                ids.push_back(db.entries.back().id);
                // Keeps at most two entries: the third push makes three and the oldest goes. The
                // files therefore carry deletions as well as additions, and a late old file must
                // not bring a deleted entry back.
                if (db.entries.size() > 2) {
                    db.entries.erase(db.entries.begin());
                }
                db.entries.back().notes = "round " + std::to_string(round);
            });
        }
        // Each round adds the snapshot and then the log, giving six versions. The final pair
        // therefore sits at indexes 4 and 5, which the closing delivery below relies on.
        for (const std::string_view file : {SyncFolder::kSnapshotFile, SyncFolder::kChangesFile}) {
            versions.emplace_back(file, tallyloom::testing::readFile(own / file));
        }
    }
    std::vector<std::size_t> order(versions.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // A fixed seed, so a failing order can be repeated.
    std::mt19937 random(7);
    for (int permutation = 0; permutation < 20; ++permutation) {
        std::shuffle(order.begin(), order.end(), random);
        TempDir laptopDir;
        Computer laptop(laptopDir.path(), "Laptop");
        laptop.join();
        const fs::path inbox = laptop.folder() / "Tallyloom" / desktop.id().toString();
        fs::create_directories(inbox);
        for (const std::size_t i : order) {
            // The rename replaces the earlier version of that file in one step. Reading after each
            // one makes the laptop meet mismatched pairs, such as the last log beside the first
            // snapshot.
            writeFile(inbox / ".incoming", versions[i].second);
            fs::rename(inbox / ".incoming", inbox / versions[i].first);
            laptop.receive();
        }
        // The last versions arrive in the end, as a sync engine delivers them.
        for (std::size_t i = versions.size() - 2; i < versions.size(); ++i) {
            writeFile(inbox / ".incoming", versions[i].second);
            fs::rename(inbox / ".incoming", inbox / versions[i].first);
        }
        // Both final files are in place before this single read, so what is compared is the effect
        // of the earlier, mixed reads on the end result.
        laptop.receive();
        EXPECT_EQ(laptop.mergedText(), desktop.mergedText());
    }
}

TEST(SyncFolder, WritesOnlyIntoItsOwnRealFolder) {
    TempDir dir;
    // Shared by the table and the engine: the link or file arranged under this id has to stand
    // exactly where the engine wants its own folder.
    const Uuid self = Uuid::random();
    fs::create_directories(dir / "outside");
    // One obstacle: arrange prepares the chosen path before the engine starts, and name labels a
    // failure.
    struct Case {
        const char* name;
        std::function<void(const fs::path& chosen)> arrange;
    };
    const Case cases[] = {
        {"the chosen folder is missing",
         [](const fs::path&) {
         }},
        {"Tallyloom is a link elsewhere",
         [&](const fs::path& chosen) {
             fs::create_directories(chosen);
             fs::create_symlink(dir / "outside", chosen / "Tallyloom");
         }},
        {"the computer's folder is a link elsewhere",
         [&](const fs::path& chosen) {
             fs::create_directories(chosen / "Tallyloom");
             fs::create_symlink(dir / "outside", chosen / "Tallyloom" / self.toString());
         }},
        {"a file stands where the computer's folder goes",
         [&](const fs::path& chosen) {
             fs::create_directories(chosen / "Tallyloom");
             writeFile(chosen / "Tallyloom" / self.toString(), "x");
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path chosen = dir / ("chosen" + std::to_string(n++));
        c.arrange(chosen);
        sync::SyncEngine engine(chosen, {self, "Laptop"});
        const auto outcome = engine.start(AppDatabase::fresh(), kNoon);
        EXPECT_TRUE(outcome.error);
        EXPECT_TRUE(fs::is_empty(dir / "outside"));
    }
    // Number 0 belongs to the first row of the table, the missing folder, so that row has to stay
    // first. Starting must not create the folder.
    EXPECT_FALSE(fs::exists(dir / "chosen0"));
}

TEST(SyncFolder, ReadsOnlyComputerFoldersAndTellsEachProblemOnce) {
    TempDir dir;
    Computer laptop(dir.path(), "Laptop");
    Computer desktop(dir.path(), "Desktop");
    laptop.join();
    desktop.join();
    desktop.change([](AppDatabase& db) { db.entries.push_back(makeEntry("Acme", 60, kNoon)); });
    desktop.sendAllTo(laptop);
    const fs::path root = laptop.folder() / "Tallyloom";
    // Not computers: a name that is no id, an id in lower case, and a link to a computer.
    const Uuid linked = Uuid::random();
    // Only "notes" is refused here. The random id is a valid name, so its empty folder counts as
    // the second computer seen below.
    for (const std::string& name : {std::string("notes"), Uuid::random().toString()}) {
        fs::create_directories(root / name);
    }
    std::string lower = Uuid::random().toString();
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    fs::create_directories(root / lower);
    // The link's name is a valid id, so being a link is all that can rule it out.
    fs::create_directory_symlink(root / desktop.id().toString(), root / linked.toString());
    // A line cut short at the end of the desktop's log.
    {
        std::string log =
            tallyloom::testing::readFile(root / desktop.id().toString() / SyncFolder::kChangesFile);
        // Ends inside a string, with no closing quote, brace or newline.
        log += R"({"computer":")" + desktop.id().toString() + R"(","kind":"ent)";
        writeFile(root / desktop.id().toString() / SyncFolder::kChangesFile, log);
    }
    auto first = laptop.receive();
    EXPECT_EQ(laptop.doc.entries.size(), 1u);
    ASSERT_EQ(first.report.newIssues.size(), 1u);
    EXPECT_EQ(first.report.newIssues[0].issue.kind, sync::ChangeLog::IssueKind::tornLine);
    EXPECT_EQ(laptop.engine().folder().computersSeen().size(), 2u); // the desktop and the empty id folder
    EXPECT_EQ(laptop.engine().folder().computersSeen().at(desktop.id()).name, "Desktop");
    EXPECT_EQ(laptop.engine().folder().computersSeen().at(desktop.id()).entryCount, 1u);

    // The desktop writes on: its next append ends the cut line, which then reads as damaged.
    std::filesystem::copy_file(root / desktop.id().toString() / SyncFolder::kChangesFile,
                               desktop.engine().folder().ownFolder() / SyncFolder::kChangesFile,
                               fs::copy_options::overwrite_existing);
    desktop.change([](AppDatabase& db) { db.entries.push_back(makeEntry("Globex", 60, kNoon)); });
    desktop.sendAllTo(laptop);
    const auto second = laptop.receive();
    // The cut line was told in the first read, so it is not told again although it now reads
    // differently. The entry appended after it still arrives, making two.
    EXPECT_TRUE(second.report.newIssues.empty());
    EXPECT_EQ(laptop.doc.entries.size(), 2u);
    EXPECT_EQ(laptop.engine().folder().allIssues().size(), 1u);
}

} // namespace

namespace {

TEST(SyncSettings, StayInTheDataFolderAndReadBackAsSaved) {
    TempDir dir;
    EXPECT_FALSE(sync::SyncSettings::load(dir.path()));
    sync::SyncSettings settings{sync::ComputerIdentity::makeNew(), dir / "Sync"};
    settings.computer.name = "Laptop \"Blue\"";
    // save() returns something that tests true on failure, so false means the file was written.
    ASSERT_FALSE(settings.save(dir.path()));
    EXPECT_EQ(sync::SyncSettings::load(dir.path()), settings);
    // The mask drops special bits such as set-user-ID; what remains must be exactly 0600.
    EXPECT_EQ(fs::status(dir / "sync.json").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Off: the identity stays for the next time.
    settings.folder.reset();
    ASSERT_FALSE(settings.save(dir.path()));
    EXPECT_EQ(sync::SyncSettings::load(dir.path()), settings);

    // Broken JSON, an id that does not parse, and a relative folder. The last has a valid id, so
    // the path alone must cause the refusal.
    for (const std::string& bad :
         {std::string("{"), std::string(R"({"computerId":"x"})"),
          R"({"computerId":")" + Uuid::random().toString() + R"(","folder":"relative/path"})"}) {
        SCOPED_TRACE(bad);
        writeFile(dir / "sync.json", bad);
        EXPECT_FALSE(sync::SyncSettings::load(dir.path()));
    }
    // Saving refuses a relative folder just as loading does.
    settings.folder = "relative";
    EXPECT_TRUE(settings.save(dir.path()));
}

} // namespace
