// The real program on a private session bus (dbus-run-session) and the offscreen platform: the
// command line, the status command and the D-Bus control interface, end to end.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <QScopeGuard>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

namespace {

struct Result {
    int code = -1;
    QString out;
    QString err;
};

const QString kService = QStringLiteral("org.tallyloom.Tallyloom");
const QString kPath = QStringLiteral("/org/tallyloom/Tallyloom");
const QString kInterface = QStringLiteral("org.tallyloom.Tallyloom1");

} // namespace

class ControlEndToEndTest : public QObject {
    Q_OBJECT

public slots:
    void timerStopped(const QString& entryId) { stoppedIds_ << entryId; }
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&) {
        if (interface == kInterface && changed.contains("Running")) {
            running_ << changed.value("Running").toBool();
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        QVERIFY(QDir().mkpath(home_.filePath("run")));
        QFile::setPermissions(home_.filePath("run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.isConnected());
        QVERIFY(bus.connect(QString(), kPath, kInterface, "TimerStopped", this, SLOT(timerStopped(QString))));
        QVERIFY(bus.connect(QString(), kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged", this,
                            SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
    }

    void theCommandLineWorksWithoutTheApp() {
        const Result help = run({"--help"});
        QCOMPARE(help.code, 0);
        QVERIFY(help.out.contains("SYNOPSIS") && help.out.contains("tallyloom status [--json | --waybar]"));

        // No display at all: the status command never makes a QApplication.
        QProcessEnvironment noDisplay = environment();
        noDisplay.insert("QT_QPA_PLATFORM", "xcb");
        noDisplay.remove("DISPLAY");
        noDisplay.remove("WAYLAND_DISPLAY");
        const Result idle = run({"status"}, noDisplay);
        QCOMPARE(idle.code, 0);
        QCOMPARE(idle.out, QString("Idle · today 0.00 hrs\n"));
        QVERIFY(!QFileInfo::exists(dataFolder())); // read-only: not even the folder

        const Result toggle = run({"toggle"});
        QCOMPARE(toggle.code, 1);
        QVERIFY2(toggle.err.contains("not running"), qPrintable(toggle.err));
        QCOMPARE(run({"start", "Acme"}).code, 2); // a project is needed

        // An unknown word is a mistyped command, told before Qt looks for a display.
        const Result bogus = run({"bogus"}, noDisplay);
        QCOMPARE(bogus.code, 2);
        QVERIFY2(bogus.err.startsWith("tallyloom: unknown command 'bogus'\nSYNOPSIS\n"),
                 qPrintable(bogus.err));
        QVERIFY(bogus.out.isEmpty());
    }

    void theRunningAppIsControlledOverDBus() {
        QProcess app;
        app.setProcessEnvironment(environment());
        app.start(QStringLiteral(TALLYLOOM_APP), {});
        QVERIFY(app.waitForStarted());
        // Its one line: where it is and where its data lives.
        QTRY_VERIFY_WITH_TIMEOUT(app.canReadLine(), 10000);
        const QString whereabouts = QString::fromUtf8(app.readLine());
        QVERIFY2(whereabouts.contains("in its window") && whereabouts.contains(dataFolder()),
                 qPrintable(whereabouts));

        const Result started = run({"start", "Acme Corp", "Website", "--task", "Design"});
        QCOMPARE(started.code, 0);
        QVERIFY2(started.out.startsWith("Acme Corp / Website — 0:00:0"), qPrintable(started.out));
        QTRY_COMPARE(running_, QList<bool>{true});
        const Result again = run({"start", "Other", "Project"});
        QCOMPARE(again.code, 1);
        QVERIFY2(again.err.contains("already running"), qPrintable(again.err));

        // While the app runs, the status command asks it and reads no file: a database made
        // unreadable behind its back does not change the answer.
        QFile::rename(dataFolder() + "/database.json", dataFolder() + "/database.json.aside");
        QFile::rename(dataFolder() + "/database.json.bak", dataFolder() + "/database.json.bak.aside");
        {
            QFile broken(dataFolder() + "/database.json");
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("{ broken");
        }
        const Result fromApp = run({"status"});
        QFile::remove(dataFolder() + "/database.json");
        QFile::rename(dataFolder() + "/database.json.aside", dataFolder() + "/database.json");
        QFile::rename(dataFolder() + "/database.json.bak.aside", dataFolder() + "/database.json.bak");
        QCOMPARE(fromApp.code, 0);
        QVERIFY2(fromApp.out.startsWith("Acme Corp / Website — 0:00:"), qPrintable(fromApp.out));
        const Result json = run({"status", "--json"});
        QCOMPARE(json.code, 0);
        QVERIFY2(
            json.out.contains(R"("running":true,"client":"Acme Corp","project":"Website","task":"Design")"),
            qPrintable(json.out));
        QVERIFY(run({"status", "--waybar"}).out.contains(R"("class":"running")"));

        const Result stopped = run({"stop"});
        QCOMPARE(stopped.code, 0);
        const QString id = stopped.out.trimmed();
        QVERIFY2(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")
                     .match(id)
                     .hasMatch(),
                 qPrintable(id));
        QTRY_COMPARE(stoppedIds_, QStringList{id});
        QTRY_COMPARE(running_, (QList<bool>{true, false}));
        QCOMPARE(run({"status"}).out, QString("Idle · today 0.02 hrs\n")); // a stop saves at least a minute
        QVERIFY(QFile(dataFolder() + "/database.json").open(QIODevice::ReadOnly));

        const Result none = run({"stop"});
        QCOMPARE(none.code, 1);
        QVERIFY2(none.err.contains("No timer is running."), qPrintable(none.err));

        // Toggle starts with the last entry's client, project and task, then stops.
        const Result toggledOn = run({"toggle"});
        QCOMPARE(toggledOn.code, 0);
        QVERIFY2(toggledOn.out.startsWith("Acme Corp / Website — "), qPrintable(toggledOn.out));
        QDBusMessage status = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(kService, kPath, kInterface, "Status"), QDBus::Block, 5000);
        QCOMPARE(status.type(), QDBusMessage::ReplyMessage);
        const QVariantMap fields = qdbus_cast<QVariantMap>(status.arguments().constFirst());
        QCOMPARE(fields.value("running").toBool(), true);
        QCOMPARE(fields.value("task").toString(), QString("Design"));
        QVERIFY(fields.contains("startedAt") && fields.contains("elapsedSeconds"));
        QCOMPARE(run({"toggle"}).out, QString("Idle · today 0.03 hrs\n"));

        QCOMPARE(run({"show"}).code, 0);
        QCOMPARE(run({"show", "--panel"}).code, 0);

        // A second launch hands over to the first and ends.
        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(QStringLiteral(TALLYLOOM_APP), {});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);

        app.terminate();
        QVERIFY(app.waitForFinished(10000));
        const Result gone = run({"toggle"});
        QCOMPARE(gone.code, 1);
        QVERIFY2(gone.err.contains("not running"), qPrintable(gone.err));
        QCOMPARE(run({"status"}).code, 0);
    }

    // `tallyloom sync` goes through the running app, which turns syncing on in its own state.
    void syncIsTurnedOnAndOffInTheRunningApp() {
        const QProcessEnvironment own = environmentIn("syncIsTurnedOnAndOffInTheRunningApp");
        const QString shared = home_.filePath("shared-with-the-app");
        QVERIFY(QDir().mkpath(shared));
        QProcess app;
        app.setProcessEnvironment(own);
        app.start(QStringLiteral(TALLYLOOM_APP), {});
        QVERIFY(app.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(app.canReadLine(), 10000);

        const Result enabled = run({"sync", "enable", shared, "--name", "Desk"}, own);
        QCOMPARE(enabled.code, 0);
        QVERIFY2(enabled.out.startsWith("Syncing through " + shared + "\nThis computer: Desk ("),
                 qPrintable(enabled.out));
        const Result status = run({"sync", "status", "--json"}, own);
        QCOMPARE(status.code, 0);
        const QJsonObject json = QJsonDocument::fromJson(status.out.toUtf8()).object();
        QCOMPARE(json.value("folder").toString(), shared);
        const QString id = json.value("computer").toObject().value("id").toString();
        QVERIFY(QFileInfo(shared + "/Tallyloom/" + id + "/snapshot.json").isFile());

        // The app refuses what the files would refuse, and says why.
        const Result refused = run({"sync", "enable", dataFolderIn(own)}, own);
        QCOMPARE(refused.code, 1);
        QVERIFY2(refused.err.contains("data folder"), qPrintable(refused.err));

        const Result disabled = run({"sync", "disable"}, own);
        QCOMPARE(disabled.code, 0);
        QVERIFY2(disabled.out.startsWith("Syncing is off."), qPrintable(disabled.out));
        app.terminate();
        QVERIFY(app.waitForFinished(10000));
        // The app wrote the setting: the command line reads it back without the app.
        QVERIFY(run({"sync", "status"}, own).out.startsWith("Syncing is off.\nThis computer: Desk ("));
    }

    // On a full disk the app keeps the change, and a script is told it is not on disk yet.
    void aChangeThatCannotBeSavedIsAnError() {
        const QString mountPoint = home_.filePath("small");
        QVERIFY(QDir().mkpath(mountPoint));
        if (::mount("tallyloom-test", mountPoint.toLocal8Bit().constData(), "tmpfs", 0,
                    "size=256k,mode=0700") != 0) {
            QSKIP("cannot mount a tmpfs here; the full-disk case needs root or CAP_SYS_ADMIN");
        }
        const auto unmount =
            qScopeGuard([&] { ::umount2(mountPoint.toLocal8Bit().constData(), MNT_DETACH); });
        QProcessEnvironment env = environment();
        env.insert("XDG_DATA_HOME", mountPoint);
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(TALLYLOOM_APP), {});
        QVERIFY(app.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(app.canReadLine(), 10000);

        // Whatever room is left goes to a filler file.
        {
            QFile filler(mountPoint + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
        const Result started = run({"start", "Acme Corp", "Website"}, env);
        QCOMPARE(started.code, 1);
        QVERIFY2(started.err.contains("Could not save your changes"), qPrintable(started.err));

        QVERIFY(QFile::remove(mountPoint + "/filler"));
        const Result stopped = run({"stop"}, env);
        QCOMPARE(stopped.code, 0);
        QCOMPARE(run({"status"}, env).out, QString("Idle · today 0.02 hrs\n"));

        app.terminate();
        QVERIFY(app.waitForFinished(10000));
    }

    // A launch while the first copy hangs tells why it gives up instead of vanishing.
    void aHungFirstCopyIsReported() {
        // Stopped and killed however the test ends, so no stopped process outlives it.
        struct Launch {
            QProcess process;
            ~Launch() {
                if (process.state() == QProcess::NotRunning) {
                    return;
                }
                ::kill(static_cast<pid_t>(process.processId()), SIGCONT);
                process.kill();
                process.waitForFinished();
            }
        };
        Launch first;
        first.process.setProcessEnvironment(environment());
        first.process.start(QStringLiteral(TALLYLOOM_APP), {});
        QVERIFY(first.process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(first.process.canReadLine(), 10000);
        ::kill(static_cast<pid_t>(first.process.processId()), SIGSTOP);

        Launch second;
        second.process.setProcessEnvironment(environment());
        second.process.start(QStringLiteral(TALLYLOOM_APP), {});
        QVERIFY(second.process.waitForStarted());
        QString told;
        QString out;
        QDeadlineTimer deadline(30000); // a loaded machine starts Qt slowly; the wait itself is 2 s
        while (!told.contains("does not answer") && !deadline.hasExpired() &&
               second.process.state() != QProcess::NotRunning) {
            QTest::qWait(50);
            told += QString::fromUtf8(second.process.readAllStandardError());
            out += QString::fromUtf8(second.process.readAllStandardOutput());
        }
        told += QString::fromUtf8(second.process.readAllStandardError());
        QVERIFY2(told.contains("does not answer"),
                 qPrintable(told + "|" + out + "|" + QString::number(second.process.exitCode())));
        // What remains is the same message in a dialog, waiting for its OK.
        QVERIFY(second.process.state() == QProcess::Running || second.process.exitCode() == 1);
    }

    // The installed service file's form: a call on a bus that knows it starts the app.
    void aCallStartsTheAppThroughActivation() {
        QTemporaryDir bus;
        QVERIFY(QDir().mkpath(bus.filePath("services")));
        QFile in(QStringLiteral(TALLYLOOM_SERVICE_TEMPLATE));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray service = in.readAll();
        service.replace("@TALLYLOOM_BINDIR@/tallyloom", TALLYLOOM_APP);
        QFile out(bus.filePath("services/org.tallyloom.Tallyloom.service"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(service);
        out.close();
        QFile config(bus.filePath("session.conf"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The system's session bus, plus the folder that holds our service file.
        config.write(QStringLiteral("<busconfig><include>/usr/share/dbus-1/session.conf</include>"
                                    "<servicedir>%1</servicedir></busconfig>")
                         .arg(bus.filePath("services"))
                         .toUtf8());
        config.close();

        // The daemon hands its environment to what it starts: the test's data folder.
        QProcess daemon;
        daemon.setProcessEnvironment(environment());
        daemon.start("dbus-daemon", {"--config-file=" + config.fileName(), "--print-address", "--nofork"});
        QVERIFY(daemon.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(daemon.canReadLine(), 5000);
        const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
        {
            QDBusConnection connection = QDBusConnection::connectToBus(address, "activation");
            QVERIFY(connection.isConnected());
            QDBusMessage toggle = QDBusMessage::createMethodCall(kService, kPath, kInterface, "ToggleTimer");
            const QDBusMessage reply = connection.call(toggle, QDBus::Block, 30000);
            QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
            QCOMPARE(reply.arguments().value(0).toBool(), true);
            QVERIFY(run({"status", "--json"}).out.contains(R"("running":true)"));

            const QDBusMessage pid = connection.call(
                QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                               "org.freedesktop.DBus", "GetConnectionUnixProcessID")
                    << kService,
                QDBus::Block, 5000);
            QCOMPARE(pid.type(), QDBusMessage::ReplyMessage);
            const QDBusMessage discard =
                connection.call(QDBusMessage::createMethodCall(kService, kPath, kInterface, "DiscardTimer"),
                                QDBus::Block, 5000);
            QCOMPARE(discard.type(), QDBusMessage::ReplyMessage);
            const auto appPid = static_cast<pid_t>(pid.arguments().value(0).toUInt());
            QVERIFY(appPid > 0); // never 0: that would signal this whole process group
            ::kill(appPid, SIGTERM);
        }
        QDBusConnection::disconnectFromBus("activation");
        daemon.terminate();
        QVERIFY(daemon.waitForFinished(5000));
    }

    void anUnreadableDatabaseIsAnError() {
        QVERIFY(QDir().mkpath(dataFolder()));
        for (const char* name : {"/database.json", "/database.json.bak"}) {
            QFile file(dataFolder() + name);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("{ broken");
        }
        const Result status = run({"status"});
        QCOMPARE(status.code, 2);
        QVERIFY2(status.err.contains("cannot be read"), qPrintable(status.err));
        QVERIFY(status.out.isEmpty());
    }

    // The program that answers on the bus must be the one that holds the data folder's lock.
    void commandsGoOnlyToTheAppOfThisDataFolder() {
        const QProcessEnvironment own = environmentIn("commandsGoOnlyToTheAppOfThisDataFolder");
        // A squatter on the name: the app says who has it, the command line sends nothing.
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.registerService(kService));
        {
            QProcess app;
            app.setProcessEnvironment(own);
            app.start(QStringLiteral(TALLYLOOM_APP), {});
            QVERIFY(app.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(app.canReadLine(), 10000);
            const QString told = QString::fromUtf8(app.readAllStandardError());
            QVERIFY2(told.contains(QStringLiteral("another process (pid %1) owns the name")
                                       .arg(QCoreApplication::applicationPid())),
                     qPrintable(told));
            const Result start = run({"start", "Acme", "Website"}, own);
            QCOMPARE(start.code, 1);
            QVERIFY2(start.err.contains("is not the Tallyloom that runs on the data folder"),
                     qPrintable(start.err));
            app.terminate();
            QVERIFY(app.waitForFinished(10000));
        }
        QVERIFY(bus.unregisterService(kService));

        // The app of another data folder is not this folder's app either.
        QProcess app;
        app.setProcessEnvironment(own);
        app.start(QStringLiteral(TALLYLOOM_APP), {});
        QVERIFY(app.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(app.canReadLine(), 10000);
        QProcessEnvironment elsewhere = own;
        elsewhere.insert("XDG_DATA_HOME", home_.filePath("elsewhere"));
        const Result start = run({"start", "Acme", "Website"}, elsewhere);
        QCOMPARE(start.code, 1);
        QVERIFY2(start.err.contains("no running copy"), qPrintable(start.err));
        QVERIFY(run({"status", "--json"}, own).out.contains(R"("running":false)"));
        app.terminate();
        QVERIFY(app.waitForFinished(10000));
    }

    // A stopped app may still run a queued command later: that is "unknown", not "failed".
    void noAnswerInTimeIsItsOwnExitStatus() {
        const QProcessEnvironment own = environmentIn("noAnswerInTimeIsItsOwnExitStatus");
        QProcess app;
        app.setProcessEnvironment(own);
        app.start(QStringLiteral(TALLYLOOM_APP), {});
        QVERIFY(app.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(app.canReadLine(), 10000);
        // Texts beyond the forms' bounds are refused before they reach the document.
        const Result overlong = run({"start", QString(1001, 'c'), "Website"}, own);
        QCOMPARE(overlong.code, 1);
        QVERIFY2(overlong.err.contains("The client is longer than 1,000 characters."),
                 qPrintable(overlong.err));
        QVERIFY(run({"status", "--json"}, own).out.contains(R"("running":false)"));

        const auto pid = static_cast<pid_t>(app.processId());
        QVERIFY(pid > 0);
        ::kill(pid, SIGSTOP);
        const Result stop = run({"stop"}, own);
        ::kill(pid, SIGCONT);
        QCOMPARE(stop.code, 3);
        QVERIFY2(stop.err.contains("did not answer in time; the command may still take effect"),
                 qPrintable(stop.err));

        // The bus answers "no reply" too when the app ends during the call; nothing is queued then.
        // A monitor of the bus shows when the call has gone out, so the app is ended only after.
        QProcess monitor;
        monitor.setProcessEnvironment(own);
        monitor.start("dbus-monitor", {"--session", "type='method_call',interface='" + kInterface + "'"});
        QVERIFY(monitor.waitForStarted());
        const auto monitorSaw = [&monitor](const QString& member) {
            QString seen;
            QDeadlineTimer deadline(20000);
            while (!seen.contains("member=" + member) && !deadline.hasExpired()) {
                QTest::qWait(20);
                seen += QString::fromUtf8(monitor.readAllStandardOutput());
            }
            return seen.contains("member=" + member);
        };
        QDBusConnection bus = QDBusConnection::sessionBus();
        QDeadlineTimer watching(20000);
        QString seen;
        while (!seen.contains("member=Status") && !watching.hasExpired()) {
            bus.call(QDBusMessage::createMethodCall(kService, kPath, kInterface, "Status"), QDBus::Block,
                     5000);
            QTest::qWait(50);
            seen += QString::fromUtf8(monitor.readAllStandardOutput());
        }
        QVERIFY(seen.contains("member=Status"));
        ::kill(pid, SIGSTOP);
        QProcess ended;
        ended.setProcessEnvironment(own);
        ended.start(QStringLiteral(TALLYLOOM_APP), {"stop"});
        QVERIFY(ended.waitForStarted());
        const bool sent = monitorSaw("StopTimer");
        ::kill(pid, SIGKILL);
        QVERIFY(sent);
        QVERIFY(ended.waitForFinished(20000));
        const QString told = QString::fromUtf8(ended.readAllStandardError());
        QCOMPARE(ended.exitCode(), 3);
        QVERIFY2(told.contains("Tallyloom ended before it answered"), qPrintable(told));
        monitor.kill();
        monitor.waitForFinished();
        QVERIFY(app.waitForFinished(10000));
    }

    // Under a file-size limit the save fails like any other, and the app lives on.
    void aFileSizeLimitFailsTheSaveInsteadOfEndingTheApp() {
        const QProcessEnvironment own = environmentIn("aFileSizeLimitFailsTheSaveInsteadOfEndingTheApp");
        QProcess app;
        app.setProcessEnvironment(own);
        app.setChildProcessModifier([] {
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = 16 * 1024;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        app.start(QStringLiteral(TALLYLOOM_APP), {});
        QVERIFY(app.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(app.canReadLine(), 10000);
        const Result start = run({"start", "Acme", "Website", "--notes", QString(20000, 'n')}, own);
        QVERIFY2(start.err.contains("Could not save your changes"), qPrintable(start.err));
        QCOMPARE(start.code, 1);
        QCOMPARE(app.state(), QProcess::Running);
        const QStringList left =
            QDir(dataFolderIn(own)).entryList({".tallyloom-save-*"}, QDir::Hidden | QDir::Files);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
        // A termination request would ask whether to quit with the change unsaved.
        app.kill();
        QVERIFY(app.waitForFinished(10000));
    }

    // A database that is a link is never replaced by a regular file: the app does not start.
    void aLinkedDatabaseIsRefusedAtStart() {
        const QProcessEnvironment own = environmentIn("aLinkedDatabaseIsRefusedAtStart");
        QTemporaryDir other;
        QVERIFY(QDir().mkpath(dataFolderIn(own)));
        QFile real(other.filePath("real.json"));
        QVERIFY(real.open(QIODevice::WriteOnly));
        real.write("{}");
        real.close();
        QFile::remove(dataFolderIn(own) + "/database.json");
        QVERIFY(QFile::link(other.filePath("real.json"), dataFolderIn(own) + "/database.json"));
        const auto removeLink = qScopeGuard([&] { QFile::remove(dataFolderIn(own) + "/database.json"); });

        const Result status = run({"status"}, own);
        QCOMPARE(status.code, 2);
        QVERIFY2(status.err.contains("is a symbolic link"), qPrintable(status.err));

        QProcess app;
        app.setProcessEnvironment(own);
        app.start(QStringLiteral(TALLYLOOM_APP), {});
        QVERIFY(app.waitForStarted());
        QString told;
        QDeadlineTimer deadline(20000);
        while (!told.contains("is a symbolic link") && !deadline.hasExpired() &&
               app.state() != QProcess::NotRunning) {
            QTest::qWait(50);
            told += QString::fromUtf8(app.readAllStandardError());
        }
        told += QString::fromUtf8(app.readAllStandardError());
        QVERIFY2(told.contains("is a symbolic link"), qPrintable(told));
        // What remains is the same message in a dialog, waiting for its OK.
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished();
        } else {
            QCOMPARE(app.exitCode(), 1);
        }
        QCOMPARE(real.open(QIODevice::ReadOnly) ? real.readAll() : QByteArray(), QByteArray("{}"));
        QVERIFY(QFileInfo(dataFolderIn(own) + "/database.json").isSymLink());
    }

private:
    QString dataFolder() const { return home_.filePath("data/Tallyloom"); }

    // The environment with a data home of its own, for a test that must not meet the others' files.
    QProcessEnvironment environmentIn(const QString& dataHome) const {
        QProcessEnvironment env = environment();
        env.insert("XDG_DATA_HOME", home_.filePath(dataHome));
        return env;
    }
    static QString dataFolderIn(const QProcessEnvironment& env) {
        return env.value("XDG_DATA_HOME") + "/Tallyloom";
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home_.filePath("home"));
        env.insert("XDG_DATA_HOME", home_.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", home_.filePath("run"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TZ", "UTC");
        return env;
    }

    Result run(const QStringList& arguments, const QProcessEnvironment& env) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TALLYLOOM_APP), arguments);
        Result result;
        // Waits with the event loop running, so this process's D-Bus signals arrive meanwhile.
        QDeadlineTimer deadline(20000);
        while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            QTest::qWait(10);
        }
        result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }
    Result run(const QStringList& arguments) { return run(arguments, environment()); }

    QTemporaryDir home_;
    QStringList stoppedIds_;
    QList<bool> running_;
};

QTEST_GUILESS_MAIN(ControlEndToEndTest)
#include "control_end_to_end_test.moc"
