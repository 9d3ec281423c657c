/*
 * Runs SingleInstance against real processes, sockets and folders on disk, since the kernel's part
 * in it (locks, signals, modes) is what is under test. Where a rival copy is needed, a Holder is
 * started and its "first" line awaited, so the lock is known to be held before start() is called
 * on an object in this process. The temporary folder is declared ahead of the holder and instances
 * that use it, so it is destroyed after them. Other tests prepare links, modes or owners first and
 * then judge the outcome, the message or the notices.
 */
#include "state/instance_record.h"
#include "ui/desktop/single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <functional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tallyloom;

namespace {

// A first instance in a process of its own, as a real launch would be.
struct Holder {
    QProcess process;

    // Does not wait for the child. Call nextLine() before relying on the lock: the outcome line is
    // printed after start() has returned in there.
    Holder(const QString& data, const QString& sockets) {
        process.start(QStringLiteral(TALLYLOOM_INSTANCE_HOLDER), {data, sockets});
    }
    ~Holder() {
        // A test may return while the child is still stopped by SIGSTOP, so it is resumed before
        // it is ended.
        signal(SIGCONT);
        process.kill();
        // Reaps the child, so its lock and sockets are gone before the temporary folder is removed
        // or a next case begins.
        process.waitForFinished();
    }
    // Returns whole lines, waiting up to five seconds for each new piece of output. A timeout or
    // an ended child gives a null string, which equals none of the expected words, so the caller's
    // comparison fails instead of hanging.
    QString nextLine() {
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(5000)) {
                return {};
            }
        }
        return QString::fromUtf8(process.readLine()).trimmed();
    }
    // Never with pid 0 (a process that ended): that would signal this whole process group.
    void signal(int number) {
        if (const pid_t pid = static_cast<pid_t>(process.processId()); pid > 0) {
            ::kill(pid, number);
        }
    }
};

