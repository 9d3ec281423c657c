#pragma once

#include "app/state/fake_platform.h"
#include "support/test_support.h"

#include "database/app_database.h"
#include "database/local_database_store.h"
#include "state/tallyloom_app_state.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tallyloom::testing {

inline Instant utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0) {
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute} + seconds{second};
}

struct EntryFields {
    std::string date = "2025-03-14";
    std::string client = "Acme";
    std::string project = "Website";
    std::string projectCode{};
    std::string task{};
    std::string notes{};
    std::int64_t seconds = 3600;
    double rate = 100;
    std::string currency = "USD";
    bool invoiced = false;
    std::optional<std::string> invoiceNumber{};
    Instant createdAt = utc(2025, 3, 14, 8);
};

inline TimeEntry makeEntry(const EntryFields& fields) {
    return TimeEntry(Uuid::random(), fields.date, fields.client, fields.project, fields.projectCode,
                     fields.task, fields.notes, fields.seconds, fields.rate, fields.currency, true,
                     fields.invoiced, fields.invoiceNumber, "manual", fields.createdAt);
}

// A state over a store in its own temp folder, on a fake platform whose clock reads
// 2025-03-14 09:00 UTC, with TZ=UTC so calendar days are predictable.
class StateTest : public ::testing::Test {
protected:
    ScopedTimeZone zone{"UTC"};
    TempDir dir;
    FakePlatform platform;
    std::unique_ptr<TallyloomAppState> state;

    std::filesystem::path dbPath() const { return dir / "data" / "database.json"; }
    std::filesystem::path backupPath() const { return dir / "data" / "database.json.bak"; }
    LocalDatabaseStore store() const { return LocalDatabaseStore(dbPath()); }

    // Stores the document that the next start finds.
    void seed(const AppDatabase& db) { ASSERT_TRUE(store().save(db)); }
    void seedEntries(std::vector<TimeEntry> entries) {
        AppDatabase db = AppDatabase::fresh();
        db.entries = std::move(entries);
        seed(db);
    }
    TallyloomAppState& start() {
        state = std::make_unique<TallyloomAppState>(store(), platform);
        return *state;
    }
    AppDatabase saved() const { return store().load(); }

    // How many saves the action made: 0, 1, or 2 for two or more. Each save writes
    // database.json and a second one also rotates the first into the backup.
    int savesDuring(const std::function<void()>& action) {
        std::filesystem::remove(dbPath());
        std::filesystem::remove(backupPath());
        action();
        if (!std::filesystem::exists(dbPath())) {
            return 0;
        }
        return std::filesystem::exists(backupPath()) ? 2 : 1;
    }

    // Counts the announcements made during the action.
    int announcementsDuring(const std::function<void()>& action) {
        int count = 0;
        ObserverToken token = state->subscribe([&] { ++count; });
        action();
        state->unsubscribe(token);
        return count;
    }
};

} // namespace tallyloom::testing
