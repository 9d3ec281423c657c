#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace tallyloom {

// One running program per data folder, so two processes never overwrite each other's saves.
// The first takes an flock on the data folder itself (the kernel drops it when the process
// dies, whatever the environment says; no file inside can be swapped or removed to get past
// it) and writes the path of the socket it listens on and its pid into the instance record
// (state/instance_record.h); a later launch reads that path and asks the first to come forward.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        first,            // this process runs the program
        handedOver,       // the first instance answered and raised its workspace
        otherUnreachable, // the first instance holds the lock but did not answer in time
        unsafeFolder,     // the socket's folder is not private to this user
        lockFailed        // the data folder cannot be locked: the program must not run
    };

    // `dataFolder` holds the lock; `socketFolder` the socket (a private folder of its own).
    explicit SingleInstance(QString dataFolder, QString socketFolder = defaultSocketFolder(),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    Outcome start();
    // Why start() did not return `first`, in a sentence for a dialog and stderr.
    QString message() const { return message_; }
    // What start() mended on the way (a data folder or database open to other users), each in
    // a sentence; said once, since the next start finds nothing to mend.
    QStringList notices() const { return notices_; }

    // $XDG_RUNTIME_DIR/tallyloom, else tallyloom-<uid> in the temp folder.
    static QString defaultSocketFolder();
    // Creates `folder` (0700) when missing and checks that it is a real folder of this user that
    // nobody else can enter; the reason when it is not.
    static std::optional<QString> makePrivateFolder(const QString& folder);

    // How long a later launch waits for the first instance's answer.
    static constexpr int kAnswerPatienceMs = 2000;

signals:
    void raiseRequested();

private:
    void acceptConnection();
    Outcome askFirstInstance();
    Outcome refuse(Outcome outcome, const QString& message);
    void makePrivate();
    void removeStaleSockets(const QString& ownSocket);
    void writeInstanceRecord(const QString& socketPath);

    QString dataFolder_;
    QString socketFolder_;
    QString message_;
    QStringList notices_;
    int lockFd_ = -1;
    QLocalServer server_;
};

} // namespace tallyloom
