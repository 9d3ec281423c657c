#include "ui/desktop/away_presenter.h"

#include "state/tallyloom_app_state.h"
#include "ui/desktop/desktop_notifications.h"
#include "ui/desktop/state_texts.h"
#include "ui/sheets/away_question_dialog.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/state_signals.h"

#include <QWidget>

namespace tallyloom {
namespace {

using AwayAnswer = TallyloomAppState::AwayAnswer;

const QString kAwayTag = QStringLiteral("away");
const QString kReminderTag = QStringLiteral("long-timer");
const QString kStopTimer = QStringLiteral("stop-timer");

QString answerKey(AwayAnswer answer) {
    switch (answer) {
    case AwayAnswer::keepTime:
        return QStringLiteral("keep");
    case AwayAnswer::discardAwayTime:
        return QStringLiteral("discard");
    case AwayAnswer::stopAtAwayStart:
        return QStringLiteral("stop");
    case AwayAnswer::saveUntilAwayStartAndRestart:
        return QStringLiteral("restart");
    }
    return {};
}

constexpr AwayAnswer kAnswers[] = {AwayAnswer::discardAwayTime, AwayAnswer::keepTime,
                                   AwayAnswer::stopAtAwayStart, AwayAnswer::saveUntilAwayStartAndRestart};

} // namespace

AwayPresenter::AwayPresenter(TallyloomAppState& state, DesktopNotifications& notifications,
                             std::function<QWidget*()> visibleWindow, QObject* parent)
    : QObject(parent)
    , state_(state)
    , notifications_(notifications)
    , visibleWindow_(std::move(visibleWindow)) {
    connect(&notifications_, &DesktopNotifications::actionInvoked, this,
            &AwayPresenter::notificationAnswered);
    connect(new StateSignals(state_, {Change::away, Change::timer}, this), &StateSignals::changed, this,
            &AwayPresenter::refresh);
    refresh();
}

AwayQuestionDialog* AwayPresenter::dialog() const {
    return dialog_;
}

void AwayPresenter::refresh() {
    const std::optional<TallyloomAppState::AwayQuestion>& question = state_.awayQuestion();
    if (!question) {
        if (presented_) {
            presented_.reset();
            notifications_.withdraw(kAwayTag);
        }
    } else if (presented_ != question->message) {
        presented_ = question->message;
        presentQuestion();
    }

    if (const std::optional<std::string>& reminder = state_.longTimerReminder()) {
        const std::string text = *reminder;
        // Taken from the state at once: it is said once, whichever way it reaches the user.
        state_.dismissLongTimerReminder();
        if (!notifications_.show(kReminderTag, tr("Timer still running"), stateText(text),
                                 {{kStopTimer, tr("Stop Timer")}})) {
            state_.showBanner(text, false);
        }
    }
}

void AwayPresenter::presentQuestion() {
    QWidget* window = visibleWindow_();
    // A popup closes as soon as a dialog takes the focus and would take its children along, so
    // over the tray panel (or with no window shown) the dialog belongs to the owner given.
    const bool overPopup = window != nullptr && (window->windowFlags() & Qt::Popup) == Qt::Popup;
    if (!dialog_) {
        dialog_ = new AwayQuestionDialog(state_, overPopup || !window ? dialogOwner_.data() : window);
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
    if (window == nullptr) {
        // Nobody may be looking at the screen where the dialog opened; the notification reaches
        // them wherever the desktop shows it.
        QList<DesktopNotifications::Action> actions;
        for (AwayAnswer answer : kAnswers) {
            // Answers the state would refuse are not offered.
            if (state_.awayQuestion()->stopProblem && answer != AwayAnswer::keepTime &&
                answer != AwayAnswer::discardAwayTime) {
                continue;
            }
            actions.append({answerKey(answer),
                            stateText(TallyloomAppState::awayAnswerTitle(answer, *state_.awayQuestion()))});
        }
        notifications_.show(kAwayTag, tr("Timer kept running"), stateText(state_.awayQuestion()->message),
                            actions);
    }
}

void AwayPresenter::notificationAnswered(const QString& tag, const QString& actionKey) {
    if (tag == kReminderTag && actionKey == kStopTimer) {
        state_.stopAndSaveTimer();
        return;
    }
    if (tag != kAwayTag) {
        return;
    }
    for (AwayAnswer answer : kAnswers) {
        if (answerKey(answer) == actionKey) {
            state_.answerAwayQuestion(answer);
            return;
        }
    }
}

} // namespace tallyloom
