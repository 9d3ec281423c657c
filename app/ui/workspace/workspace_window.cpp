#include "ui/workspace/workspace_window.h"

#include "ui/widgets/style.h"
#include "ui/workspace/workspace_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>

namespace tallyloom {

WorkspaceWindow::WorkspaceWindow(TallyloomAppState& state, QtPlatform& platform, QWidget* parent)
    : QMainWindow(parent)
    , view_(new WorkspaceView(state, platform)) {
    setObjectName(QStringLiteral("workspace"));
    setWindowTitle(QStringLiteral("Tallyloom"));
    setWindowIcon(style::icon(QStringLiteral("clock.badge.checkmark"), style::accent()));
    setCentralWidget(view_);
    setMinimumSize(880, 580);
    resize(980, 640);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    import_ = file->addAction(QStringLiteral("Import Harvest CSV…"));
    import_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    export_ = file->addAction(QStringLiteral("Export CSV Backup…"));
    export_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    file->addSeparator();
    quit_ = file->addAction(QStringLiteral("Quit"));
    quit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit_->setMenuRole(QAction::QuitRole);

    connect(import_, &QAction::triggered, this, [&state] { state.importHarvestCSV(); });
    connect(export_, &QAction::triggered, this, [&state] { state.exportCSVBackup(); });
    connect(quit_, &QAction::triggered, this, &WorkspaceWindow::quitRequested);
}

void WorkspaceWindow::becomeMainWindow() {
    quitOnClose_ = true;
    if (timerPanel_)
        return;
    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    timerPanel_ = viewMenu->addAction(QStringLiteral("Timer Panel"));
    timerPanel_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(timerPanel_, &QAction::triggered, this, &WorkspaceWindow::timerPanelRequested);
}

void WorkspaceWindow::bringForward() {
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void WorkspaceWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (quitOnClose_)
        emit quitRequested();
}

} // namespace tallyloom
