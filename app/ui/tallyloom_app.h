#pragma once

#include "database/local_database_store.h"
#include "state/tallyloom_app_state.h"
#include "ui/desktop/qt_platform.h"

#include <QObject>
#include <QRect>
#include <QSessionManager>

#include <memory>
#include <thread>

namespace tallyloom {

class ControlService;
class AwayPresenter;
class DesktopNotifications;
class MenuBarPopoverView;
class TrayItem;
class WorkspaceWindow;

// The application object: one store, one state and one set of windows for the whole run.
class TallyloomApp : public QObject {
    Q_OBJECT
public:
    enum class Presence {
        tray,      // the tray item is the program; closing the workspace leaves it running
        windowOnly // no tray (yet): the workspace is the program, offers the timer panel and
                   // quits on close until a tray host appears
    };

    enum class Load {
        now,         // the document is read before the constructor returns
        inBackground // loadInBackground() reads it while the windows show that it is loading
    };

    // `platform` outlives the application object.
    TallyloomApp(LocalDatabaseStore store, QtPlatform& platform, Presence presence, QObject* parent = nullptr,
                 Load load = Load::now);
    ~TallyloomApp() override;

    // Reads the document on a worker thread; documentLoaded() or loadFailed() follows on this
    // thread. The lock on the data folder is the caller's, taken before.
    void loadInBackground();

    // Puts the program on screen: the workspace window, and the tray item where a tray exists.
    void start();
    // A tray host appeared after start: the item joins it, and closing the workspace no longer
    // quits. Does nothing when the item is there already.
    void addTray();
    // Where the app is and where its data lives, in one line for the terminal that started it.
    QString whereaboutsLine() const;
    // Takes the control interface's name on the session bus; false (and why) when it cannot.
    bool publishControlInterface(QString* error = nullptr);
    // Opens the workspace window, or brings the open one forward.
    void showWorkspace();
    // Opens the timer panel beside `anchor`, or closes it when it is open.
    void toggleTimerPanel(const QRect& anchor);

    TallyloomAppState& state() { return *state_; }
    QtPlatform& platform() { return platform_; }
    WorkspaceWindow& workspace() { return *workspace_; }
    MenuBarPopoverView& popover() { return *popover_; }
    TrayItem* tray() { return tray_.get(); }
    ControlService* control() { return control_; }
    AwayPresenter* away() { return away_; }

signals:
    void quitRequested();
    // The document is in place and the views follow it.
    void documentLoaded();
    // The database is there but cannot be read; nothing was put in its place, the windows are
    // hidden and nothing was or will be saved.
    void loadFailed(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // SIGTERM and SIGINT quit as the Quit command does, after the pending save.
    void quitOnTerminationSignals();

private:
    // Quits once the pending save is written, except that when it failed the user is asked first:
    // quitting then loses what is on screen but not on disk.
    void requestQuit();
    // Logout: the pending save is written, and a failed one can stop the logout.
    void commitData(QSessionManager& manager);
    bool userQuitsDespiteFailedSave();
    void openTimerPanelNearPointer();
    void finishLoading(AppDatabase db);

    QtPlatform& platform_;
    std::unique_ptr<TallyloomAppState> state_;
    std::unique_ptr<WorkspaceWindow> workspace_;
    std::unique_ptr<MenuBarPopoverView> popover_;
    std::unique_ptr<TrayItem> tray_;
    ControlService* control_ = nullptr;
    DesktopNotifications* notifications_ = nullptr;
    AwayPresenter* away_ = nullptr;
    bool started_ = false;
    std::thread loader_;
};

} // namespace tallyloom
