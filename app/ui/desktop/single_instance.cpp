/*
 * Lets one copy of the program run per data folder. start() takes a flock on the folder; the
 * holder makes the folder private, listens on a local socket in a private folder and writes that
 * socket's path into a record in the data folder. A later copy fails to get the lock, reads the
 * record, asks over the socket for the window to be raised and waits for the answer. The lock
 * alone decides who is first; the socket and the record only carry the request.
 */
#include "ui/desktop/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#include "state/instance_record.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tallyloom {

namespace {

// Both messages end in a newline because each side reads whole lines, and readLine() keeps the
// newline in what is compared.
constexpr char kRaiseMessage[] = "raise\n";
constexpr char kRaisedAnswer[] = "raised\n";

// Reads errno as it stands at the call, so a caller must save it across anything that may change
// it.
QString errnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// One socket per data folder, so instances over different folders do not meet.
QString socketName(const QString& dataFolder) {
    // The path is made absolute, but links in it are not resolved, so one folder reached by two
    // paths has two names. Both still meet at the lock, and the later copy takes the socket's path
    // from the record instead of working it out.
    const QByteArray key = QFileInfo(dataFolder).absoluteFilePath().toUtf8();
    // Sixteen hex digits keep the name short however long the folder's path is; a Unix socket
    // address holds only about a hundred bytes.
    return QStringLiteral("instance-%1.sock")
        .arg(QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16)));
}

// Whether a socket file is left over from a process that died: nobody accepts on it.
bool isStaleSocket(const QByteArray& path) {
    // lstat looks at the name itself, so a link to a socket does not count as one.
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISSOCK(status.st_mode)) {
        return false;
    }
    sockaddr_un address{};
    // A path that leaves no room for the closing zero cannot be tried, and is then reported as not
    // stale.
    if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    // Non-blocking, so a live socket whose queue is full fails at once with another error instead
    // of holding up the start.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // Only a refused connection proves that nobody listens. Every other result keeps the file.
    const bool refused = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
                         errno == ECONNREFUSED;
    ::close(fd);
    return refused;
}

// Keeps the permission bits and drops the file type: 040755 becomes "0755".
QString modeText(mode_t mode) {
    return QStringLiteral("%1").arg(mode & 07777, 4, 8, QLatin1Char('0'));
}

} // namespace

SingleInstance::SingleInstance(QString dataFolder, QString socketFolder, QObject* parent)
    : QObject(parent)
    , dataFolder_(std::move(dataFolder))
    , socketFolder_(std::move(socketFolder)) {
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
}

SingleInstance::~SingleInstance() {
    // Closed while the lock is still held, since closing removes the socket file. After the lock
    // is dropped, a new copy could already be listening at the same path and would lose its
    // socket.
    server_.close();
    if (lockFd_ >= 0) {
        ::close(lockFd_); // drops the flock
    }
}

QString SingleInstance::defaultSocketFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && runtime.startsWith('/') && QFileInfo(QString::fromLocal8Bit(runtime)).isDir()) {
        return QString::fromLocal8Bit(runtime) + QStringLiteral("/tallyloom");
    }
    // The temporary folder is shared between users, so the user's number keeps their folders
    // apart, as in /tmp/tallyloom-1000.
    return QDir::tempPath() + QStringLiteral("/tallyloom-%1").arg(::getuid());
}

// Returns nothing when the folder is fit for use, otherwise the message to show. It makes one
// level only; the parent must exist.
std::optional<QString> SingleInstance::makePrivateFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    bool created = false;
    // A folder that is already there is no error; the checks below decide whether it will do.
    if (::mkdir(path.constData(), 0700) == 0) {
        created = true;
    } else if (errno != EEXIST) {
        return tr("The folder %1 could not be created: %2.").arg(folder, errnoText());
    }
    // Checked on the open folder itself, so nothing can be swapped in between check and use.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Saved because the lstat below may overwrite errno, and the message must give the reason
        // open() failed.
        const int openError = errno;
        struct stat named {};
        if (::lstat(path.constData(), &named) == 0 && S_ISLNK(named.st_mode)) {
            return tr("The folder %1 is a symbolic link; it is refused, as the sockets must live "
                      "in a private folder of their own.")
                .arg(folder);
        }
        errno = openError;
        return tr("The folder %1 could not be opened: %2.").arg(folder, errnoText());
    }
    struct stat status {};
    std::optional<QString> problem;
    if (::fstat(fd, &status) != 0) {
        problem = tr("The folder %1 could not be checked: %2.").arg(folder, errnoText());
    } else if (status.st_uid != ::getuid()) {
        problem = tr("The folder %1 belongs to another user.").arg(folder);
    } else if ((status.st_mode & 07777) != 0700) {
        // A folder we just made can only differ through an odd umask; one found like this may
        // have been open to others, so it is not trusted.
        if (!created || ::fchmod(fd, 0700) != 0) {
            problem = tr("The folder %1 can be entered by other users (mode %2); it must be "
                         "private (0700).")
                          .arg(folder)
                          .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
        }
    }
    ::close(fd);
    return problem;
}

