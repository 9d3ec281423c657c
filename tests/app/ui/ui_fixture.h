#pragma once

#include "database/local_database_store.h"
#include "fake_platform.h"
#include "records/time_entry.h"
#include "state/tallyloom_app_state.h"
#include "ui/desktop/qt_platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tallyloom::testing {

// A QtPlatform whose every answer comes from the scripted FakePlatform, so the state and the
// views share one settable clock, one hand-fired ticker and scripted file panels.
class FakeQtPlatform : public QtPlatform {
public:
    FakePlatform fake;

    Instant now() override { return fake.now(); }
    std::unique_ptr<Cancellable> everySecond(std::function<void(Instant)> tick) override {
        return fake.everySecond(std::move(tick));
    }
    std::optional<std::filesystem::path> chooseFileToOpen(const FilePanelRequest& request) override {
        return fake.chooseFileToOpen(request);
    }
    std::optional<std::filesystem::path> chooseFileToSave(const FilePanelRequest& request) override {
        return fake.chooseFileToSave(request);
    }
    TextFileRead readTextFile(const std::filesystem::path& path) override { return fake.readTextFile(path); }
    std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                                   std::string_view bytes) override {
        return fake.writeFileAtomically(path, bytes);
    }
    void openWithDefaultApplication(const std::filesystem::path& path) override {
        fake.openWithDefaultApplication(path);
    }
    void revealInFileManager(const std::filesystem::path& path) override { fake.revealInFileManager(path); }
};

// A state over a store in its own temporary folder, driven by a FakeQtPlatform.
struct UiFixture {
    QTemporaryDir dir;
    FakeQtPlatform platform;
    std::unique_ptr<TallyloomAppState> state;

    UiFixture() { state = std::make_unique<TallyloomAppState>(LocalDatabaseStore(databasePath()), platform); }

    std::filesystem::path databasePath() const {
        return std::filesystem::path(dir.path().toStdString()) / "Tallyloom" / "database.json";
    }
    std::string today() const { return "2025-03-14"; } // the fake clock's start day (TZ=UTC)

    // Adds an entry at the front of the log, as a save would.
    TimeEntry add(std::string date, std::string client, std::string project, double hours, double rate = 100,
                  std::string notes = {}, std::string task = {}, bool billable = true,
                  std::string currency = "USD") {
        platform.fake.advance(std::chrono::seconds(1)); // distinct creation instants, newest last
        TimeEntry entry(Uuid::random(), std::move(date), std::move(client), std::move(project), "",
                        std::move(task), std::move(notes), static_cast<std::int64_t>(hours * 3600), rate,
                        std::move(currency), billable, false, std::nullopt, "manual", platform.fake.now());
        state->changeDatabase([&](AppDatabase& db) { db.entries.insert(db.entries.begin(), entry); });
        return entry;
    }

    // Delivers the queued redraws that follow the state's announcements.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

// Saves a picture of the widget under the build tree for people to look at.
inline void saveScreenshot(QWidget& widget, const QString& name) {
    QDir().mkpath(QStringLiteral(TALLYLOOM_SCREENSHOT_DIR));
    widget.grab().save(QStringLiteral(TALLYLOOM_SCREENSHOT_DIR "/%1.png").arg(name));
}

} // namespace tallyloom::testing
