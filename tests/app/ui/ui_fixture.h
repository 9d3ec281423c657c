#pragma once

#include "app/state/fake_platform.h"
#include "app/state/state_fixture.h"
#include "support/test_support.h"

#include "database/app_database.h"
#include "database/local_database_store.h"
#include "records/time_entry.h"
#include "state/tallyloom_app_state.h"
#include "ui/desktop/qt_platform.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextEdit>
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
            if (w == first) {
                break;
            }
            if (!first) {
                first = w;
            }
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
        if (!onward) {
            return chain[i - 1]->objectName() + QStringLiteral(" -> ") + chain[i]->objectName();
        }
    }
    return {};
}

// The focusable widgets in `root` that a screen reader would announce without a name.
inline QStringList unnamedControls(QWidget& root) {
    QStringList unnamed;
    for (QWidget* w : tabChain(root)) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty()) {
            unnamed << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                  : w->objectName());
        }
    }
    return unnamed;
}

// A dark system palette as desktops hand it to Qt apps.
inline QPalette darkPalette() {
    QPalette p;
    const QColor window(36, 36, 38), base(28, 28, 30), text(232, 232, 235), button(50, 50, 53);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, button);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::PlaceholderText, QColor(150, 150, 155));
        p.setColor(group, QPalette::ToolTipBase, button);
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::Light, QColor(70, 70, 74));
        p.setColor(group, QPalette::Midlight, QColor(60, 60, 64));
        p.setColor(group, QPalette::Mid, QColor(44, 44, 47));
        p.setColor(group, QPalette::Dark, QColor(20, 20, 22));
        p.setColor(group, QPalette::Shadow, Qt::black);
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 135));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(130, 130, 135));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 135));
    p.setColor(QPalette::Disabled, QPalette::Window, window);
    p.setColor(QPalette::Disabled, QPalette::Base, base);
    p.setColor(QPalette::Disabled, QPalette::Button, button);
    return p;
}

// Sets the application palette for one scope, as a theme switch does while the app runs.
struct ScopedPalette {
    explicit ScopedPalette(const QPalette& palette)
        : previous(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~ScopedPalette() { QApplication::setPalette(previous); }
    QPalette previous;
};

inline const char* paletteName(bool dark) {
    return dark ? "dark" : "light";
}

// The application palette of the desktop in light or in dark.
inline QPalette lightOrDarkPalette(bool dark) {
    return dark ? darkPalette() : QApplication::style()->standardPalette();
}

// The text fields, pickers and text areas in `root` that show no label of their own: a visible
// QLabel with text whose buddy is the field (which is also what links them for a screen reader).
inline QStringList unlabelledFields(QWidget& root) {
    QStringList missing;
    const QList<QLabel*> labels = root.findChildren<QLabel*>();
    for (QWidget* w : root.findChildren<QWidget*>()) {
        const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
                           qobject_cast<QAbstractSpinBox*>(w);
        // A line edit inside a combo box or a spin box is part of that control.
        QWidget* parent = w->parentWidget();
        const bool part =
            parent && (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent));
        if (!field || part || !w->isVisibleTo(&root)) {
            continue;
        }
        bool labelled = false;
        for (QLabel* label : labels) {
            labelled =
                labelled || (label->buddy() == w && label->isVisibleTo(&root) && !label->text().isEmpty());
        }
        if (!labelled) {
            missing << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                  : w->objectName());
        }
    }
    return missing;
}

// Pairs of visible widgets among `widgets` whose rectangles (in `root`) overlap.
inline QStringList overlaps(QWidget& root, const QList<QWidget*>& widgets) {
    QStringList found;
    const auto rectOf = [&root](QWidget* w) {
        return QRect(w->mapTo(&root, QPoint(0, 0)), w->size());
    };
    for (int i = 0; i < widgets.size(); ++i) {
        for (int j = i + 1; j < widgets.size(); ++j) {
            if (widgets[i]->isVisibleTo(&root) && widgets[j]->isVisibleTo(&root) &&
                rectOf(widgets[i]).intersects(rectOf(widgets[j]))) {
                found << widgets[i]->objectName() + QStringLiteral(" / ") + widgets[j]->objectName();
            }
        }
    }
    return found;
}

// What a look at `root` would catch: visible controls squeezed below their minimum, texts cut
// (a label, button or check box narrower than its text) and controls covering each other.
// Controls inside controls (a combo box's field, a line edit's clear button) count as their
// parent; labels that wrap or elide on purpose are judged by their height only.
inline QStringList layoutFaults(QWidget& root) {
    const auto isControl = [](QWidget* w) {
        return qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
               qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
               qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
    };
    const auto nameOf = [](QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    };
    QList<QWidget*> controls;
    for (QWidget* w : root.findChildren<QWidget*>()) {
        if (!isControl(w) || !w->isVisibleTo(&root) || w->visibleRegion().isEmpty() || w->isWindow()) {
            continue;
        }
        bool inner = false;
        for (QWidget* up = w->parentWidget(); up && up != &root; up = up->parentWidget()) {
            inner = inner || isControl(up);
        }
        if (!inner) {
            controls << w;
        }
    }
    QStringList faults;
    QList<QRect> shown;
    for (QWidget* w : controls) {
        const QRect visible = w->visibleRegion().boundingRect().translated(w->mapTo(&root, QPoint(0, 0)));
        shown << visible;
        const QSize minimum = w->minimumSizeHint();
        const auto* label = qobject_cast<QLabel*>(w);
        const bool flows = label && (label->wordWrap() || !label->pixmap().isNull() ||
                                     QString::fromLatin1(w->metaObject()->className()).contains("Elided"));
        // A size the code set on purpose (a dot, a fixed-width field) is the widget's own minimum.
        const bool widthSet = w->minimumWidth() > 0 || w->maximumWidth() < QWIDGETSIZE_MAX;
        const bool heightSet = w->minimumHeight() > 0 || w->maximumHeight() < QWIDGETSIZE_MAX;
        if (minimum.isValid() && !flows && !widthSet && w->width() < minimum.width() - 1) {
            faults << QStringLiteral("%1 is %2 wide, needs %3")
                          .arg(nameOf(w))
                          .arg(w->width())
                          .arg(minimum.width());
        }
        if (minimum.isValid() && !heightSet && w->height() < minimum.height() - 1) {
            faults << QStringLiteral("%1 is %2 tall, needs %3")
                          .arg(nameOf(w))
                          .arg(w->height())
                          .arg(minimum.height());
        }
        const bool cuts = qobject_cast<QAbstractButton*>(w) || (label && !flows && !label->text().isEmpty());
        if (cuts && w->sizeHint().width() > w->width() + 1) {
            faults << QStringLiteral("%1 cuts its text (%2 of %3)")
                          .arg(nameOf(w))
                          .arg(w->width())
                          .arg(w->sizeHint().width());
        }
    }
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            if (shown[i].intersects(shown[j])) {
                faults << nameOf(controls[i]) + QStringLiteral(" overlaps ") + nameOf(controls[j]);
            }
        }
    }
    return faults;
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
