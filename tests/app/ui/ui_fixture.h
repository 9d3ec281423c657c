#pragma once

#include "app/state/fake_platform.h"
#include "app/state/state_fixture.h"
#include "support/test_support.h"

#include "database/app_database.h"
#include "database/local_database_store.h"
#include "records/time_entry.h"
#include "state/tallyloom_app_state.h"
#include "ui/desktop/qt_platform.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallyloom::testing {

// A QtPlatform whose every answer comes from the scripted FakePlatform, so the state and the
// views share one settable clock, one hand-fired ticker and scripted file panels.
class FakeQtPlatform : public QtPlatform {
public:
    // The tests read the file right after each change; saving on the worker has tests of its own.
    FakeQtPlatform() { setSavesInBackground(false); }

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
    std::optional<std::int64_t> idleSeconds() override { return fake.idleSeconds(); }
    std::unique_ptr<Cancellable>
    watchPresence(std::function<void(PresenceChange, Instant)> changed) override {
        return fake.watchPresence(std::move(changed));
    }
};

// Lets the views run the redraws that follow the state's announcements (a redraw may queue one
// more, hence two rounds).
inline void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A state over a store in its own temporary folder, driven by a FakeQtPlatform whose clock
// starts at 2025-03-14 09:00 UTC, with TZ=UTC so calendar days are predictable. Without a seed
// the state starts as on first launch (no file yet); with one it opens the stored document.
struct UiFixture {
    UiFixture() { restart(); }
    explicit UiFixture(const AppDatabase& seed) {
        LocalDatabaseStore(databasePath()).save(seed);
        restart();
    }

    ScopedTimeZone zone{"UTC"};
    TempDir dir;
    FakeQtPlatform platform;
    std::unique_ptr<TallyloomAppState> state;

    std::filesystem::path databasePath() const { return dir / "Tallyloom" / "database.json"; }
    std::filesystem::path backupPath() const { return dir / "Tallyloom" / "database.json.bak"; }
    AppDatabase saved() const { return LocalDatabaseStore(databasePath()).load(); }
    // Starts the state again from what is on disk, as a relaunch would.
    void restart() {
        state.reset();
        state = std::make_unique<TallyloomAppState>(LocalDatabaseStore(databasePath()), platform);
    }

    std::string today() const { return "2025-03-14"; } // the fake clock's start day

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

    static void settle() { testing::settle(); }
};

// The widgets Tab visits inside `root`, in order, starting from its first focusable one.
inline std::vector<QWidget*> tabChain(QWidget& root) {
    std::vector<QWidget*> chain;
    QWidget* first = nullptr;
    for (QWidget* w = root.nextInFocusChain(); w && w != &root; w = w->nextInFocusChain()) {
        // A compound control (a spin box and its line edit) is one stop: the part its parent
        // hands the focus to is skipped.
        QWidget* parent = w->parentWidget();
        const bool partOfParent = parent && (parent->focusProxy() == w || w->focusProxy() == parent);
        if (root.isAncestorOf(w) && w->isVisibleTo(&root) && w->isEnabled() && !partOfParent &&
            (w->focusPolicy() & Qt::TabFocus)) {
            if (w == first)
                break;
            if (!first)
                first = w;
            chain.push_back(w);
        }
    }
    return chain;
}

// Tab order reads as the eye does: each next stop is further right on the same row, or on a
// lower row. Returns the first stop that breaks it, or an empty text.
inline QString tabOrderFault(QWidget& root) {
    const std::vector<QWidget*> chain = tabChain(root);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const QRect a(chain[i - 1]->mapTo(&root, QPoint(0, 0)), chain[i - 1]->size());
        const QRect b(chain[i]->mapTo(&root, QPoint(0, 0)), chain[i]->size());
        const bool sameRow = b.top() < a.bottom() && a.top() < b.bottom();
        const bool onward = sameRow ? b.left() >= a.right() - 1 : b.top() >= a.top();
        if (!onward)
            return chain[i - 1]->objectName() + QStringLiteral(" -> ") + chain[i]->objectName();
    }
    return {};
}

// The focusable widgets in `root` that a screen reader would announce without a name.
inline QStringList unnamedControls(QWidget& root) {
    QStringList unnamed;
    for (QWidget* w : tabChain(root)) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                  : w->objectName());
    }
    return unnamed;
}

inline AppDatabase databaseWith(std::vector<TimeEntry> entries) {
    AppDatabase db = AppDatabase::fresh();
    db.entries = std::move(entries);
    return db;
}

// Saves a picture of the widget under the build tree for people to look at; `name` without
// its ".png".
inline bool saveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = QStringLiteral(TALLYLOOM_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace tallyloom::testing
