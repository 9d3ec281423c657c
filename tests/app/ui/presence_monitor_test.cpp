#include "ui/desktop/presence_monitor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QMap>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace tallyloom;

namespace {

const QStringList kIdleNames{QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                             QStringLiteral("org.freedesktop.ScreenSaver")};

// The stand-in idle services in a process of their own, as a desktop would run them.
//
// Qt's connection keeps the owner of each watched name from the bus's NameOwnerChanged signals,
// and drops a signal whose sender is not that owner. The bus answering "not registered" says
// nothing about when Qt reads those signals: a late "the previous stand-in left" read after the
// next case subscribed makes Qt forget the new owner and drop every lock it sends. So each
// change of owner is waited for as Qt's own connection tells it.
class FakeIdleService {
public:
    explicit FakeIdleService(const QStringList& arguments)
        : watcher_(QString(), QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForOwnerChange) {
        for (const QString& name : kIdleNames) {
            watcher_.addWatchedService(name);
        }
        QObject::connect(
            &watcher_, &QDBusServiceWatcher::serviceOwnerChanged,
            [this](const QString& name, const QString&, const QString& owner) { owners_[name] = owner; });
        for (const QString& argument : arguments) {
            expected_.append(argument.startsWith(QLatin1String("mutter=")) ? kIdleNames[0] : kIdleNames[1]);
        }
        process_.start(QStringLiteral(TALLYLOOM_FAKE_IDLE_SERVICE), arguments);
        ready_ = process_.waitForStarted() && process_.waitForReadyRead(10000) &&
                 process_.readLine().trimmed() == "ready" && ownersKnown(true);
    }
    ~FakeIdleService() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(2000)) {
            process_.kill();
            process_.waitForFinished();
        }
        // The next case must find the names free, and Qt must have read that they are.
        ownersKnown(false);
    }
    bool ready() const { return ready_; }
    void send(const char* line) {
        process_.write(line);
        process_.write("\n");
        process_.waitForBytesWritten();
    }

private:
    // Waits until Qt's connection has seen every name this stand-in owns taken (or let go).
    bool ownersKnown(bool taken) {
        QDeadlineTimer deadline(10000);
        auto known = [&] {
            for (const QString& name : expected_) {
                if (owners_.value(name).isEmpty() == taken) {
                    return false;
                }
            }
            return true;
        };
        while (!known() && !deadline.hasExpired()) {
            QTest::qWait(10);
        }
        return known();
    }

    QDBusServiceWatcher watcher_;
    QMap<QString, QString> owners_;
    QStringList expected_;
    QProcess process_;
    bool ready_ = false;
};

} // namespace

// Runs on a private session bus (dbus-run-session) and the offscreen platform, so neither a real
// desktop nor an X server answers: only the stand-ins do.
class PresenceMonitorTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstSourceThatAnswersGivesTheIdleTime_data() {
        QTest::addColumn<QStringList>("services");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("source");
        QTest::newRow("GNOME first") << QStringList{"mutter=42500", "screensaver=7000"} << qint64(42)
                                     << QStringLiteral("org.gnome.Mutter.IdleMonitor.GetIdletime");
        QTest::newRow("screensaver alone")
            << QStringList{"screensaver=7000"} << qint64(7)
            << QStringLiteral("org.freedesktop.ScreenSaver.GetSessionIdleTime");
        QTest::newRow("nothing answers") << QStringList{} << qint64(-1) << QString();
    }
    void theFirstSourceThatAnswersGivesTheIdleTime() {
        QFETCH(QStringList, services);
        QFETCH(qint64, seconds);
        QFETCH(QString, source);
        FakeIdleService fake(services);
        QVERIFY(fake.ready());
        PresenceMonitor monitor;
        std::optional<std::int64_t> idle = monitor.idleSeconds();
        QCOMPARE(idle.value_or(-1), seconds);
        QCOMPARE(monitor.idleSourceName(), source);
    }

    void screenLocksFromTheScreensaverAreReportedOnce() {
        FakeIdleService fake({QStringLiteral("screensaver=0")});
        QVERIFY(fake.ready());
        PresenceMonitor monitor;
        std::vector<PresenceChange> changes;
        std::unique_ptr<Cancellable> watch =
            monitor.watch([&](PresenceChange c, Instant) { changes.push_back(c); });

        // The owner is known (FakeIdleService waits for it), but the subscription itself reaches
        // the bus a moment later: lock again until one gets through.
        for (int tries = 0; changes.empty() && tries < 100; ++tries) {
            fake.send("lock");
            QTest::qWait(100);
        }
        QCOMPARE(changes.size(), std::size_t(1));
        fake.send("lock");
        fake.send("unlock");
        QTRY_COMPARE(changes.size(), std::size_t(2));
        QCOMPARE(changes[0], PresenceChange::screenLocked);
        QCOMPARE(changes[1], PresenceChange::screenUnlocked);

        watch.reset();
        fake.send("lock");
        QTest::qWait(200);
        QCOMPARE(changes.size(), std::size_t(2));
    }

    void aSignalFromAnotherProgramIsNotALock() {
        FakeIdleService fake({QStringLiteral("screensaver=0")});
        QVERIFY(fake.ready());
        PresenceMonitor monitor;
        int changes = 0;
        std::unique_ptr<Cancellable> watch = monitor.watch([&](PresenceChange, Instant) { ++changes; });
        // Same path, interface and name, but sent by a program that does not own the service.
        QDBusMessage forged = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                         QStringLiteral("org.freedesktop.ScreenSaver"),
                                                         QStringLiteral("ActiveChanged"));
        forged << true;
        QDBusConnection other =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other"));
        QVERIFY(other.send(forged));
        QTest::qWait(300);
        QCOMPARE(changes, 0);
        QDBusConnection::disconnectFromBus(QStringLiteral("other"));
    }
};

QTEST_GUILESS_MAIN(PresenceMonitorTest)
#include "presence_monitor_test.moc"