// Keeps the setuid, setgid and sticky bits too, so a stray one makes a comparison with 0700 fail.
// A link reports the mode of its target, and -1 for a failed stat equals no mode.
int modeOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return -1;
    }
    return static_cast<int>(status.st_mode & 07777);
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    // The two copies have nothing but the data folder in common, so that is where the second must
    // learn which socket to raise.
    void theLockIsTheDataFolderWhateverTheRuntimeFolderSays() {
        QTemporaryDir dir;
        const QString data = dir.filePath("data");
        Holder first(data, dir.filePath("runtime-a"));
        QCOMPARE(first.nextLine(), QString("first"));

        // Another runtime folder, the same data folder: the first is raised, no second program runs.
        SingleInstance second(data, dir.filePath("runtime-b"));
        QCOMPARE(second.start(), SingleInstance::Outcome::handedOver);
        QCOMPARE(first.nextLine(), QString("raised"));

        // Another data folder is another program.
        SingleInstance other(dir.filePath("other-data"), dir.filePath("runtime-a"));
        // runtime-a is still in use by the running holder: sharing a socket folder does not make
        // two programs one.
        QCOMPARE(other.start(), SingleInstance::Outcome::first);
    }

    void theKernelDropsTheLockOfAProcessThatDied() {
        QTemporaryDir dir;
        const QString data = dir.filePath("data");
        {
            Holder first(data, dir.filePath("runtime"));
            QCOMPARE(first.nextLine(), QString("first"));
            // SIGKILL cannot be caught, so the holder gets no chance to tidy up. Whatever it
            // leaves on disk must not keep the next copy from being first.
            first.signal(SIGKILL);
            // Without this wait the next start could still meet the lock of a process about to
            // end.
            first.process.waitForFinished();
        }
        SingleInstance next(data, dir.filePath("runtime"));
        QCOMPARE(next.start(), SingleInstance::Outcome::first);
    }

    void aHungFirstInstanceIsToldAfterTwoSeconds() {
        QTemporaryDir dir;
        const QString data = dir.filePath("data");
        Holder first(data, dir.filePath("runtime"));
        QCOMPARE(first.nextLine(), QString("first"));
        // A stopped process keeps its locks and its listening socket, and the kernel still queues
        // connections for it. The second copy therefore can connect but hears nothing, unlike with
        // a dead process.
        first.signal(SIGSTOP);

        SingleInstance second(data, dir.filePath("runtime"));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(second.start(), SingleInstance::Outcome::otherUnreachable);
        // Checks the lower bound alone, with 50 ms of tolerance: giving up early is an error,
        // while a busy machine may take longer.
        QVERIFY(clock.elapsed() >= SingleInstance::kAnswerPatienceMs - 50);
        QVERIFY(second.message().contains("does not answer"));

        // Woken up, it answers the next launch.
        first.signal(SIGCONT);
        SingleInstance third(data, dir.filePath("runtime"));
        // Being handed over also shows that the holder kept its lock all the while it was stopped.
        QCOMPARE(third.start(), SingleInstance::Outcome::handedOver);
    }

    void theSocketFolderIsPrivateEvenUnderAnOpenUmask() {
        QTemporaryDir dir;
        // With a umask of 0 nothing is taken away from the mode a folder is created with, so 0700
        // has to come from the code itself. The umask belongs to the whole process and a failed
        // check returns at once, so results are stored and the old value is put back before the
        // first check.
        const mode_t previous = ::umask(0);
        const std::optional<QString> problem = SingleInstance::makePrivateFolder(dir.filePath("fresh"));
        SingleInstance instance(dir.filePath("data"), dir.filePath("runtime"));
        const SingleInstance::Outcome outcome = instance.start();
        ::umask(previous);
        QVERIFY(!problem.has_value());
        QCOMPARE(modeOf(dir.filePath("fresh")), 0700);
        QCOMPARE(outcome, SingleInstance::Outcome::first);
        QCOMPARE(modeOf(dir.filePath("runtime")), 0700);
    }

    void aSocketFolderOthersCouldEnterIsRefused() {
        QTemporaryDir dir;
        QVERIFY(QDir().mkdir(dir.filePath("open")));
        QVERIFY(::chmod(QFile::encodeName(dir.filePath("open")).constData(), 0777) == 0);
        QVERIFY(QDir().mkdir(dir.filePath("target")));
        QVERIFY(::chmod(QFile::encodeName(dir.filePath("target")).constData(), 0700) == 0);
        // The target is a sound 0700 folder, so a refusal can only be due to the link.
        QVERIFY(QFile::link(dir.filePath("target"), dir.filePath("link")));
        QVERIFY(QFile(dir.filePath("file")).open(QIODevice::WriteOnly));

        for (const char* name : {"open", "link", "file"}) {
            SingleInstance instance(dir.filePath("data"), dir.filePath(name));
            QCOMPARE(instance.start(), SingleInstance::Outcome::unsafeFolder);
            QVERIFY2(instance.message().contains(dir.filePath(name)), qPrintable(instance.message()));
        }
        // Stays alive to the end of the test, so the last start runs beside a refused object and
        // not merely after one.
        SingleInstance linked(dir.filePath("data"), dir.filePath("link"));
        QCOMPARE(linked.start(), SingleInstance::Outcome::unsafeFolder);
        QVERIFY2(linked.message().contains("is a symbolic link"), qPrintable(linked.message()));
        QCOMPARE(modeOf(dir.filePath("open")), 0777); // refused, not silently repaired
        // The refusal holds no lock: a launch with a sound folder runs.
        SingleInstance sound(dir.filePath("data"), dir.filePath("target"));
        QCOMPARE(sound.start(), SingleInstance::Outcome::first);
    }

    // Whatever is done to the file in the data folder, a second copy never runs beside the first.
    void nothingDoneToTheRecordFileLetsASecondCopyRun() {
        struct Case {
            const char* name;
            std::function<void(const QString& record)> before; // before the first copy starts
            std::function<void(const QString& record)> during; // while it runs
        };
        const auto nothing = [](const QString&) {
        };
        const Case cases[] = {
            {"dangling link", [](const QString& r) { QVERIFY(QFile::link(r + ".nowhere", r)); }, nothing},
            {"folder", [](const QString& r) { QVERIFY(QDir().mkpath(r)); }, nothing},
            {"deleted", nothing,
             [](const QString& r) {
                 QVERIFY(QFile::remove(r));
             }},
            {"replaced", nothing,
             [](const QString& r) {
                 // A lock on the file would move away with the renamed inode, and the fresh file
                 // at the old path would look free.
                 QVERIFY(QFile::rename(r, r + ".moved"));
                 QFile fresh(r);
                 QVERIFY(fresh.open(QIODevice::WriteOnly));
             }},
        };
        for (const Case& c : cases) {
            // A new folder per case; holder and instance end with the iteration, so no lock
            // reaches the next one.
            QTemporaryDir dir;
            const QString data = dir.filePath("data");
            // Spelled out by hand. If the program named its file differently, the link and folder
            // cases would touch something unused and pass without testing anything.
            const QString record = data + "/tallyloom.lock";
            QVERIFY(QDir().mkpath(data));
            c.before(record);
            Holder first(data, dir.filePath("runtime"));
            QCOMPARE(first.nextLine(), QString("first"));
            c.during(record);
            SingleInstance second(data, dir.filePath("runtime"));
            const SingleInstance::Outcome outcome = second.start();
            // Both outcomes mean the second copy does not run. Reaching the first is not demanded,
            // as its record may be unusable or gone.
            QVERIFY2(outcome == SingleInstance::Outcome::handedOver ||
                         outcome == SingleInstance::Outcome::otherUnreachable,
                     c.name);
        }
    }

    void theRecordNamesTheSocketAndThePidOfTheCopyThatRuns() {
        QTemporaryDir dir;
        const QString data = dir.filePath("data");
        Holder first(data, dir.filePath("runtime"));
        QCOMPARE(first.nextLine(), QString("first"));
        const std::optional<InstanceRecord> record =
            readInstanceRecord(QFile::encodeName(data).toStdString());
        QVERIFY(record.has_value());
        // Compared with the child's pid, as this process has one of its own that would be wrong
        // here.
        QCOMPARE(static_cast<qint64>(record->pid), first.process.processId());
        QVERIFY(
            QString::fromStdString(record->socketPath).startsWith(dir.filePath("runtime") + "/instance-"));
    }

    void aDataFolderThatCannotBeLockedIsRefused() {
        QTemporaryDir dir;
        QFile file(dir.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The path runs through a regular file, so the folder cannot be created even by root, whom
        // permission bits would not stop.
        SingleInstance underAFile(dir.filePath("file/data"), dir.filePath("runtime"));
        QCOMPARE(underAFile.start(), SingleInstance::Outcome::lockFailed);
        QVERIFY2(underAFile.message().contains("cannot lock its data folder"),
                 qPrintable(underAFile.message()));

        if (::geteuid() != 0) {
            return; // giving a folder to another user needs root
        }
        QVERIFY(QDir().mkpath(dir.filePath("theirs")));
        // Root could open and lock this folder regardless of its owner, so the refusal has to come
        // from a look at the owner.
        QVERIFY(::chown(QFile::encodeName(dir.filePath("theirs")).constData(), 65534, 65534) == 0);
        SingleInstance theirs(dir.filePath("theirs"), dir.filePath("runtime"));
        QCOMPARE(theirs.start(), SingleInstance::Outcome::lockFailed);
        QVERIFY2(theirs.message().contains("belongs to another user"), qPrintable(theirs.message()));
    }

    void aLooseDataFolderAndDatabaseAreMadePrivateAndToldOnce() {
        QTemporaryDir dir;
        const QString data = dir.filePath("data");
        QVERIFY(QDir().mkpath(data));
        QFile database(data + "/database.json");
        QVERIFY(database.open(QIODevice::WriteOnly));
        database.close();
        // Set explicitly, because the modes at creation depend on the umask of whoever runs the
        // test.
        QVERIFY(::chmod(QFile::encodeName(data).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(data + "/database.json").constData(), 0644) == 0);
        {
            // Lives in a block of its own so that its lock is released before the second start.
            SingleInstance instance(data, dir.filePath("runtime"));
            QCOMPARE(instance.start(), SingleInstance::Outcome::first);
            // One notice for the folder (0755 to 0700) and one for the database (0644 to 0600).
            // The second start finds both already private and has nothing to tell.
            QCOMPARE(instance.notices().size(), 2);
            QVERIFY2(instance.notices().join(' ').contains("0755"), qPrintable(instance.notices().join(' ')));
        }
        QCOMPARE(modeOf(data), 0700);
        QCOMPARE(modeOf(data + "/database.json"), 0600);
        SingleInstance again(data, dir.filePath("runtime"));
        QCOMPARE(again.start(), SingleInstance::Outcome::first);
        QVERIFY(again.notices().isEmpty());
    }

    void socketsLeftByKilledCopiesAreRemovedAndLiveOnesKept() {
        QTemporaryDir dir;
        const QString runtime = dir.filePath("runtime");
        QVERIFY(!SingleInstance::makePrivateFolder(runtime).has_value());
        // Uses another data folder, so it shares the socket folder without holding the lock that
        // the instance below needs.
        Holder live(dir.filePath("other-data"), runtime);
        QCOMPARE(live.nextLine(), QString("first"));
        // A socket bound and closed without unlinking, as a killed copy leaves it.
        const QString stale = runtime + "/instance-0000000000000000.sock";
        {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray path = QFile::encodeName(stale);
            std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
            // Binding creates the socket file and closing the descriptor leaves it there, but
            // connecting to it is then refused. That sets it apart from the live one.
            QVERIFY(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
            ::close(fd);
        }
        // Sockets are listed under QDir::System; the filter for plain files would leave them out.
        const QStringList before = QDir(runtime).entryList({"instance-*.sock"}, QDir::System);
        QCOMPARE(before.size(), 2);

        SingleInstance instance(dir.filePath("data"), runtime);
        QCOMPARE(instance.start(), SingleInstance::Outcome::first);
        // The count goes from 2 to 2 (one stale removed, one of our own added), so it proves
        // nothing by itself. Together with this check it shows that the live socket was kept.
        QVERIFY(!QFileInfo::exists(stale));
        QCOMPARE(QDir(runtime).entryList({"instance-*.sock"}, QDir::System).size(),
                 2); // the live one and ours
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
