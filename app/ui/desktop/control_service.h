#pragma once

#include "state/tallyloom_app_state.h"

#include <QDBusContext>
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
    struct TodayHours {
        std::uint64_t generation;
        std::string day;
        double hours;
    };
    std::optional<TodayHours> todayHours_;
};

} // namespace tallyloom
