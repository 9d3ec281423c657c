#include "ui/desktop/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyloom {

namespace {

constexpr char kRaiseMessage[] = "raise\n";
constexpr char kRaisedAnswer[] = "raised\n";
constexpr char kLockFileName[] = "tallyloom.lock";

QString errnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// One socket per data folder, so instances over different folders do not meet.
QString socketName(const QString& dataFolder) {
    const QByteArray key = QFileInfo(dataFolder).absoluteFilePath().toUtf8();
    return QStringLiteral("instance-%1.sock")
        .arg(QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16)));
}

QByteArray readAll(int fd) {
    QByteArray bytes;
    char buffer[512];
    ::lseek(fd, 0, SEEK_SET);
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return bytes;
        bytes.append(buffer, got);
    }
}

void replaceContents(int fd, const QByteArray& bytes) {
    if (::ftruncate(fd, 0) != 0)
        return;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote =
            ::pwrite(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return;
        done += wrote;
    }
}

} // namespace

SingleInstance::SingleInstance(QString dataFolder, QString socketFolder, QObject* parent)
    : QObject(parent)
    , dataFolder_(std::move(dataFolder))
    , socketFolder_(std::move(socketFolder)) {
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
}

SingleInstance::~SingleInstance() {
    server_.close();
    if (lockFd_ >= 0)
        ::close(lockFd_); // drops the flock
}

QString SingleInstance::defaultSocketFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && runtime.startsWith('/') && QFileInfo(QString::fromLocal8Bit(runtime)).isDir())
        return QString::fromLocal8Bit(runtime) + QStringLiteral("/tallyloom");
    return QDir::tempPath() + QStringLiteral("/tallyloom-%1").arg(::getuid());
}

std::optional<QString> SingleInstance::makePrivateFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    bool created = false;
    if (::mkdir(path.constData(), 0700) == 0)
        created = true;
    else if (errno != EEXIST)
        return QStringLiteral("The folder %1 could not be created: %2.").arg(folder, errnoText());
    // Checked on the open folder itself, so nothing can be swapped in between check and use.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("The folder %1 could not be opened: %2.").arg(folder, errnoText());
    struct stat status {};
    std::optional<QString> problem;
    if (::fstat(fd, &status) != 0) {
        problem = QStringLiteral("The folder %1 could not be checked: %2.").arg(folder, errnoText());
    } else if (status.st_uid != ::getuid()) {
        problem = QStringLiteral("The folder %1 belongs to another user.").arg(folder);
    } else if ((status.st_mode & 07777) != 0700) {
        // A folder we just made can only differ through an odd umask; one found like this may
        // have been open to others, so it is not trusted.
        if (!created || ::fchmod(fd, 0700) != 0)
            problem = QStringLiteral("The folder %1 can be entered by other users (mode %2); it must be "
                                     "private (0700).")
                          .arg(folder)
                          .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
    }
    ::close(fd);
    return problem;
}

SingleInstance::Outcome SingleInstance::start() {
    QDir().mkpath(dataFolder_);
    const QByteArray lockPath =
        QFile::encodeName(dataFolder_ + QLatin1Char('/') + QLatin1String(kLockFileName));
    lockFd_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        const bool heldByOther = errno == EWOULDBLOCK;
        ::close(lockFd_);
        lockFd_ = -1;
        if (heldByOther)
            return askFirstInstance();
    }
    // Without a usable lock file the data folder cannot be saved to either; the program still
    // starts and its banner tells about the failed saves.

    if (std::optional<QString> problem = makePrivateFolder(socketFolder_)) {
        message_ = *problem;
        if (lockFd_ >= 0) {
            ::close(lockFd_);
            lockFd_ = -1;
        }
        return Outcome::unsafeFolder;
    }
    const QString socketPath = socketFolder_ + QLatin1Char('/') + socketName(dataFolder_);
    QLocalServer::removeServer(socketPath);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(socketPath);
    if (lockFd_ >= 0)
        replaceContents(lockFd_, QFile::encodeName(socketPath) + '\n');
    return Outcome::first;
}

SingleInstance::Outcome SingleInstance::askFirstInstance() {
    const QByteArray lockPath =
        QFile::encodeName(dataFolder_ + QLatin1Char('/') + QLatin1String(kLockFileName));
    QDeadlineTimer deadline(kAnswerPatienceMs);
    while (true) {
        // The first instance writes its socket's path right after taking the lock.
        QString socketPath;
        const int fd = ::open(lockPath.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0) {
            socketPath = QFile::decodeName(readAll(fd).trimmed());
            ::close(fd);
        }
        if (!socketPath.isEmpty()) {
            QLocalSocket socket;
            socket.connectToServer(socketPath);
            if (socket.waitForConnected(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())))) {
                socket.write(kRaiseMessage);
                socket.flush();
                // A stopped process still accepts connections in the kernel: only its answer counts.
                while (!deadline.hasExpired()) {
                    if (socket.canReadLine() && socket.readLine() == kRaisedAnswer)
                        return Outcome::handedOver;
                    if (socket.state() != QLocalSocket::ConnectedState)
                        break;
                    socket.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
                }
                if (socket.canReadLine() && socket.readLine() == kRaisedAnswer)
                    return Outcome::handedOver;
            }
        }
        if (deadline.hasExpired())
            break;
        QThread::msleep(50);
    }
    message_ = QStringLiteral("Tallyloom is already running for %1, but it does not answer. Quit it (or end "
                              "its process) and start Tallyloom again.")
                   .arg(dataFolder_);
    return Outcome::otherUnreachable;
}

void SingleInstance::acceptConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == kRaiseMessage) {
                    emit raiseRequested();
                    socket->write(kRaisedAnswer);
                    socket->flush();
                }
            }
        });
    }
}

} // namespace tallyloom
