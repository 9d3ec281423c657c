// The app shows its window before the document is read: a loading state that offers nothing
// that could change the document, D-Bus calls that wait for the load and then act on the real
// document, and an unreadable database that still ends the start. On a private session bus
// (dbus-run-session), so the control interface can be called from a connection of its own.
#include "ui/desktop/control_service.h"
#include "ui/tallyloom_app.h"
#include "ui/tray/menu_bar_popover_view.h"
#include "ui/workspace/workspace_view.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixture.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

const QString kService = QStringLiteral("org.tallyloom.Tallyloom");
const QString kPath = QStringLiteral("/org/tallyloom/Tallyloom");
const QString kInterface = QStringLiteral("org.tallyloom.Tallyloom1");

// Another program's connection: a real round trip through the bus, as the command line makes.
QDBusConnection caller() {
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("caller"));
}

QDBusPendingCall callStart(const QString& client, const QString& project) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("StartTimer"));
    call << client << project << QString() << QString();
    return caller().asyncCall(call, 20000);
}

} // namespace

class StartupLoadingTest : public QObject {
    Q_OBJECT

private slots:
    // Until the load finishes the window says so, the commands that change the document are
    // off, and a D-Bus call waits; then it runs over the document from the disk.
    void aCallDuringTheLoadWaitsAndActsOnTheLoadedDocument() {
        UiFixture f;
        f.add("2025-03-13", "Acme Corp", "Website", 2, 150);
        f.state->changeDatabase(
            [](AppDatabase& db) { db.rememberedRates[AppDatabase::rateKey("Acme Corp", "Website")] = 175; });
        f.state.reset();

        TallyloomApp app(LocalDatabaseStore(f.databasePath()), f.platform, TallyloomApp::Presence::windowOnly,
                         nullptr, TallyloomApp::Load::inBackground);
        QString busProblem;
        QVERIFY2(app.publishControlInterface(&busProblem), qPrintable(busProblem));
        app.start();
        QSignalSpy loaded(&app, &TallyloomApp::documentLoaded);

        QVERIFY(app.state().isLoading());
        auto* pages = qobject_cast<QStackedWidget*>(app.workspace().centralWidget());
        QVERIFY(pages);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("loadingPage"));
        QVERIFY(pages->currentWidget()->findChild<QLabel*>(QStringLiteral("loadingNotice"))->isVisible());
        QVERIFY(!app.workspace().importAction()->isEnabled());
        QVERIFY(!app.workspace().addEntryAction()->isEnabled());
        app.popover().show();
        QVERIFY(app.popover().findChild<QLabel*>(QStringLiteral("loadingNotice"))->isVisible());
        QVERIFY(!app.popover().findChild<QWidget*>(QStringLiteral("clock"))->isEnabled());
        app.popover().hide();

        QDBusPendingCallWatcher started(callStart("Acme Corp", "Website"));
        // Long enough for the call to arrive and be answered, were it answered at once.
        QTest::qWait(300);
        QVERIFY(!started.isFinished());
        QVERIFY(!app.state().isTimerRunning());
        const std::string before = readFile(f.databasePath());

        app.loadInBackground();
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), 10000);
        QVERIFY2(!started.isError(), qPrintable(started.error().message()));
        QVERIFY(!app.state().isLoading());
        QVERIFY(app.state().isTimerRunning());
        // The loaded document's remembered rate, not the stand-in's default.
        QCOMPARE(app.state().db().activeTimer->hourlyRate, 175.0);
        QCOMPARE(app.state().db().entries.size(), std::size_t{1});
        settle();
        QVERIFY(pages->currentWidget() == app.workspace().view());
        QVERIFY(app.workspace().importAction()->isEnabled());
        QVERIFY(app.workspace().addEntryAction()->isEnabled());

        app.state().finishSaving();
        QVERIFY(readFile(f.databasePath()) != before);
        const AppDatabase onDisk = f.saved();
        QCOMPARE(onDisk.entries.size(), std::size_t{1});
        QCOMPARE(onDisk.entries.front().client, std::string("Acme Corp"));
        QVERIFY(onDisk.activeTimer.has_value());
    }

    // A database that is there but cannot be read (here a link, which a save would replace): the
    // start fails as before, the window goes, the waiting call hears why, and nothing is written.
    void anUnreadableDatabaseEndsTheStartAndAnswersTheWaitingCall() {
        UiFixture f;
        f.state.reset();
        const std::filesystem::path real = f.dir / "real.json";
        writeFile(real, "{}");
        std::filesystem::remove(f.databasePath());
        std::filesystem::create_symlink(real, f.databasePath());

        TallyloomApp app(LocalDatabaseStore(f.databasePath()), f.platform, TallyloomApp::Presence::windowOnly,
                         nullptr, TallyloomApp::Load::inBackground);
        QVERIFY(app.publishControlInterface());
        app.start();
        QSignalSpy failed(&app, &TallyloomApp::loadFailed);
        QSignalSpy loaded(&app, &TallyloomApp::documentLoaded);
        QDBusPendingCallWatcher started(callStart("Acme Corp", "Website"));
        QTest::qWait(200);
        QVERIFY(!started.isFinished());

        app.loadInBackground();
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
        const QString message = failed.front().front().toString();
        QVERIFY2(message.contains("is a symbolic link"), qPrintable(message));
        QCOMPARE(loaded.count(), 0);
        QVERIFY(!app.workspace().isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), 10000);
        QVERIFY(started.isError());
        QCOMPARE(started.error().message(), message);
        QVERIFY(app.state().isLoading());
        app.state().finishSaving();
        QCOMPARE(readFile(real), std::string("{}"));
        QVERIFY(std::filesystem::is_symlink(f.databasePath()));
    }
};

QTEST_MAIN(StartupLoadingTest)
#include "startup_loading_test.moc"
