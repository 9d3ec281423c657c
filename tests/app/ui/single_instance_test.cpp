#include "ui/desktop/single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/stat.h>

using namespace tallyloom;

namespace {

// A first instance in a process of its own, as a real launch would be.
struct Holder {
    QProcess process;

    Holder(const QString& data, const QString& sockets) {
        process.start(QStringLiteral(TALLYLOOM_INSTANCE_HOLDER), {data, sockets});
    }
    ~Holder() {
        signal(SIGCONT);
        process.kill();
        process.waitForFinished();
    }
    QString nextLine() {
        while (!process.canReadLine())
            if (!process.waitForReadyRead(5000))
                return {};
        return QString::fromUtf8(process.readLine()).trimmed();
    }
    // Never with pid 0 (a process that ended): that would signal this whole process group.
    void signal(int number) {
        if (const pid_t pid = static_cast<pid_t>(process.processId()); pid > 0)
            ::kill(pid, number);
    }
};

int modeOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return static_cast<int>(status.st_mode & 07777);
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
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
        QCOMPARE(other.start(), SingleInstance::Outcome::first);
    }

    void theKernelDropsTheLockOfAProcessThatDied() {
        QTemporaryDir dir;
        const QString data = dir.filePath("data");
        {
            Holder first(data, dir.filePath("runtime"));
            QCOMPARE(first.nextLine(), QString("first"));
            first.signal(SIGKILL);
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
        first.signal(SIGSTOP);

        SingleInstance second(data, dir.filePath("runtime"));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(second.start(), SingleInstance::Outcome::otherUnreachable);
        QVERIFY(clock.elapsed() >= SingleInstance::kAnswerPatienceMs - 50);
        QVERIFY(second.message().contains("does not answer"));

        // Woken up, it answers the next launch.
        first.signal(SIGCONT);
        SingleInstance third(data, dir.filePath("runtime"));
        QCOMPARE(third.start(), SingleInstance::Outcome::handedOver);
    }

    void theSocketFolderIsPrivateEvenUnderAnOpenUmask() {
        QTemporaryDir dir;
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
        QVERIFY(QFile::link(dir.filePath("target"), dir.filePath("link")));
        QVERIFY(QFile(dir.filePath("file")).open(QIODevice::WriteOnly));

        for (const char* name : {"open", "link", "file"}) {
            SingleInstance instance(dir.filePath("data"), dir.filePath(name));
            QCOMPARE(instance.start(), SingleInstance::Outcome::unsafeFolder);
            QVERIFY2(instance.message().contains(dir.filePath(name)), qPrintable(instance.message()));
        }
        QCOMPARE(modeOf(dir.filePath("open")), 0777); // refused, not silently repaired
        // The refusal holds no lock: a launch with a sound folder runs.
        SingleInstance sound(dir.filePath("data"), dir.filePath("target"));
        QCOMPARE(sound.start(), SingleInstance::Outcome::first);
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
