#pragma once

#include "state/tallyloom_app_state.h"
#include "ui/sheets/timer_start_editor.h"

#include <QPointer>
#include <QWidget>

#include <map>

class QAbstractButton;
class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace tallyloom {

class QtPlatform;
class StateSignals;

// The workspace window's content: the top bar (title, tab switch, timer control), the status
// banner and the page of the selected tab.
class WorkspaceView : public QWidget {
    Q_OBJECT
public:
    WorkspaceView(TallyloomAppState& state, QtPlatform& platform, QWidget* parent = nullptr);

    QWidget* page(WorkspaceTab tab) const;
    void refresh();
    // How many times the view redrew more than the running clock: a tick redraws only the
    // clock text, and this lets that be seen.
    int contentRedraws() const { return contentRedraws_; }

    // "Started …" in the timer capsule: the start editor over this window.
    void editTimerStart();
    TimerStartEditor* timerStartEditor() const { return startEditor_; }

    // The banner's "Show Warnings…": every warning of the import it reports, in a dialog whose
    // text can be copied.
    void showImportWarnings();
    QWidget* importWarningsDialog() const { return warningsDialog_; }

    // The standing line "2 invoices are overdue: €1,840.00" under the message banner, shown while
    // any invoice is overdue; its button opens the Invoices tab filtered to them.
    QFrame* overdueBanner() const { return overdueBanner_; }
    void showOverdueInvoices();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildTopBar();
    void applyBannerLook();
    void fitBannerText();
    QWidget* buildTimerControl();
    QWidget* buildBanner();
    QWidget* buildOverdueBanner();
    void refreshOverdue();
    void refreshClock();

    TallyloomAppState& state_;
    StateSignals* signals_;
    QButtonGroup* tabs_ = nullptr;
    std::map<WorkspaceTab, QAbstractButton*> segments_;
    std::map<WorkspaceTab, QWidget*> pages_;
    QStackedWidget* stack_ = nullptr;
    QPushButton* start_ = nullptr;
    QFrame* capsule_ = nullptr;
    QLabel* capsuleClock_ = nullptr;
    QPushButton* capsuleStarted_ = nullptr;
    QPointer<TimerStartEditor> startEditor_;
    QFrame* banner_ = nullptr;
    QLabel* bannerIcon_ = nullptr;
    QLabel* bannerText_ = nullptr;
    QPushButton* bannerUndo_ = nullptr;
    QPushButton* bannerWarnings_ = nullptr;
    QPointer<QWidget> warningsDialog_;
    QFrame* overdueBanner_ = nullptr;
    QLabel* overdueIcon_ = nullptr;
    QLabel* overdueText_ = nullptr;
    QTimer* dayWatch_ = nullptr;
    QString bannerMessage_;
    int bannerLook_ = -1;
    int contentRedraws_ = 0;
};

} // namespace tallyloom
