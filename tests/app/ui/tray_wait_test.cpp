/*
 * Checks how the app finds a tray that turns up after start-up, with a helper process in the part
 * of the desktop panel. TrayHostWatch gives the present answer through hostRegistered and
 * announces a later one through hostAppeared, which the last test connects to
 * TallyloomApp::addTray. Where a panel is started, the watch and its connections are made first,
 * so that the signal cannot be missed.
 */
#include "ui/tallyloom_app.h"
#include "ui/tray/tray_availability.h"
#include "ui/tray/tray_item.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// Ties the helper process to a scope. The constructor waits for the process to start, and the
// destructor kills it and waits for its end, so the next row begins without a leftover panel.
struct FakePanel {
    QProcess process;
    explicit FakePanel(QStringList arguments) {
        process.start(QStringLiteral(TALLYLOOM_FAKE_WATCHER), arguments);
        process.waitForStarted();
    }
    ~FakePanel() {
        process.kill();
        process.waitForFinished();
    }
};

} // namespace

// Runs on a private session bus (dbus-run-session), so no real desktop takes part.
class TrayWaitTest : public QObject {
    Q_OBJECT

private slots:
    void withoutAHostStartUpDoesNotWait() {
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!TrayHostWatch::hostRegistered());
        // The bound catches a query that blocks until some timeout when nobody answers on the bus.
        QVERIFY(clock.elapsed() < 1000);
    }

    void aPanelThatStartsLaterIsSeen_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("watcher with its host comes late") << QStringList{"300"};
        QTest::newRow("host registers after the watcher") << QStringList{"0", "--host-later", "300"};
    }
    void aPanelThatStartsLaterIsSeen() {
        QFETCH(QStringList, arguments);
        TrayHostWatch watch;
        QSignalSpy appeared(&watch, &TrayHostWatch::hostAppeared);
        FakePanel panel(arguments);
        // Only a lower bound, so a repeated announcement does not fail the row.
        QTRY_VERIFY_WITH_TIMEOUT(appeared.count() >= 1, 5000);
        QVERIFY(TrayHostWatch::hostRegistered());
    }

    // The app starts in its window at once; when the panel comes, the tray item joins it and
    // closing the window stops quitting.
    void theAppTakesATrayThatAppearsAfterStart() {
        UiFixture f;
        TallyloomApp app(LocalDatabaseStore(f.databasePath()), f.platform,
                         TallyloomApp::Presence::windowOnly);
        TrayHostWatch watch;
        connect(&watch, &TrayHostWatch::hostAppeared, &app, &TallyloomApp::addTray);
        QSignalSpy quit(&app, &TallyloomApp::quitRequested);
        app.start();
        QVERIFY(app.workspace().isVisible());
        QVERIFY(!app.tray());
        QVERIFY(app.whereaboutsLine().contains("no tray found"));

        FakePanel panel({"200"});
        QTRY_VERIFY_WITH_TIMEOUT(app.tray() != nullptr, 5000);
        QCOMPARE(app.tray()->kind(), TrayItem::Kind::statusNotifier);
        QVERIFY(app.whereaboutsLine().contains("in the tray"));
        app.workspace().close();
        QVERIFY(!app.workspace().isVisible());
        QCOMPARE(quit.count(), 0);
    }
};

QTEST_MAIN(TrayWaitTest)
#include "tray_wait_test.moc"