// The order matters. Nothing but creating the data folder happens before the lock is held, so a
// second copy cannot disturb the first one's socket or record. The record comes last, since it
// sends other copies to a socket that should be there by then.
SingleInstance::Outcome SingleInstance::start() {
    // The result is not looked at: if the folder could not be made, the open below fails and gives
    // the reason.
    QDir().mkpath(dataFolder_);
    // The folder's own descriptor: a link to the folder is followed, as the store follows it.
    lockFd_ = ::open(QFile::encodeName(dataFolder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        // Only EWOULDBLOCK means that another copy holds the lock. Any other error, such as a file
        // system without locks, ends the start.
        if (lockFd_ >= 0 && errno == EWOULDBLOCK) {
            ::close(lockFd_);
            lockFd_ = -1;
            return askFirstInstance();
        }
        // The message is built before refuse() runs, so errno is read before the descriptor is
        // closed.
        return refuse(Outcome::lockFailed,
                      tr("Tallyloom cannot lock its data folder %1: %2. It does not start, so that "
                         "two copies never overwrite each other's saves.")
                          .arg(dataFolder_, errnoText()));
    }
    struct stat folder {};
    if (::fstat(lockFd_, &folder) != 0 || folder.st_uid != ::getuid()) {
        return refuse(
            Outcome::lockFailed,
            tr("Tallyloom does not start: its data folder %1 belongs to another user.").arg(dataFolder_));
    }
    makePrivate();

    if (std::optional<QString> problem = makePrivateFolder(socketFolder_)) {
        return refuse(Outcome::unsafeFolder, *problem);
    }
    const QString socketPath = socketFolder_ + QLatin1Char('/') + socketName(dataFolder_);
    removeStaleSockets(socketPath);
    // A socket at our own name was skipped above. With the lock held it can only be a leftover,
    // and it would keep listen() from binding.
    QLocalServer::removeServer(socketPath);
    // Must be set before listen(), which applies it when it creates the socket.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(socketPath);
    writeInstanceRecord(socketPath);
    return Outcome::first;
}

// Gives the lock back as well, so a refused start does not keep the folder locked while the
// message is shown.
SingleInstance::Outcome SingleInstance::refuse(Outcome outcome, const QString& message) {
    message_ = message;
    if (lockFd_ >= 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
    return outcome;
}

// The folder and the database hold the user's business; others may have been able to read
// them for a while, which is told, but from now on they cannot.
void SingleInstance::makePrivate() {
    struct stat folder {};
    // Group and other bits are what counts: 0755 leaves 055 and is changed, 0700 leaves 0. The
    // notice gives the old mode, read before the change. If the change fails, there is no notice
    // and the start goes on.
    if (::fstat(lockFd_, &folder) == 0 && (folder.st_mode & 077) != 0 && ::fchmod(lockFd_, 0700) == 0) {
        notices_ << tr("The data folder %1 was open to other users (mode %2); it is now private "
                       "(0700).")
                        .arg(dataFolder_, modeText(folder.st_mode));
    }
    // Opened relative to the locked folder, so it is the file in that very folder. O_NONBLOCK
    // keeps a pipe of this name from hanging the start. A missing file, as on a first run, needs
    // nothing.
    const int file = ::openat(lockFd_, "database.json", O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return;
    }
    struct stat status {};
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::getuid() &&
        (status.st_mode & 077) != 0 && ::fchmod(file, 0600) == 0) {
        notices_ << tr("The database %1/database.json was readable by other users (mode %2); it "
                       "is now private (0600).")
                        .arg(dataFolder_, modeText(status.st_mode));
    }
    ::close(file);
}

// Sockets of copies that were killed stay behind; those of live copies (of other data folders)
// accept connections, even when stopped, and are kept.
void SingleInstance::removeStaleSockets(const QString& ownSocket) {
    // Sockets are listed only with QDir::System; a plain file listing would leave them out.
    const QStringList names =
        QDir(socketFolder_)
            .entryList({QStringLiteral("instance-*.sock")}, QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString path = socketFolder_ + QLatin1Char('/') + name;
        if (path != ownSocket && isStaleSocket(QFile::encodeName(path))) {
            ::unlink(QFile::encodeName(path).constData());
        }
    }
}

// Written whole under a temporary name and renamed into place, so a later launch never reads
// half a record, and whatever sat at the name (a link, another user's file) is replaced, not
// written through.
void SingleInstance::writeInstanceRecord(const QString& socketPath) {
    InstanceRecord record;
    // Stored as the file system's own bytes; askFirstInstance() turns them back with decodeName().
    record.socketPath = QFile::encodeName(socketPath).toStdString();
    record.pid = ::getpid();
    const std::string text = record.text();
    const QByteArray finalPath =
        QFile::encodeName(dataFolder_ + QLatin1Char('/') + QLatin1String(kInstanceFileName));
    // In the same folder as the final name, because a rename replaces a file in one step only
    // within one file system.
    QByteArray temp = finalPath + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    // A failure here is silent: this copy runs on, and later ones have only whatever record was
    // there before.
    if (fd < 0) {
        return;
    }
    bool written = true;
    // write() may take only part of the text, so the loop goes on from what is done. An
    // interrupted call is repeated; zero or another error ends the loop as a failure.
    for (std::size_t done = 0; done < text.size() && written;) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        written = wrote > 0;
        done += written ? static_cast<std::size_t>(wrote) : 0;
    }
    // The descriptor is closed in every case, and the rename is reached only after a complete
    // write and a good close. Otherwise the temporary file is removed.
    if (::close(fd) != 0 || !written || ::rename(temp.constData(), finalPath.constData()) != 0) {
        ::unlink(temp.constData());
    }
}

