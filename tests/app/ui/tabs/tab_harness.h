#pragma once

#include "app/state/fake_platform.h"
#include "app/state/state_fixture.h"
#include "support/test_support.h"

#include "database/app_database.h"
#include "database/local_database_store.h"
#include "state/tallyloom_app_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallyloom::testing {

// A state over a store in its own temp folder, on the fake platform (clock 2025-03-14 09:00
// UTC, TZ=UTC), seeded with the given document.
class TabHarness {
public:
    explicit TabHarness(const AppDatabase& seed = AppDatabase::fresh()) {
        LocalDatabaseStore(dbPath()).save(seed);
        restart();
    }

    std::filesystem::path dbPath() const { return dir / "data" / "database.json"; }
    std::filesystem::path backupPath() const { return dir / "data" / "database.json.bak"; }
    AppDatabase saved() const { return LocalDatabaseStore(dbPath()).load(); }
    void restart() {
        state.reset();
        state = std::make_unique<TallyloomAppState>(LocalDatabaseStore(dbPath()), platform);
    }

    ScopedTimeZone zone{"UTC"};
    TempDir dir;
    FakePlatform platform;
    std::unique_ptr<TallyloomAppState> state;
};

inline AppDatabase databaseWith(std::vector<TimeEntry> entries) {
    AppDatabase db = AppDatabase::fresh();
    db.entries = std::move(entries);
    return db;
}

// Lets the views run the redraws the state's announcements scheduled.
inline void settle() {
    QCoreApplication::processEvents();
}

// Saves a picture of the widget under the build tree for people to look at.
inline bool saveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = QStringLiteral(TALLYLOOM_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return widget.grab().save(folder + QLatin1Char('/') + name);
}

} // namespace tallyloom::testing
