#pragma once

#include "state/tallyloom_app_state.h"

#include <QMainWindow>

class QAction;
class QLineEdit;

namespace tallyloom {

class QtPlatform;
class WorkspaceView;

// The one workspace window: the workspace view and the File menu with the CSV commands.
class WorkspaceWindow : public QMainWindow {
    Q_OBJECT
public:
    WorkspaceWindow(TallyloomAppState& state, QtPlatform& platform, QWidget* parent = nullptr);

    // Without a tray the window is the program: it offers the timer panel and quits on close.
    void becomeMainWindow();
    // Shows the window, or brings the open one forward.
    void bringForward();

    WorkspaceView* view() const { return view_; }
    QAction* importAction() const { return import_; }
    QAction* exportAction() const { return export_; }
    QAction* quitAction() const { return quit_; }
    QAction* timerPanelAction() const { return timerPanel_; }

signals:
    void quitRequested();
    void timerPanelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addKeyboardCommands(TallyloomAppState& state);

    WorkspaceView* view_;
    QAction* import_;
    QAction* export_;
    QAction* quit_;
    QAction* timerPanel_ = nullptr;
    QLineEdit* search_ = nullptr;
    bool quitOnClose_ = false;
};

} // namespace tallyloom
