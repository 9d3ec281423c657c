#include "ui/tallyloom_app.h"

#include "ui/desktop/toolkit_settings.h"
#include "ui/tray/menu_bar_popover_view.h"
#include "ui/tray/tray_item.h"
#include "ui/workspace/workspace_window.h"

#include <QAction>

namespace tallyloom {

TallyloomApp::TallyloomApp(LocalDatabaseStore store, QtPlatform& platform, Presence presence, QObject* parent)
    : QObject(parent)
    , platform_(platform)
    , state_(std::make_unique<TallyloomAppState>(std::move(store), platform_))
    , workspace_(std::make_unique<WorkspaceWindow>(*state_, platform_))
    , popover_(std::make_unique<MenuBarPopoverView>(*state_))
    , presence_(presence) {
    keepToolkitSettingsIn(state_->store().directoryURL());
    platform_.setDialogParent(workspace_.get());
    // The File menu's commands answer in the timer panel too, so they work with the workspace closed.
    popover_->addAction(workspace_->importAction());
    popover_->addAction(workspace_->exportAction());
    popover_->addAction(workspace_->quitAction());

    connect(workspace_.get(), &WorkspaceWindow::quitRequested, this, &TallyloomApp::quitRequested);
    connect(workspace_.get(), &WorkspaceWindow::timerPanelRequested, this, [this] {
        // Beside the window's top right corner, under the top bar's timer control.
        const QRect frame = workspace_->frameGeometry();
        toggleTimerPanel(QRect(frame.right() - 200, frame.top() + 40, 180, 40));
    });
    connect(popover_.get(), &MenuBarPopoverView::openWorkspaceRequested, this, &TallyloomApp::showWorkspace);
    connect(popover_.get(), &MenuBarPopoverView::quitRequested, this, &TallyloomApp::quitRequested);

    if (presence_ == Presence::tray) {
        tray_ = std::make_unique<TrayItem>(*state_);
        connect(tray_.get(), &TrayItem::popoverToggleRequested, this, &TallyloomApp::toggleTimerPanel);
        connect(tray_.get(), &TrayItem::openWorkspaceRequested, this, &TallyloomApp::showWorkspace);
        connect(tray_.get(), &TrayItem::quitRequested, this, &TallyloomApp::quitRequested);
    } else {
        workspace_->becomeMainWindow();
    }
}

TallyloomApp::~TallyloomApp() = default;

void TallyloomApp::start() {
    if (tray_)
        tray_->show();
    else
        showWorkspace();
}

void TallyloomApp::showWorkspace() {
    workspace_->bringForward();
}

void TallyloomApp::toggleTimerPanel(const QRect& anchor) {
    if (popover_->isVisible()) {
        popover_->hide();
        return;
    }
    // The press on the tray icon that closed the panel arrives here as a fresh click.
    if (popover_->closedMomentsAgo())
        return;
    popover_->popupBeside(anchor);
}

} // namespace tallyloom
