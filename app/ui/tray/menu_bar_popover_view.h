#pragma once

#include "state/tallyloom_app_state.h"
#include "ui/sheets/timer_start_editor.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tallyloom {

class ElidedLabel;
class StateSignals;

// The tray's panel: the timer form with Start / Stop & Save / Discard, today's entries, and
// links to the workspace and to quit. Every field it shows is a field of the state.
class MenuBarPopoverView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 326;

    explicit MenuBarPopoverView(TallyloomAppState& state, QWidget* parent = nullptr);

    // Shows the panel beside `anchor` (global coordinates), inside that screen's free area.
    void popupBeside(const QRect& anchor);
    // True right after the panel closed: a click on the tray icon that closed it must not
    // reopen it at once.
    bool closedMomentsAgo() const;

    // Redraws from the state; a hidden panel waits until it is shown.
    void refresh();
    // How many times the panel redrew more than its clock: the running clock's tick redraws
    // only the clock texts, and this lets that be seen.
    int contentRedraws() const { return contentRedraws_; }

    // "Started …" under the running clock: closes the panel and opens the start editor.
    void editTimerStart();
    TimerStartEditor* timerStartEditor() const { return startEditor_; }
    // The window the panel's dialogs belong to (the workspace), so they get no taskbar button.
    void setDialogOwner(QWidget* owner) { dialogOwner_ = owner; }

signals:
    void openWorkspaceRequested();
    void quitRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct TodayRow {
        QWidget* row = nullptr;
        ElidedLabel* title = nullptr;
        ElidedLabel* notes = nullptr;
        QLabel* hours = nullptr;
    };

    QWidget* buildTimerPanel();
    QWidget* buildTodayRows();
    QLineEdit* addField(const QString& placeholder, void (TallyloomAppState::*setter)(std::string),
                        const std::string& (TallyloomAppState::*getter)() const, bool clientOrProject);
    void refreshToday();
    void refreshClock();
    void showClockTexts();
    std::string runningDay() const;
    void redraw();
    void applyClockLook();
    void place();

    TallyloomAppState& state_;
    StateSignals* signals_;
    QLabel* clock_ = nullptr;
    QPushButton* started_ = nullptr;
    QPointer<TimerStartEditor> startEditor_;
    QPointer<QWidget> dialogOwner_;
    QWidget* discardNote_ = nullptr;
    bool discarded_ = false; // a discard made in the panel, told until it closes
    QLineEdit* client_ = nullptr;
    QLineEdit* project_ = nullptr;
    QLineEdit* task_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QLineEdit* notes_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* discard_ = nullptr;
    QWidget* todayDivider_ = nullptr;
    QLabel* todayLine_ = nullptr;
    QWidget* todayRowsBox_ = nullptr;
    std::array<TodayRow, 3> todayRows_;
    QElapsedTimer sinceHidden_;
    QRect anchor_;
    bool runningLook_ = false;
    bool lookApplied_ = false;
    bool stale_ = true;
    int contentRedraws_ = 0;
    std::string dayShown_;
};

} // namespace tallyloom
