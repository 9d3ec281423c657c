#pragma once

#include "database/local_database_store.h"
#include "state/tallyloom_app_state.h"
#include "ui/desktop/qt_platform.h"

#include <QObject>
#include <QRect>

#include <memory>

namespace tallyloom {

class MenuBarPopoverView;
class TrayItem;
class WorkspaceWindow;

// The application object: one store, one state and one set of windows for the whole run.
class TallyloomApp : public QObject {
    Q_OBJECT
public:
    enum class Presence {
        tray,      // the tray item is the program; the workspace opens on demand
        windowOnly // no tray: the workspace is the program and offers the timer panel
    };

    // `platform` outlives the application object.
    TallyloomApp(LocalDatabaseStore store, QtPlatform& platform, Presence presence,
                 QObject* parent = nullptr);
    ~TallyloomApp() override;

    // Puts the program on screen: the tray item, or the workspace where no tray exists.
    void start();
    // Opens the workspace window, or brings the open one forward.
    void showWorkspace();
    // Opens the timer panel beside `anchor`, or closes it when it is open.
    void toggleTimerPanel(const QRect& anchor);

    TallyloomAppState& state() { return *state_; }
    QtPlatform& platform() { return platform_; }
    WorkspaceWindow& workspace() { return *workspace_; }
    MenuBarPopoverView& popover() { return *popover_; }
    TrayItem* tray() { return tray_.get(); }

signals:
    void quitRequested();

private:
    QtPlatform& platform_;
    std::unique_ptr<TallyloomAppState> state_;
    std::unique_ptr<WorkspaceWindow> workspace_;
    std::unique_ptr<MenuBarPopoverView> popover_;
    std::unique_ptr<TrayItem> tray_;
    Presence presence_;
};

} // namespace tallyloom
