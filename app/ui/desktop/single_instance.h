#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <optional>

namespace tallyloom {

// One running program per data folder, so two processes never overwrite each other's saves.
// The first takes an flock on a lock file inside the data folder (the kernel drops it when the
// process dies, whatever the environment says) and writes there the path of the socket it
// listens on; a later launch reads that path and asks the first to come forward.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        first,            // this process runs the program
        handedOver,       // the first instance answered and raised its workspace
        otherUnreachable, // the first instance holds the lock but did not answer in time
        unsafeFolder      // the socket's folder is not private to this user
    };

    // `dataFolder` holds the lock; `socketFolder` the socket (a private folder of its own).
    explicit SingleInstance(QString dataFolder, QString socketFolder = defaultSocketFolder(),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    Outcome start();
    // Why start() did not return `first`, in a sentence for a dialog and stderr.
    QString message() const { return message_; }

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

    QString dataFolder_;
    QString socketFolder_;
    QString message_;
    int lockFd_ = -1;
    QLocalServer server_;
};

} // namespace tallyloom
