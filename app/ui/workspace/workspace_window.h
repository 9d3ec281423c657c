#pragma once

#include "state/tallyloom_app_state.h"

#include <QMainWindow>

#include <vector>

class QAction;
class QLineEdit;
class QStackedWidget;

namespace tallyloom {

class QtPlatform;
class WorkspaceView;

// The one workspace window: the workspace view, the File menu with the CSV commands, the Edit
// menu with undo, redo and a new entry, and the View menu with the timer panel.
class WorkspaceWindow : public QMainWindow {
    Q_OBJECT
public:
    WorkspaceWindow(TallyloomAppState& state, QtPlatform& platform, QWidget* parent = nullptr);

    // Without a tray the window is the program: it quits on close.
    void becomeMainWindow();
    // Shows the window, or brings the open one forward.
    void bringForward();

    WorkspaceView* view() const { return view_; }
    QAction* importAction() const { return import_; }
    QAction* exportAction() const { return export_; }
    QAction* quitAction() const { return quit_; }
    // Edit ▸ "Undo {action}" (Ctrl+Z) and "Redo {action}" (Ctrl+Shift+Z).
    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }
    // View ▸ Timer Panel (Ctrl+T), with or without a tray.
    QAction* timerPanelAction() const { return timerPanel_; }
    // Edit ▸ Add Entry… (Ctrl+N) and File ▸ Close Window (Ctrl+W).
    QAction* addEntryAction() const { return addEntry_; }
    QAction* closeAction() const { return close_; }

signals:
    void quitRequested();
    void timerPanelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addEditMenu(TallyloomAppState& state);
    void addViewMenu();
    void addKeyboardCommands(TallyloomAppState& state);
    // While the document is read, a notice stands in the view's place and the commands that
    // need it are off.
    void followLoading(const TallyloomAppState& state);

    WorkspaceView* view_;
    QStackedWidget* pages_;
    QWidget* loadingPage_;
    std::vector<QAction*> needDocument_;
    QAction* import_;
    QAction* export_;
    QAction* quit_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* timerPanel_ = nullptr;
    QAction* addEntry_ = nullptr;
    QAction* close_ = nullptr;
    QLineEdit* search_ = nullptr;
    bool quitOnClose_ = false;
};

} // namespace tallyloom
