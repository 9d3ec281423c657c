#include "ui/tallyloom_app.h"

#include "ui/desktop/away_presenter.h"
#include "ui/desktop/desktop_notifications.h"
#include "ui/desktop/termination_signals.h"
#include "ui/desktop/toolkit_settings.h"
#ifdef TALLYLOOM_HAVE_QTDBUS
#include "ui/desktop/control_service.h"
#endif
#include "ui/tray/menu_bar_popover_view.h"
#include "ui/tray/tray_item.h"
#include "ui/workspace/workspace_window.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace tallyloom {

TallyloomApp::TallyloomApp(LocalDatabaseStore store, QtPlatform& platform, Presence presence, QObject* parent,
                           Load load)
    : QObject(parent)
    , platform_(platform)
    , state_(load == Load::now ? std::make_unique<TallyloomAppState>(std::move(store), platform_)
                               : std::make_unique<TallyloomAppState>(std::move(store), platform_,
                                                                     TallyloomAppState::LoadLater{}))
    , workspace_(std::make_unique<WorkspaceWindow>(*state_, platform_))
    , popover_(std::make_unique<MenuBarPopoverView>(*state_)) {
    keepToolkitSettingsIn(state_->store().directoryURL());
    platform_.setDialogParent(workspace_.get());
    // The File menu's commands answer in the timer panel too, so they work with the workspace closed.
    popover_->addAction(workspace_->importAction());
    popover_->addAction(workspace_->exportAction());
    popover_->addAction(workspace_->quitAction());

    connect(workspace_.get(), &WorkspaceWindow::quitRequested, this, &TallyloomApp::requestQuit);
    connect(workspace_.get(), &WorkspaceWindow::timerPanelRequested, this, [this] {
        // Beside the tray icon where its place is known; else beside the window's top right
        // corner, under the top bar's timer control.
        if (tray_ && tray_->kind() == TrayItem::Kind::systemTray && tray_->iconGeometry().isValid()) {
            toggleTimerPanel(tray_->iconGeometry());
            return;
        }
        const QRect frame = workspace_->frameGeometry();
        toggleTimerPanel(QRect(frame.right() - 200, frame.top() + 40, 180, 40));
    });
    connect(popover_.get(), &MenuBarPopoverView::openWorkspaceRequested, this, &TallyloomApp::showWorkspace);
    connect(popover_.get(), &MenuBarPopoverView::quitRequested, this, &TallyloomApp::requestQuit);
    // Once a tray exists, closing the workspace only hides it.
    workspace_->installEventFilter(this);

#ifdef TALLYLOOM_HAVE_QTDBUS
    control_ = new ControlService(*state_, platform_, this);
    connect(control_, &ControlService::showWorkspaceRequested, this, &TallyloomApp::showWorkspace);
    connect(control_, &ControlService::showTimerPanelRequested, this,
            &TallyloomApp::openTimerPanelNearPointer);
#endif

    notifications_ = new DesktopNotifications(this);
    away_ = new AwayPresenter(*state_, *notifications_, [this]() -> QWidget* {
        if (workspace_->isVisible()) {
            return workspace_.get();
        }
        return popover_->isVisible() ? popover_.get() : nullptr;
    });
    away_->setDialogOwner(workspace_.get());
    popover_->setDialogOwner(workspace_.get());

    if (presence == Presence::tray) {
        addTray();
    } else {
        workspace_->becomeMainWindow();
    }

    // However the program ends, nothing handed to the saver is left behind.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TallyloomApp::commitData, Qt::DirectConnection);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { state_->finishSaving(); });
    // Once the windows stand, so that a merge's banner and redraw reach them; and only over the
    // real document.
    if (!state_->isLoading()) {
        state_->sync().resume();
    }
}

void TallyloomApp::loadInBackground() {
    if (!state_->isLoading() || loader_.joinable()) {
        return;
    }
    loader_ = std::thread([this] {
        auto db = std::make_shared<AppDatabase>(state_->readDocument());
        QMetaObject::invokeMethod(
            this, [this, db] { finishLoading(std::move(*db)); }, Qt::QueuedConnection);
    });
}

