/*
 * Shows the timer panel that pops up beside the tray icon: clock, draft form, start and stop
 * buttons, and a short list of today's entries. State changes arrive through signals_; a tick
 * rewrites only the clock texts, while a change of content leads to redraw(), which copies the
 * state into widgets that were built once. A hidden panel does no such work: it sets stale_ and
 * catches up in showEvent(). Edits take the opposite path, from a field's textChanged into the
 * state's drafts, and a comparison at each end keeps the two directions from setting each other
 * off. popupBeside() draws, places and then shows the panel, in that order.
 */
#include "ui/tray/menu_bar_popover_view.h"

#include "records/formatting.h"
#include "state/timer_status.h"
#include "ui/sheets/timer_start_editor.h"
#include "ui/widgets/accessible_windows.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/state_signals.h"
#include "ui/widgets/style.h"
#include "ui/widgets/ui_formats.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <chrono>

namespace tallyloom {

namespace {

// setText() moves the cursor to the end and drops selection and undo history, so a field that
// already shows the value is left alone. Otherwise each redraw while the user types in the middle
// of a word would throw the cursor out of place.
void showText(QLineEdit* field, const std::string& value) {
    const QString text = qs(value);
    if (field->text() != text) {
        field->setText(text);
    }
}

} // namespace

MenuBarPopoverView::MenuBarPopoverView(TallyloomAppState& state, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
    , state_(state)
    , signals_(new StateSignals(state,
                                {Change::clock, Change::timer, Change::timerForm, Change::entries,
                                 Change::entryTexts, Change::rates, Change::profile},
                                this)) {
    setObjectName(QStringLiteral("menuBarPopover"));
    setWindowTitle(QStringLiteral("Tallyloom"));
    // A popup, yet a window a screen reader can browse to, named for what it holds.
    keepInAccessibilityTree(this);
    setAccessibleName(QCoreApplication::translate("tallyloom::WorkspaceWindow", "Timer Panel"));
    setFixedWidth(kWidth);
    setAutoFillBackground(true);
    style::useAccentHighlight(this);
    style::useFocusRingStyle();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 14, 14, 14);
    root->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(style::iconLabel(QStringLiteral("clock.badge.checkmark"), style::Ink::primary, 16));
    auto* title = new QLabel(QStringLiteral("Tallyloom"));
    title->setFont(style::font(style::TextStyle::headline));
    header->addWidget(title);
    header->addStretch(1);
    root->addLayout(header);

    // Until the document is read the form would start a timer over nothing: it waits, and says so.
    auto* loading = new QLabel(tr("Loading your time log…"));
    loading->setObjectName(QStringLiteral("loadingNotice"));
    loading->setAlignment(Qt::AlignCenter);
    style::setTextColor(loading, style::Ink::secondary);
    root->addWidget(loading);
    QWidget* timerPanel = buildTimerPanel();
    root->addWidget(timerPanel);
    const auto followLoading = [this, loading, timerPanel] {
        loading->setVisible(state_.isLoading());
        timerPanel->setEnabled(!state_.isLoading());
    };
    // A listener of its own, since Change::loaded is not among the kinds signals_ follows. The
    // direct call after it covers a state that was loaded before the panel was built.
    connect(new StateSignals(state, Change::loaded, this), &StateSignals::changed, this, followLoading);
    followLoading();

    todayDivider_ = style::divider();
    root->addWidget(todayDivider_);
    todayLine_ = new QLabel;
    todayLine_->setObjectName(QStringLiteral("todayLine"));
    todayLine_->setFont(style::font(style::TextStyle::caption, QFont::DemiBold));
    style::setTextColor(todayLine_, style::Ink::secondary);
    root->addWidget(todayLine_);
    root->addWidget(buildTodayRows());

    root->addWidget(style::divider());
    auto* footer = new QHBoxLayout;
    footer->setSpacing(8);
    auto* open =
        style::linkButton(style::literal(tr("Open Workspace & Invoices")), QStringLiteral("macwindow"));
    open->setObjectName(QStringLiteral("openWorkspace"));
    auto* quit = style::linkButton(tr("Quit"), QString(), style::Ink::secondary);
    quit->setObjectName(QStringLiteral("quit"));
    footer->addWidget(open);
    footer->addStretch(1);
    footer->addWidget(quit);
    root->addLayout(footer);

    // The panel hides before the signal goes out, so that a window raised by the receiver does not
    // open beneath a pop-up.
    connect(open, &QPushButton::clicked, this, [this] {
        hide();
        emit openWorkspaceRequested();
    });
    connect(quit, &QPushButton::clicked, this, &MenuBarPopoverView::quitRequested);
    // The tick changes only the clock; the rest (and the scan of the log for today's entries)
    // waits for a change of content.
    connect(signals_, &StateSignals::changed, this, [this](Changes kinds) {
        refreshClock();
        if (kinds.any({Change::timer, Change::timerForm, Change::entries, Change::entryTexts, Change::rates,
                       Change::profile})) {
            refresh();
        }
    });
    // The panel is not visible yet, so this only marks it stale; the first drawing happens when it
    // is shown. It has to stay after both build functions, whose widgets redraw() uses without
    // checking them.
    refresh();
}

// Builds the widgets once, for both the idle and the running state; redraw() later chooses which
// of them are visible. The panel has no parent until the caller puts it into a layout.
QWidget* MenuBarPopoverView::buildTimerPanel() {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    clock_ = new QLabel;
    clock_->setObjectName(QStringLiteral("clock"));
    clock_->setAlignment(Qt::AlignCenter);
    clock_->setFont(style::clockFont(30, QFont::DemiBold));
    clock_->setAccessibleName(tr("Elapsed time"));
    style::followPalette(clock_, [this] { applyClockLook(); });
    column->addWidget(clock_);
    // The running timer's start, a link to correct it.
    started_ = style::editLinkButton();
    started_->setObjectName(QStringLiteral("timerStarted"));
    started_->setFont(style::font(style::TextStyle::caption));
    started_->setToolTip(tr("Correct the start, or stop at another time"));
    started_->setAccessibleDescription(started_->toolTip());
    started_->setVisible(false);
    connect(started_, &QPushButton::clicked, this, &MenuBarPopoverView::editTimerStart);
    column->addWidget(started_, 0, Qt::AlignHCenter);
    // Where "Started …" was: a discard made here says so, with the way back, until the panel
    // closes or a timer starts.
    discardNote_ = new QWidget;
    discardNote_->setObjectName(QStringLiteral("discardNote"));
    auto* note = new QHBoxLayout(discardNote_);
    note->setContentsMargins(0, 0, 0, 0);
    note->setSpacing(6);
    auto* noteText = new QLabel(tr("Timer discarded."));
    noteText->setObjectName(QStringLiteral("discardNoteText"));
    noteText->setFont(style::font(style::TextStyle::caption));
    style::setTextColor(noteText, style::Ink::secondary);
    auto* undo = style::linkButton(tr("Undo"), QString());
    undo->setObjectName(QStringLiteral("undoDiscard"));
    undo->setFont(style::font(style::TextStyle::caption));
    undo->setAccessibleDescription(tr("Brings the discarded timer back"));
    note->addWidget(noteText);
    note->addWidget(undo);
    discardNote_->setVisible(false);
    // The flag is cleared whether or not there is something to undo, and the explicit refresh()
    // makes the note disappear even if the state reports no change.
    connect(undo, &QPushButton::clicked, this, [this] {
        discarded_ = false;
        if (state_.canUndo()) {
            state_.undo();
        }
        refresh();
    });
    column->addWidget(discardNote_, 0, Qt::AlignHCenter);

    auto* names = new QHBoxLayout;
    names->setSpacing(6);
    // The last argument marks the two fields that look up a remembered rate. Task, rate and notes
    // pass false, so typing a rate by hand is not overwritten by that lookup.
    client_ =
        addField(tr("Client"), &TallyloomAppState::setDraftClient, &TallyloomAppState::draftClient, true);
    project_ =
        addField(tr("Project"), &TallyloomAppState::setDraftProject, &TallyloomAppState::draftProject, true);
    names->addWidget(client_);
    names->addWidget(project_);
    column->addLayout(names);

    auto* taskAndRate = new QHBoxLayout;
    taskAndRate->setSpacing(6);
    task_ = addField(tr("Task (optional)"), &TallyloomAppState::setDraftTask, &TallyloomAppState::draftTask,
                     false);
    rate_ = addField(tr("Rate/hr"), &TallyloomAppState::setDraftRateText, &TallyloomAppState::draftRateText,
                     false);
    rate_->setFixedWidth(74);
    taskAndRate->addWidget(task_);
    taskAndRate->addWidget(rate_);
    column->addLayout(taskAndRate);

    notes_ = addField(tr("Notes (what are you working on?)"), &TallyloomAppState::setDraftNotes,
                      &TallyloomAppState::draftNotes, false);
    client_->setObjectName(QStringLiteral("draftClient"));
    project_->setObjectName(QStringLiteral("draftProject"));
    task_->setObjectName(QStringLiteral("draftTask"));
    rate_->setObjectName(QStringLiteral("draftRate"));
    notes_->setObjectName(QStringLiteral("draftNotes"));
    column->addWidget(notes_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    start_ =
        style::prominentButton(tr("Start Timer"), QStringLiteral("play.fill"), style::ControlSize::large);
    stop_ = style::prominentButton(style::literal(tr("Stop & Save")), QStringLiteral("stop.fill"),
                                   style::ControlSize::large);
    discard_ = style::borderedButton(QString(), QStringLiteral("trash"), style::ControlSize::large);
    style::followPalette(
        discard_, [this] { discard_->setIcon(style::icon(QStringLiteral("trash"), style::destructive())); });
    discard_->setToolTip(tr("Discard running timer"));
    discard_->setAccessibleName(tr("Discard running timer"));
    discard_->setAccessibleDescription(tr("Stops the timer without saving its time"));
    discard_->setFixedWidth(44);
    start_->setObjectName(QStringLiteral("startTimer"));
    stop_->setObjectName(QStringLiteral("stopAndSave"));
    discard_->setObjectName(QStringLiteral("discardTimer"));
    // Only one of the two is visible at a time, and both expand, so whichever is shown fills the
    // row beside the fixed-width discard button.
    for (QPushButton* button : {start_, stop_}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    buttons->addWidget(start_);
    buttons->addWidget(stop_);
    buttons->addWidget(discard_);
    column->addLayout(buttons);

    connect(start_, &QPushButton::clicked, this, [this] { state_.startTimer(); });
    connect(stop_, &QPushButton::clicked, this, [this] { state_.stopAndSaveTimer(); });
    // The note appears only if the timer is really gone after the call. The flag is set after
    // discardTimer() returns, so a redraw caused by the discard itself could not know of it yet;
    // hence the refresh() at the end.
    connect(discard_, &QPushButton::clicked, this, [this] {
        state_.discardTimer();
        discarded_ = !state_.isTimerRunning();
        refresh();
    });
    return panel;
}

// Ties one line edit to one draft through a pair of member pointers, so that all five fields share
// the same edit rule. The placeholder doubles as the accessible name, because the fields have no
// visible label.
QLineEdit* MenuBarPopoverView::addField(const QString& placeholder,
                                        void (TallyloomAppState::*setter)(std::string),
                                        const std::string& (TallyloomAppState::*getter)() const,
                                        bool clientOrProject) {
    auto* field = new QLineEdit;
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder);
    // Every change of the text, typed or set through the accessibility interface (a screen
    // reader's or a voice control's); the state's own value shown again is no edit.
    connect(field, &QLineEdit::textChanged, this,
            [this, setter, getter, clientOrProject](const QString& text) {
                // Through a local reference: GCC 12's UBSan misreads a member-pointer call on a
                // reference member inside a lambda as a null access.
                TallyloomAppState& state = state_;
                // redraw() writes the state's text into the field, which fires this signal as
                // well. The texts are then equal and the handler stops; without that, merely
                // showing a client would apply the remembered rate over the one in the draft.
                const std::string value = text.toStdString();
                if ((state.*getter)() == value) {
                    return;
                }
                (state.*setter)(value);
                // While a timer runs the form edits it; while idle a known client and project bring
                // back the rate used last time.
                if (state_.isTimerRunning()) {
                    state_.applyDraftsToRunningTimer();
                } else if (clientOrProject) {
                    state_.applyRememberedRate();
                }
            });
    return field;
}

// Creates a fixed set of rows, as many as todayRows_ holds, and keeps pointers to their labels.
// refreshToday() fills and hides them, so no widget is made or deleted when entries change.
QWidget* MenuBarPopoverView::buildTodayRows() {
    todayRowsBox_ = new QWidget;
    auto* rows = new QVBoxLayout(todayRowsBox_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    for (std::size_t i = 0; i < todayRows_.size(); ++i) {
        TodayRow& today = todayRows_[i];
        today.row = new QWidget;
        today.row->setObjectName(QStringLiteral("todayRow%1").arg(i));
        auto* line = new QHBoxLayout(today.row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        today.title = new ElidedLabel;
        today.title->setObjectName(QStringLiteral("todayTitle"));
        today.title->setFont(style::font(style::TextStyle::caption, QFont::Medium));
        today.notes = new ElidedLabel;
        today.notes->setObjectName(QStringLiteral("todayNotes"));
        today.notes->setFont(style::font(style::TextStyle::caption2));
        style::setTextColor(today.notes, style::Ink::secondary);
        texts->addWidget(today.title);
        texts->addWidget(today.notes);
        line->addLayout(texts, 1);
        today.hours = new QLabel;
        today.hours->setObjectName(QStringLiteral("todayHours"));
        today.hours->setFont(style::font(style::TextStyle::caption));
        today.hours->setAlignment(Qt::AlignRight | Qt::AlignTop);
        style::setTextColor(today.hours, style::Ink::secondary);
        line->addWidget(today.hours, 0, Qt::AlignTop);
        rows->addWidget(today.row);
    }
    return todayRowsBox_;
}

// Any number of changes while the panel is hidden cost one redraw, made when it is next shown.
void MenuBarPopoverView::refresh() {
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    redraw();
}

// Called on every state signal. It normally touches two labels, but turns into a full refresh when
// the running timer has passed into another day or the timer was started or stopped, since
// runningDay() is empty without one.
void MenuBarPopoverView::refreshClock() {
    // The day can end while the timer runs, and today's list with it.
    if (!isVisible() || runningDay() != dayShown_) {
        refresh();
        return;
    }
    showClockTexts();
}

void MenuBarPopoverView::showClockTexts() {
    const QString clock = qs(Formatting::clockString(state_.elapsedSeconds()));
    // Compared first because ticks may come without a new text, and setting a label again would
    // cause needless layout and repaint work.
    if (clock_->text() != clock) {
        clock_->setText(clock);
    }
    // While idle the old start text stays in the button, which redraw() hides.
    if (state_.isTimerRunning()) {
        const QString started = timerStartedText(state_);
        if (started_->text() != started) {
            started_->setText(started);
            started_->setAccessibleName(started);
        }
    }
}

// The day is derived from the timer's start plus its elapsed seconds, not from a separate reading
// of the clock: a start ten seconds before midnight with 15 seconds elapsed gives the next date.
std::string MenuBarPopoverView::runningDay() const {
    const auto& timer = state_.db().activeTimer;
    return timer ? Formatting::isoDate(timer->startedAt + std::chrono::seconds(state_.elapsedSeconds()))
                 : std::string();
}

// Brings every widget in line with the state, whether visible or not; callers that want to spare a
// hidden panel go through refresh(). The order matters at the end: visibility first, then the
// layout, then the size, then the position that depends on the size.
void MenuBarPopoverView::redraw() {
    stale_ = false;
    ++contentRedraws_;
    dayShown_ = runningDay();
    const bool running = state_.isTimerRunning();
    showClockTexts();
    // lookApplied_ forces the first pass, when runningLook_ does not yet describe anything drawn.
    // After that the look is computed again here only when the timer starts or stops.
    if (!lookApplied_ || running != runningLook_) {
        lookApplied_ = true;
        runningLook_ = running;
        applyClockLook();
    }
    showText(client_, state_.draftClient());
    showText(project_, state_.draftProject());
    showText(task_, state_.draftTask());
    showText(rate_, state_.draftRateText());
    showText(notes_, state_.draftNotes());
    start_->setVisible(!running);
    stop_->setVisible(running);
    discard_->setVisible(running);
    started_->setVisible(running);
    // A running timer ends the offer to undo a discard, however that timer came about, so the note
    // and the "Started" link are not shown together.
    if (running) {
        discarded_ = false;
    }
    discardNote_->setVisible(discarded_);
    refreshToday();
    // Hidden children leave the layout's cached size behind; measure afresh.
    layout()->invalidate();
    layout()->activate();
    adjustSize();
    // An open panel may have changed its height and must be placed again, or it could leave the
    // screen or cover the icon. While hidden this is skipped, and popupBeside() places it itself.
    if (isVisible() && anchor_.isValid()) {
        place();
    }
}

void MenuBarPopoverView::editTimerStart() {
    // Only one editor exists at a time; a second request brings the open one forward and leaves
    // the panel as it is.
    if (startEditor_) {
        startEditor_->raise();
        startEditor_->activateWindow();
        return;
    }
    // Not the panel's child: the panel is a pop-up, which closes when another window takes the
    // focus.
    hide();
    startEditor_ = new TimerStartEditor(state_, dialogOwner_);
    startEditor_->setAttribute(Qt::WA_DeleteOnClose);
    startEditor_->show();
    startEditor_->raise();
    startEditor_->activateWindow();
}

void MenuBarPopoverView::applyClockLook() {
    // The running clock is large text: 3:1 against its background is enough, and keeps the
    // teal close to the accent.
    const QColor ink = runningLook_ ? style::readableOn(style::accent(), style::controlBackground(), 3.0)
                                    : style::primaryText();
    const QString sheet = QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px;"
                                         " padding: 6px 0px; }")
                              .arg(style::controlBackground().name(), ink.name());
    // Setting a style sheet makes Qt restyle the label even if the text is identical, so an
    // unchanged sheet is not set again.
    if (clock_->styleSheet() != sheet) {
        clock_->setStyleSheet(sheet);
    }
}

// Divider, heading and rows appear and vanish together. On an empty day the row texts are left as
// they were, since their box is hidden.
void MenuBarPopoverView::refreshToday() {
    const std::vector<TimeEntry> today = state_.todayEntries();
    const bool any = !today.empty();
    todayDivider_->setVisible(any);
    todayLine_->setVisible(any);
    todayRowsBox_->setVisible(any);
    if (!any) {
        return;
    }
    // The total covers all of today's entries, including those for which there is no row.
    todayLine_->setText(tr("Today (%1 hrs)").arg(uiHours(totalHours(today))));
    for (std::size_t i = 0; i < todayRows_.size(); ++i) {
        TodayRow& row = todayRows_[i];
        // With two entries, rows 0 and 1 are filled and any further ones hidden. The check below
        // must come before today[i], which would otherwise read past the end.
        row.row->setVisible(i < today.size());
        if (i >= today.size()) {
            continue;
        }
        const TimeEntry& entry = today[i];
        row.title->setText(qs(entry.client) + QStringLiteral(" · ") + qs(entry.project));
        // Notes may span several lines but the row has room for one. The label is hidden when
        // there are no notes, so the row closes up.
        row.notes->setText(oneLineText(qs(entry.notes)));
        row.notes->setVisible(!entry.notes.empty());
        row.hours->setText(uiHours(entry.hours()) + QStringLiteral("h"));
    }
}

// Without a usable icon rectangle the panel opens at the mouse pointer, as if the icon were one
// pixel there. redraw() is called directly because refresh() would only mark the hidden panel
// stale; it also clears stale_, so showEvent() does not draw a second time.
void MenuBarPopoverView::popupBeside(const QRect& anchor) {
    anchor_ = anchor.isValid() ? anchor : QRect(QCursor::pos(), QSize(1, 1));
    redraw(); // the size must be known before placing
    place();
    show();
    raise();
    activateWindow();
    client_->setFocus(Qt::PopupFocusReason);
}

void MenuBarPopoverView::place() {
    // On the screen that holds the icon, inside its free area, whatever the panel's height.
    QScreen* screen = QGuiApplication::screenAt(anchor_.center());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    // The larger of the present height and the layout's wish is used, so the position leaves
    // enough room for either.
    const QSize size(kWidth, std::max(height(), sizeHint().height()));
    int x = anchor_.center().x() - size.width() / 2;
    // Below a tray at the top of the screen, above one at the bottom.
    int y = anchor_.bottom() + 6;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. On a free area of 0 to
    // 1079, an icon from 1056 to 1079 gives y = 1085, which does not fit; a panel 400 high then
    // goes to 1056 - 6 - 400 = 650.
    if (y + size.height() > free.bottom() + 1) {
        y = anchor_.top() - 6 - size.height();
    }
    // When the panel is larger than the free area the upper limit would fall below the lower one,
    // for which std::clamp is undefined. The inner max prevents that and pins the panel to the
    // left or top edge.
    x = std::clamp(x, free.left(), std::max(free.left(), free.right() + 1 - size.width()));
    y = std::clamp(y, free.top(), std::max(free.top(), free.bottom() + 1 - size.height()));
    if (pos() != QPoint(x, y)) {
        move(x, y);
    }
}

// True for less than 300 ms after the panel was hidden: 120 ms counts, 300 does not. Before the
// first hide the timer is invalid and the answer is false. It lets a caller recognise a click that
// has just closed the pop-up, instead of opening it again.
bool MenuBarPopoverView::closedMomentsAgo() const {
    return sinceHidden_.isValid() && sinceHidden_.elapsed() < 300;
}

void MenuBarPopoverView::showEvent(QShowEvent* event) {
    if (stale_) {
        redraw();
    }
    QWidget::showEvent(event);
}

// Starts the time that closedMomentsAgo() measures. A pending discard note ends here too, and
// since its label is still set visible, stale_ makes the next showing draw the panel without it.
void MenuBarPopoverView::hideEvent(QHideEvent* event) {
    sinceHidden_.start();
    if (discarded_) {
        discarded_ = false;
        stale_ = true;
    }
    QWidget::hideEvent(event);
}

} // namespace tallyloom
