/*
 * Lets the user move the running timer's start or, after "Stop at…", stop and save the timer at a
 * chosen time. Both modes share one field, hint and apply button; mode_ decides which check
 * updateProblem() asks the state for and which change apply() makes. Each edit runs through
 * chosen() and updateProblem() to showProblem(), which disables applying while there is a problem.
 * The field works in whole minutes, so chosen() and apply() take care not to lose the seconds.
 * timerStartedText() separately words the start for display.
 */
#include "ui/sheets/timer_start_editor.h"

#include "records/formatting.h"
#include "ui/desktop/state_texts.h"
#include "ui/widgets/dialog_window.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/style.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace tallyloom {

namespace {

// With a timer, "now" is its start plus its elapsed seconds, so it agrees with the timer's own
// count: a start at 09:00:10 with 95 seconds elapsed gives 09:01:45. Without one it is the state's
// clock cut to the second.
Instant timerNow(const TallyloomAppState& state) {
    const auto& timer = state.db().activeTimer;
    if (!timer) {
        return std::chrono::floor<std::chrono::seconds>(state.now());
    }
    return timer->startedAt + std::chrono::seconds(state.elapsedSeconds());
}

} // namespace

// Empty without a timer. The date appears only when the start is on another day than now: a timer
// started at 23:50 and looked at after midnight shows its date as well as its clock time.
QString timerStartedText(const TallyloomAppState& state) {
    const auto& timer = state.db().activeTimer;
    if (!timer) {
        return {};
    }
    const std::string day = Formatting::isoDate(timer->startedAt);
    const std::string clock = TallyloomAppState::localClockText(timer->startedAt);
    if (day == Formatting::isoDate(timerNow(state))) {
        return QCoreApplication::translate("tallyloom::TimerStartEditor", "Started %1").arg(qs(clock));
    }
    return QCoreApplication::translate("tallyloom::TimerStartEditor", "Started %1 %2")
        .arg(qs(day), qs(clock));
}

TimerStartEditor::TimerStartEditor(TallyloomAppState& state, QWidget* parent)
    : QDialog(parent)
    , state_(state) {
    setObjectName(QStringLiteral("timerStartEditor"));
    style::useAccentHighlight(this);
    setWindowTitle(tr("Timer Start"));
    makeDialogWindow(this, parent);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(8);

    title_ = new QLabel(tr("Timer Start"));
    title_->setObjectName(QStringLiteral("editorTitle"));
    title_->setFont(style::font(style::TextStyle::headline));
    column->addWidget(title_);
    caption_ = new QLabel;
    caption_->setObjectName(QStringLiteral("editorCaption"));
    caption_->setFont(style::font(style::TextStyle::caption));
    caption_->setTextFormat(Qt::PlainText);
    caption_->setWordWrap(true);
    style::setTextColor(caption_, style::Ink::secondary);
    column->addWidget(caption_);

    field_ = new QDateTimeEdit;
    field_->setObjectName(QStringLiteral("moment"));
    field_->setDisplayFormat(QStringLiteral("yyyy-MM-dd  HH:mm"));
    field_->setCalendarPopup(true);
    field_->setAccessibleName(tr("Start date and time"));
    column->addWidget(field_);

    hint_ = new QLabel;
    hint_->setObjectName(QStringLiteral("momentHint"));
    hint_->setFont(style::font(style::TextStyle::caption));
    hint_->setTextFormat(Qt::PlainText);
    hint_->setWordWrap(true);
    style::setTextColor(hint_, style::Ink::warning);
    // Its line stays reserved while hidden, so a hint does not resize the editor.
    QSizePolicy hintPolicy = hint_->sizePolicy();
    hintPolicy.setRetainSizeWhenHidden(true);
    hint_->setSizePolicy(hintPolicy);
    hint_->setVisible(false);
    column->addWidget(hint_);

    column->addSpacing(4);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    stopAt_ = style::borderedButton(tr("Stop at…"), QStringLiteral("stop.fill"), style::ControlSize::regular);
    stopAt_->setObjectName(QStringLiteral("stopAt"));
    // Keeps Return on the apply button even when this one has focus.
    stopAt_->setAutoDefault(false);
    stopAt_->setAccessibleDescription(tr("Stops the timer at a time you choose instead of now"));
    buttons->addWidget(stopAt_);
    buttons->addStretch(1);
    auto* cancel = style::borderedButton(tr("Cancel"), QString(), style::ControlSize::regular);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);
    apply_ = style::prominentButton(tr("Move Start"), QString(), style::ControlSize::regular);
    apply_->setObjectName(QStringLiteral("apply"));
    apply_->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(apply_);
    column->addLayout(buttons);

    if (const auto& timer = state_.db().activeTimer) {
        // Remembered so that apply() can tell whether the minute was left alone and whether the
        // timer still has the start shown here.
        originalStart_ = timer->startedAt;
        caption_->setText(qs(timer->client + " / " + timer->project));
        // The field is filled before its signal is connected, so this does not trigger a check;
        // the explicit updateProblem() below makes the first one.
        setField(timer->startedAt);
    } else {
        setField(stateNow());
    }
    connect(field_, &QDateTimeEdit::dateTimeChanged, this, &TimerStartEditor::updateProblem);
    connect(stopAt_, &QPushButton::clicked, this, &TimerStartEditor::chooseStopAt);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, &TimerStartEditor::apply);
    updateProblem();
    field_->setFocus();
    setFixedWidth(340);
}

