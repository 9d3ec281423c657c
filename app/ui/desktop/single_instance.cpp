#include "ui/desktop/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace tallyloom {

namespace {

constexpr char kRaiseMessage[] = "raise\n";
// A first instance that is still starting up gets this long to begin listening.
constexpr int kConnectPatienceMs = 3000;

} // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent)
    : QObject(parent)
    , folder_(std::move(folder)) {
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
}

SingleInstance::~SingleInstance() {
    server_.close();
}

QString SingleInstance::defaultFolder() {
    // The runtime folder is private to the user (0700); the temp fallback carries the uid.
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
    return QDir::tempPath() + QStringLiteral("/tallyloom-%1").arg(::getuid());
}

SingleInstance::Outcome SingleInstance::start() {
    QDir().mkpath(folder_);
    const QString socketPath = folder_ + QStringLiteral("/tallyloom.sock");
    lock_ = std::make_unique<QLockFile>(folder_ + QStringLiteral("/tallyloom.lock"));
    lock_->setStaleLockTime(0); // only a lock of a process that is gone is stale

    if (lock_->tryLock(0) || lock_->error() != QLockFile::LockFailedError) {
        // Either ours now, or the folder is unusable; a guard we cannot set must not stop the
        // program from starting.
        QLocalServer::removeServer(socketPath);
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        server_.listen(socketPath);
        return Outcome::first;
    }

    QDeadlineTimer deadline(kConnectPatienceMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(500)) {
            socket.write(kRaiseMessage);
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return Outcome::handedOver;
        }
        QThread::msleep(100);
    }
    return Outcome::otherUnreachable;
}

void SingleInstance::acceptConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == kRaiseMessage)
                    emit raiseRequested();
            }
        });
    }
}

} // namespace tallyloom
