/*
 * Puts the app state's pending away question to the user and sends the chosen answer back. The
 * constructor builds the widgets without texts; refresh() fills them from the state, at once and
 * after later away or timer changes, and closes the dialog when no question is left. Button clicks
 * and reject() both answer through answerAwayQuestion(), and the dialog keeps no copy of the
 * question.
 */
#include "ui/sheets/away_question_dialog.h"

#include "state/tallyloom_app_state.h"
#include "ui/desktop/state_texts.h"
#include "ui/widgets/dialog_window.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/state_signals.h"
#include "ui/widgets/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallyloom {
namespace {

using AwayAnswer = TallyloomAppState::AwayAnswer;
using style::TextStyle;

} // namespace

// Must be created with new, since the dialog deletes itself on close. The state is held by
// reference and has to outlive it.
AwayQuestionDialog::AwayQuestionDialog(TallyloomAppState& state, QWidget* parent)
    : QDialog(parent)
    , state_(state) {
    setObjectName(QStringLiteral("awayQuestionDialog"));
    setWindowTitle(tr("Time Away"));
    setAttribute(Qt::WA_DeleteOnClose);
    makeDialogWindow(this, parent);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(24, 20, 24, 20);
    stack->setSpacing(16);
    auto* title = new QLabel(tr("Welcome back"), this);
    title->setFont(style::font(TextStyle::headline));
    stack->addWidget(title);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("awayMessage"));
    message_->setWordWrap(true);
    // Without this QLabel guesses the format, and a message that looks like markup would be shown
    // as rich text.
    message_->setTextFormat(Qt::PlainText);
    message_->setMinimumWidth(380);
    stack->addWidget(message_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // This lambda runs only inside the constructor, so capturing by reference is fine. The click
    // handler runs later and takes its own copy of `answer`, as a reference would dangle by then.
    const auto answerButton = [&](const char* name, AwayAnswer answer, bool prominent) {
        QPushButton* button =
            prominent ? style::prominentButton(QString(), QString(), style::ControlSize::regular, this)
                      : style::borderedButton(QString(), QString(), style::ControlSize::regular, this);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, [this, answer] {
            state_.answerAwayQuestion(answer);
            // A refused answer leaves the question, and so this dialog, open; the banner says why.
            if (!state_.awayQuestion()) {
                close();
            }
        });
        buttons->addWidget(button);
        return button;
    };
    discard_ = answerButton("discardAwayTimeButton", AwayAnswer::discardAwayTime, false);
    stop_ = answerButton("stopAtAwayButton", AwayAnswer::stopAtAwayStart, false);
    restart_ = answerButton("saveAndRestartButton", AwayAnswer::saveUntilAwayStartAndRestart, false);
    buttons->addStretch(1);
    keep_ = answerButton("keepTimeButton", AwayAnswer::keepTime, true);
    stack->addLayout(buttons);
    // Return, like Escape, keeps the time: the one answer that changes nothing cannot be given
    // by a key pressed in passing.
    keep_->setDefault(true);
    // Focus counts besides the default mark: a focused auto-default button becomes the dialog's
    // default, and Space presses the focused one.
    keep_->setFocus();

    connect(new StateSignals(state_, {Change::away, Change::timer}, this), &StateSignals::changed, this,
            &AwayQuestionDialog::refresh);
    refresh();
}

// Closing a visible QDialog also ends up here, so the close() after an answer comes back through
// this method; the check keeps it from answering twice.
void AwayQuestionDialog::reject() {
    // Without a question (it went away, or an answer was given) there is nothing to keep.
    if (state_.awayQuestion()) {
        state_.answerAwayQuestion(AwayAnswer::keepTime);
    }
    QDialog::reject();
}

void AwayQuestionDialog::refresh() {
    const std::optional<TallyloomAppState::AwayQuestion>& question = state_.awayQuestion();
    if (!question) {
        close();
        return;
    }
    message_->setText(stateText(question->message));
    keep_->setText(stateText(TallyloomAppState::awayAnswerTitle(AwayAnswer::keepTime, *question)));
    discard_->setText(stateText(TallyloomAppState::awayAnswerTitle(AwayAnswer::discardAwayTime, *question)));
    stop_->setText(stateText(TallyloomAppState::awayAnswerTitle(AwayAnswer::stopAtAwayStart, *question)));
    restart_->setText(
        stateText(TallyloomAppState::awayAnswerTitle(AwayAnswer::saveUntilAwayStartAndRestart, *question)));
    // Too little on the timer before the time away to save: the buttons say why instead.
    const QString stopProblem = question->stopProblem ? stateText(*question->stopProblem) : QString();
    // Both answers save the time before the absence, so one problem disables both. An empty text
    // enables them and clears an earlier tooltip.
    for (QPushButton* button : {stop_, restart_}) {
        button->setEnabled(stopProblem.isEmpty());
        button->setToolTip(stopProblem);
    }
}

} // namespace tallyloom
