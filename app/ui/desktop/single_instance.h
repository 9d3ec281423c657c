#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

namespace tallyloom {

// One running program per user, so two processes never overwrite each other's saves. The first
// holds a lock file and listens on a local socket beside it; a later one asks it to come forward.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        first,           // this process runs the program
        handedOver,      // another instance was asked to raise its workspace
        otherUnreachable // another instance holds the lock but does not answer
    };

    // `folder` holds the lock and the socket; by default the user's runtime folder.
    explicit SingleInstance(QString folder = defaultFolder(), QObject* parent = nullptr);
    ~SingleInstance() override;

    Outcome start();
    static QString defaultFolder();

signals:
    void raiseRequested();

private:
    void acceptConnection();

    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};

} // namespace tallyloom
