// A save killed at any moment leaves database.json and database.json.bak each a complete
// document that was written, and the next save cleans up whatever the killed one left.
#include "database/local_database_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace tallyloom;
namespace fs = std::filesystem;
namespace support = tallyloom::testing;

namespace {

// Document k holds k entries whose texts grow with k, so saves take longer as the run goes on
// and kills land in every phase of a save. Its entry count names it.
AppDatabase documentNumber(int k) {
    AppDatabase db = AppDatabase::fresh();
    db.profile.businessName = "Studio " + std::to_string(k);
    const auto base = std::chrono::sys_days{std::chrono::year{2024} / 1 / 1};
    for (int i = 0; i < k; ++i) {
        char id[37];
        std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", i);
        db.entries.emplace_back(*Uuid::parse(id), "2024-01-01", "Client " + std::to_string(i % 7), "Project",
                                "", "Task", std::string(static_cast<std::size_t>(40 + k % 200), 'n'),
                                3600 + i, 95.5, "USD", true, false, std::nullopt, "manual",
                                base + std::chrono::seconds(i));
    }
    db.rememberedRates["client||project"] = k;
    return db;
}

// The document a file holds, read through a store that has no backup to fall back on.
std::optional<AppDatabase> documentIn(const fs::path& file) {
    support::TempDir alone;
    fs::copy_file(file, alone / "database.json");
    AppDatabase db = LocalDatabaseStore(alone / "database.json").load();
    if (db.entries.empty()) {
        return std::nullopt; // the fresh document: the file did not decode
    }
    return db;
}

[[noreturn]] void saveForever(const fs::path& file, int first) {
    LocalDatabaseStore store(file);
    for (int k = first;; k = k % 400 + 1) {
        if (!store.save(documentNumber(k))) {
            _exit(3);
        }
    }
}

} // namespace

TEST(CrashSafety, SavesKilledAtRandomMomentsLeaveWrittenDocuments) {
    constexpr int kKills = 160;
    support::TempDir dir;
    const fs::path file = dir / "database.json";
    ASSERT_TRUE(LocalDatabaseStore(file).save(documentNumber(1)));

    std::mt19937 random(20240101);
    std::uniform_int_distribution<int> delayMicros(0, 12000);
    int next = 2;
    for (int round = 0; round < kKills; ++round) {
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            saveForever(file, next);
        }
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;

        for (const fs::path& kept : {file, dir / "database.json.bak"}) {
            if (kept != file && !fs::exists(kept)) {
                continue; // no second save completed yet
            }
            auto db = documentIn(kept);
            ASSERT_TRUE(db.has_value()) << kept << " does not load after kill " << round;
            ASSERT_EQ(*db, documentNumber(static_cast<int>(db->entries.size())))
                << kept << " is not a document that was written, kill " << round;
            next = static_cast<int>(db->entries.size()) % 400 + 1;
        }

        ASSERT_TRUE(LocalDatabaseStore(file).save(documentNumber(next)));
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(dir.path())) {
            if (item.path().filename() != "backups") {
                names.push_back(item.path().filename().string());
            }
        }
        // A snapshot killed while written is a temp file until the next one prunes it; the
        // named snapshots are documents that were written.
        if (fs::is_directory(dir / "backups")) {
            for (const auto& item : fs::directory_iterator(dir / "backups")) {
                if (item.path().filename().string().starts_with(LocalDatabaseStore::kTempPrefix)) {
                    continue;
                }
                auto db = documentIn(item.path());
                ASSERT_TRUE(db.has_value()) << item.path() << " does not load after kill " << round;
                ASSERT_EQ(*db, documentNumber(static_cast<int>(db->entries.size())));
            }
        }
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names, (std::vector<std::string>{"database.json", "database.json.bak"}))
            << "after the save that followed kill " << round;
        next = next % 400 + 1;
    }
}
