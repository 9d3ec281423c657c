#pragma once

#include <QObject>

namespace tallyloom {

// Whether a StatusNotifier host (the desktop panel's tray) runs on the session bus, now and
// later: start-up never waits for one, and a panel that starts after the app still gets the
// tray item.
class TrayHostWatch : public QObject {
    Q_OBJECT
public:
    explicit TrayHostWatch(QObject* parent = nullptr);

    // Asks the watcher now (a short call); false without a session bus or watcher.
    static bool hostRegistered();

signals:
    // A host is there now: its watcher came onto the bus with one, or one registered.
    void hostAppeared();

private slots:
    void checkHost();
};

} // namespace tallyloom