void TallyloomApp::finishLoading(AppDatabase db) {
    loader_.join();
    // A database that is there but cannot be read now is never replaced by another document.
    if (const auto& failure = state_->store().lastLoad().failure) {
        popover_->hide();
        workspace_->hide();
        tray_.reset();
        const QString message = QString::fromStdString(failure->message);
#ifdef TALLYLOOM_HAVE_QTDBUS
        control_->documentUnreadable(message);
#endif
        emit loadFailed(message);
        return;
    }
    state_->installDocument(std::move(db));
    state_->sync().resume();
#ifdef TALLYLOOM_HAVE_QTDBUS
    control_->documentLoaded();
#endif
    emit documentLoaded();
}

void TallyloomApp::quitOnTerminationSignals() {
    connect(new TerminationSignals(this), &TerminationSignals::terminationRequested, this,
            &TallyloomApp::requestQuit);
}

void TallyloomApp::commitData(QSessionManager& manager) {
    state_->finishSaving();
    if (!state_->lastSaveFailed() || !manager.allowsInteraction()) {
        return;
    }
    if (!userQuitsDespiteFailedSave()) {
        manager.cancel();
    }
    manager.release();
}

bool TallyloomApp::userQuitsDespiteFailedSave() {
    QMessageBox ask(QMessageBox::Warning, tr("Quit Tallyloom?"),
                    tr("Your latest changes could not be saved. If you quit now, they are lost."),
                    QMessageBox::NoButton, workspace_->isVisible() ? workspace_.get() : nullptr);
    QPushButton* quit = ask.addButton(tr("Quit Anyway"), QMessageBox::DestructiveRole);
    ask.addButton(QMessageBox::Cancel);
    ask.setDefaultButton(QMessageBox::Cancel);
    ask.exec();
    return ask.clickedButton() == quit;
}

TallyloomApp::~TallyloomApp() {
    // The reader holds the store; a quit while loading waits for it.
    if (loader_.joinable()) {
        loader_.join();
    }
    workspace_->removeEventFilter(this);
    // They observe the state, which goes before QObject's children do.
    delete away_;
    delete control_;
}

void TallyloomApp::start() {
    started_ = true;
    showWorkspace();
    if (tray_) {
        tray_->show();
    }
}

void TallyloomApp::addTray() {
    if (tray_) {
        return;
    }
    tray_ = std::make_unique<TrayItem>(*state_);
    connect(tray_.get(), &TrayItem::popoverToggleRequested, this, &TallyloomApp::toggleTimerPanel);
    connect(tray_.get(), &TrayItem::openWorkspaceRequested, this, &TallyloomApp::showWorkspace);
    connect(tray_.get(), &TrayItem::quitRequested, this, &TallyloomApp::requestQuit);
    if (started_) {
        tray_->show();
    }
}

bool TallyloomApp::publishControlInterface(QString* error) {
    if (!control_) {
        if (error) {
            *error = QStringLiteral("built without D-Bus");
        }
        return false;
    }
    return control_->publish(error);
}

QString TallyloomApp::whereaboutsLine() const {
    QString folder = QString::fromStdString(state_->store().directoryURL().string());
    const QString home = QDir::homePath();
    if (folder.startsWith(home + QLatin1Char('/'))) {
        folder = QStringLiteral("~") + folder.mid(home.size());
    }
    const QString where =
        tray_ ? QStringLiteral("in the tray and its window (closing the window keeps it running)")
              : QStringLiteral("in its window (no tray found; closing the window quits)");
    return QStringLiteral("Tallyloom is running %1; data in %2").arg(where, folder);
}

bool TallyloomApp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == workspace_.get() && event->type() == QEvent::Close && tray_) {
        // Accepted without the window's own handling, which would quit a tray-less program.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TallyloomApp::openTimerPanelNearPointer() {
    if (popover_->isVisible()) {
        popover_->raise();
        popover_->activateWindow();
        return;
    }
    if (tray_ && tray_->kind() == TrayItem::Kind::systemTray && tray_->iconGeometry().isValid()) {
        popover_->popupBeside(tray_->iconGeometry());
        return;
    }
    popover_->popupBeside(QRect(QCursor::pos(), QSize(1, 1)));
}

void TallyloomApp::requestQuit() {
    state_->finishSaving();
    if (state_->lastSaveFailed()) {
        if (!userQuitsDespiteFailedSave()) {
            // Closing the only window asked; without a tray the program must stay visible. Queued:
            // the close in progress hides the window once this returns.
            if (!tray_) {
                QTimer::singleShot(0, this, &TallyloomApp::showWorkspace);
            }
            return;
        }
    }
    emit quitRequested();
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
    if (popover_->closedMomentsAgo()) {
        return;
    }
    popover_->popupBeside(anchor);
}

} // namespace tallyloom