Instant TimerStartEditor::stateNow() const {
    return timerNow(state_);
}

// isVisible() is also false while the dialog itself is not on screen, so this returns an empty
// text then, even with a problem set.
QString TimerStartEditor::hint() const {
    return hint_->isVisible() ? hint_->text() : QString();
}

// Cuts the moment to its local minute, 09:05:27 to 09:05:00, so the field holds no seconds that
// its display would hide.
void TimerStartEditor::setField(Instant moment) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(moment).time_since_epoch().count();
    QDateTime local = QDateTime::fromSecsSinceEpoch(seconds);
    local.setTime(QTime(local.time().hour(), local.time().minute()));
    field_->setDateTime(local);
}

Instant TimerStartEditor::chosen() const {
    QDateTime local = field_->dateTime();
    local.setTime(QTime(local.time().hour(), local.time().minute()));
    const Instant minute(std::chrono::seconds(local.toSecsSinceEpoch()));
    // The field shows minutes: an end in the current minute means now, to the second, so a
    // timer started within this minute can still be stopped at the end proposed for it.
    if (mode_ == Mode::stopAt) {
        // With now at 09:05:27 and a timer started at 09:05:10, a field at 09:05 would mean
        // 09:05:00, before the start; this returns 09:05:27 instead. A field at 09:04 still means
        // 09:04:00.
        const Instant now = std::chrono::floor<std::chrono::seconds>(stateNow());
        if (std::chrono::floor<std::chrono::minutes>(now) == minute) {
            return now;
        }
    }
    return minute;
}

void TimerStartEditor::chooseStopAt() {
    // Set before the field changes, because setField() can trigger updateProblem(), which would
    // otherwise judge the end time as a start. Nothing here switches back, so the editor stays in
    // this mode until it closes.
    mode_ = Mode::stopAt;
    setWindowTitle(tr("Stop Timer At"));
    title_->setText(tr("Stop Timer At"));
    field_->setAccessibleName(tr("End date and time"));
    apply_->setText(style::literal(tr("Stop & Save")));
    stopAt_->setVisible(false);
    setField(stateNow());
    // The field signals only a real change. If it already showed the current minute, no check
    // would run, and the hint and button would still reflect the start mode.
    updateProblem();
    field_->setFocus();
}

// Hint and button are set together so they always agree. While the default button is disabled,
// Return cannot apply a refused time.
void TimerStartEditor::showProblem(const std::optional<std::string>& problem) {
    hint_->setText(problem ? stateText(*problem) : QString());
    hint_->setVisible(problem.has_value());
    apply_->setEnabled(!problem.has_value());
}

void TimerStartEditor::updateProblem() {
    const Instant moment = chosen();
    showProblem(mode_ == Mode::moveStart ? state_.timerStartProblem(moment) : state_.timerEndProblem(moment));
}

void TimerStartEditor::apply() {
    // Worked out again at the click, so an end in the current minute means the moment of clicking,
    // not of the last edit.
    const Instant moment = chosen();
    std::optional<std::string> problem;
    if (mode_ == Mode::moveStart) {
        // The field shows minutes: left at the start's own minute, the start keeps its seconds.
        if (originalStart_ && std::chrono::floor<std::chrono::minutes>(*originalStart_) == moment &&
            state_.db().activeTimer && state_.db().activeTimer->startedAt == *originalStart_) {
            // Applying the bare minute would move a start of 09:05:27 back to 09:05:00. The
            // shortcut holds only while the timer still has the start the editor opened with;
            // otherwise the chosen minute is applied normally.
            accept();
            return;
        }
        problem = state_.setRunningTimerStart(moment);
    } else {
        problem = state_.stopAndSaveTimerAt(moment);
    }
    // The state can still refuse at this point; the editor then stays open with the reason as its
    // hint, and closes only on success.
    if (problem) {
        showProblem(problem);
        return;
    }
    accept();
}

} // namespace tallyloom
