#include "ui/tray/tray_availability.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

using namespace std::chrono_literals;

// Runs on a private session bus (dbus-run-session), so no real desktop takes part.
class TrayWaitTest : public QObject {
    Q_OBJECT

private slots:
    void withoutAHostItGivesUpAfterItsPatience() {
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!tallyloom::waitForStatusNotifierHost(400ms));
        QVERIFY(clock.elapsed() >= 400);
    }

    void aHostThatComesLateIsWaitedFor() {
        QProcess watcher;
        watcher.start(QStringLiteral(TALLYLOOM_FAKE_WATCHER), {QStringLiteral("800")});
        QVERIFY(watcher.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(tallyloom::waitForStatusNotifierHost(10s));
        QVERIFY(clock.elapsed() < 10000);
        watcher.kill();
        watcher.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TrayWaitTest)
#include "tray_wait_test.moc"