SingleInstance::Outcome SingleInstance::askFirstInstance() {
    // One deadline covers all the rounds, so retries do not add up to a longer wait.
    QDeadlineTimer deadline(kAnswerPatienceMs);
    while (true) {
        // The first instance writes its record right after taking the lock.
        const std::optional<InstanceRecord> record =
            readInstanceRecord(QFile::encodeName(dataFolder_).toStdString());
        const QString socketPath =
            record ? QFile::decodeName(QByteArray::fromStdString(record->socketPath)) : QString();
        // The record is read afresh in each round: it may not be written yet, or may still be that
        // of an earlier run.
        if (!socketPath.isEmpty()) {
            QLocalSocket socket;
            socket.connectToServer(socketPath);
            if (socket.waitForConnected(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())))) {
                socket.write(kRaiseMessage);
                socket.flush();
                // A stopped process still accepts connections in the kernel: only its answer counts.
                while (!deadline.hasExpired()) {
                    if (socket.canReadLine() && socket.readLine() == kRaisedAnswer) {
                        return Outcome::handedOver;
                    }
                    // The other side hung up without answering; the outer loop tries again from
                    // the record.
                    if (socket.state() != QLocalSocket::ConnectedState) {
                        break;
                    }
                    socket.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
                }
                // The answer may have come during the last wait, just as the deadline ran out.
                if (socket.canReadLine() && socket.readLine() == kRaisedAnswer) {
                    return Outcome::handedOver;
                }
            }
        }
        if (deadline.hasExpired()) {
            break;
        }
        QThread::msleep(50);
    }
    message_ = tr("Tallyloom is already running for %1, but it does not answer. Quit it (or end "
                  "its process) and start Tallyloom again.")
                   .arg(dataFolder_);
    return Outcome::otherUnreachable;
}

void SingleInstance::acceptConnection() {
    // One signal may stand for several waiting connections, so all of them are taken.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        // Without this, each request's socket would stay until the server is destroyed.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Part of a line stays in the socket's buffer until its newline arrives.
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
