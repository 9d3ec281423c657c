/*
 * Drives the sync section of the business tab through real mouse and key events, then checks both
 * the labels on screen and the sync state behind them. Each test builds a UiFixture and wraps its
 * app state in a ShownSection, which replaces the folder dialog with a prepared answer. Clicks and
 * scans change the shared state, and settle() must run before the widgets are read, because
 * redraws are delivered through the event loop.
 */
#include "ui_fixture.h"

#include "sync/sync_settings.h"
#include "ui/business/sync_section.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// Searches all descendants by object name and type. A miss ends the whole test run through qFatal,
// so callers can use the result without a null check.
template <typename T> T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("no child %s", name);
    }
    return found;
}

QString qs(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The chooser captures this and reads answer at each click, so a test can change the reply between
// clicks, but the object must stay at its address. An empty answer plays the part of a cancelled
// dialog.
struct ShownSection {
    explicit ShownSection(TallyloomAppState& state, QString folder = {})
        : answer(std::move(folder))
        , section(state) {
        section.setFolderChooser([this] { return answer; });
        section.resize(640, section.sizeHint().height());
        // isVisible() is true only when the ancestors are shown too, so without this the
        // visibility checks would fail even for buttons that are meant to appear.
        section.show();
        settle();
    }
    QString answer;
    SyncSection section;
};

} // namespace

class SyncSectionTest : public QObject {
    Q_OBJECT
private slots:
    void choosingAFolderSyncsAndShowsTheOtherComputers();
    void aFolderThatCannotBeUsedIsToldAndSyncingStaysOff();
    void screenshot();
};

void SyncSectionTest::choosingAFolderSyncsAndShowsTheOtherComputers() {
    UiFixture h;
    const std::filesystem::path shared = h.dir / "shared";
    std::filesystem::create_directories(shared);
    ShownSection shown(*h.state, qs(shared));
    QWidget& s = shown.section;
    auto* choose = child<QPushButton>(s, "syncChooseFolder");
    QCOMPARE(choose->text(), QStringLiteral("Sync this time log through a folder…"));
    QVERIFY(!child<QPushButton>(s, "syncStop")->isVisible());
    QVERIFY(child<QLabel>(s, "syncNote")
                ->text()
                .contains("Syncing the data folder itself is not the supported way"));
    QVERIFY2(unnamedControls(s).isEmpty(), qPrintable(unnamedControls(s).join(", ")));

    QTest::mouseClick(choose, Qt::LeftButton);
    settle();
    QVERIFY(h.state->sync().enabled());
    QCOMPARE(child<QLabel>(s, "syncFolder")->text(), QStringLiteral("Syncing through ") + qs(shared));
    QVERIFY(child<QPushButton>(s, "syncStop")->isVisible());
    QCOMPARE(child<QLabel>(s, "syncOtherComputers")->text(),
             QStringLiteral("No other computer has written to the folder yet."));

    // Another computer joins and changes something: it is listed with its last change.
    FakePlatform desktopPlatform;
    // A second state with its own database and platform, joined to the first only through the
    // shared folder. What it writes is looked for after an explicit scan() on the first state.
    TallyloomAppState desktop(LocalDatabaseStore(h.dir / "desktop" / "database.json"), desktopPlatform);
    QCOMPARE(desktop.sync().enable(shared, "Desktop"), std::nullopt);
    h.state->sync().scan();
    settle();
    QVERIFY(child<QLabel>(s, "syncOtherComputers")->text().startsWith("Desktop: no changes yet"));
    desktop.changeDatabase([](AppDatabase& db) { db.profile.businessName = "Studio"; });
    h.state->sync().scan();
    settle();
    QVERIFY2(child<QLabel>(s, "syncOtherComputers")->text().startsWith("Desktop: last change"),
             qPrintable(child<QLabel>(s, "syncOtherComputers")->text()));

    // The name is this computer's own setting, kept in the data folder.
    auto* name = child<QLineEdit>(s, "syncComputerName");
    name->setFocus();
    // With the old name selected, the typed text replaces it; otherwise "Laptop" would be inserted
    // into whatever was there.
    name->selectAll();
    QTest::keyClicks(name, "Laptop");
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    QCOMPARE(h.state->sync().status().self.name, std::string("Laptop"));
    // Reads the settings back from disk, since the check above proves only the value in memory.
    QCOMPARE(sync::SyncSettings::load(h.dir / "Tallyloom")->computer.name, std::string("Laptop"));

    QTest::mouseClick(child<QPushButton>(s, "syncStop"), Qt::LeftButton);
    settle();
    QVERIFY(!h.state->sync().enabled());
    QCOMPARE(choose->text(), QStringLiteral("Sync this time log through a folder…"));
    QVERIFY(!child<QLabel>(s, "syncOtherComputers")->isVisible());
}

void SyncSectionTest::aFolderThatCannotBeUsedIsToldAndSyncingStaysOff() {
    UiFixture h;
    // The data folder itself: the way that loses edits, refused.
    ShownSection shown(*h.state, qs(h.dir / "Tallyloom"));
    QTest::mouseClick(child<QPushButton>(shown.section, "syncChooseFolder"), Qt::LeftButton);
    settle();
    QVERIFY(!h.state->sync().enabled());
    // This pointer is used again after the second click, so the section has to keep the same label
    // and update it in place.
    auto* problem = child<QLabel>(shown.section, "syncProblem");
    QVERIFY(problem->isVisible());
    QVERIFY2(problem->text().contains("the data folder"), qPrintable(problem->text()));

    // A cancelled dialog changes nothing and leaves the message as it was.
    shown.answer.clear();
    QTest::mouseClick(child<QPushButton>(shown.section, "syncChooseFolder"), Qt::LeftButton);
    settle();
    QVERIFY(!h.state->sync().enabled());
    QVERIFY(problem->isVisible());
}

void SyncSectionTest::screenshot() {
    UiFixture h;
    const std::filesystem::path shared = h.dir / "shared";
    std::filesystem::create_directories(shared);
    // Enabled before the section is built, so the picture shows the syncing layout without a
    // click; nullopt means enable() reported no problem.
    QCOMPARE(h.state->sync().enable(shared, "Laptop"), std::nullopt);
    ShownSection shown(*h.state);
    QVERIFY(saveScreenshot(shown.section, QStringLiteral("business-sync")));
}

QTEST_MAIN(SyncSectionTest)
#include "sync_section_test.moc"
