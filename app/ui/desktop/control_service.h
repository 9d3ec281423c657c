#pragma once

#include "state/tallyloom_app_state.h"

#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace tallyloom {

class StateSignals;

// The running app's D-Bus control interface (org.tallyloom.Tallyloom1, the adaptor generated
// from org.tallyloom.Tallyloom1.xml). Every call goes through the state's operations, so
// banners, saves and undo behave as for a click.
class ControlService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_PROPERTY(bool Running READ running)
public:
    // `platform` (its clock) outlives the service.
    ControlService(TallyloomAppState& state, Platform& platform, QObject* parent = nullptr);
    ~ControlService() override;

    // Exports the object and takes org.tallyloom.Tallyloom on the session bus; false (with the
    // reason in `error`) when there is no bus or another process owns the name.
    bool publish(QString* error = nullptr);

    bool running() const { return state_.isTimerRunning(); }

    // The document read at start-up is in place: the calls that waited for it run now, in the
    // order they came.
    void documentLoaded();
    // It could not be read: the calls that waited are told so, and the app is about to end.
    void documentUnreadable(const QString& message);

public slots:
    void StartTimer(const QString& client, const QString& project, const QString& task, const QString& notes);
    QString StopTimer();
    void DiscardTimer();
    bool ToggleTimer();
    QVariantMap Status();
    void EnableSync(const QString& folder, const QString& computerName);
    void DisableSync();
    QString SyncStatus(const QString& form);
    void ShowWorkspace();
    void ShowTimerPanel();

signals:
    void TimerStarted();
    void TimerStopped(const QString& entryId);
    void showWorkspaceRequested();
    void showTimerPanelRequested();

private:
    // While the document loads, a call is kept to be answered once it is there instead of
    // acting on the empty stand-in; true when this call was kept.
    bool waitForDocument();
    // Runs a kept call again and sends its reply.
    void answer(const QDBusMessage& call);
    void fail(const char* name, const QString& message);
    // Replies with an error when the change could not be saved; true when it did so.
    bool failIfNotSaved();
    void noticeChanges();

    TallyloomAppState& state_;
    Platform& platform_;
    StateSignals* signals_;
    bool wasRunning_;
    std::optional<Uuid> firstEntry_;
    bool published_ = false;
    std::vector<QDBusMessage> waiting_;
    const QDBusMessage* answering_ = nullptr; // the kept call being run again
    bool answered_ = false;                   // ... and an error already sent for it
    struct TodayHours {
        std::uint64_t generation;
        std::string day;
        double hours;
    };
    std::optional<TodayHours> todayHours_;
};

} // namespace tallyloom
