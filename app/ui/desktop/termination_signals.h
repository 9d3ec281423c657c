#pragma once

#include <QObject>

class QSocketNotifier;

namespace tallyloom {

// SIGTERM and SIGINT as a Qt signal on the main thread, so that a terminated app quits as the
// Quit command does (waiting for the save in progress) instead of dying mid-write. One per process.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace tallyloom
