/*
 * Builds two sentence-like rows with spin boxes for the limits in the document's preferences, and
 * a caption that depends on whether the platform reports idle time. An edit in a box goes to the
 * state through changeDatabase. A preferences change signalled by the state calls refresh, which
 * copies the stored values into the boxes with their signals blocked, so data flows both ways
 * without a loop.
 */
#include "ui/business/timer_preferences_section.h"

#include "state/tallyloom_app_state.h"
#include "ui/widgets/state_signals.h"
#include "ui/widgets/style.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tallyloom {
namespace {

using style::TextStyle;

// "Ask about idle time after [10] minutes": the number sits inside the sentence, as it reads.
QSpinBox* sentenceRow(QVBoxLayout* stack, QWidget* parent, const QString& before, const QString& after,
                      int maximum, const char* name) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* lead = new QLabel(before, parent);
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    // The special text below is shown at the box's minimum, so the lower bound has to stay 0 for
    // "never" to mean a stored 0.
    spin->setRange(0, maximum);
    // 0 turns the rule off; saying so beats a bare zero.
    spin->setSpecialValueText(QCoreApplication::translate("tallyloom::TimerPreferencesSection", "never"));
    // Typing "15" must not save 1 and then 15.
    spin->setKeyboardTracking(false);
    // The number splits the sentence over two labels; a screen reader gets both halves as one
    // name, as in "Ask about idle time after minutes".
    spin->setAccessibleName(before + QLatin1Char(' ') + after);
    lead->setBuddy(spin);
    auto* tail = new QLabel(after, parent);
    row->addWidget(lead);
    row->addWidget(spin);
    row->addWidget(tail);
    row->addStretch(1);
    stack->addLayout(row);
    return spin;
}

} // namespace

TimerPreferencesSection::TimerPreferencesSection(TallyloomAppState& state, Platform& platform,
                                                 QWidget* parent)
    : QWidget(parent)
    , state_(state) {
    setObjectName(QStringLiteral("timerPreferences"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);

    auto* title = new QLabel(tr("Timer"), this);
    title->setFont(style::font(TextStyle::headline));
    stack->addWidget(title);

    idleMinutes_ = sentenceRow(stack, this, tr("Ask about idle time after"), tr("minutes"),
                               static_cast<int>(Preferences::kMaxIdleMinutes), "idleMinutes");
    longTimerHours_ = sentenceRow(stack, this, tr("Remind me when a timer runs longer than"), tr("hours"),
                                  static_cast<int>(Preferences::kMaxLongTimerHours), "longTimerHours");

    availability_ = new QLabel(this);
    availability_->setObjectName(QStringLiteral("idleAvailability"));
    availability_->setFont(style::font(TextStyle::caption));
    availability_->setWordWrap(true);
    style::setTextColor(availability_, style::Ink::secondary);
    // Asked once: the desktop's services do not come and go while the program runs.
    const bool idleKnown = platform.idleSeconds().has_value();
    availability_->setText(idleKnown ? tr("Sleep and a locked screen count as time away too.")
                                     : tr("This desktop does not report idle time; sleep is still noticed."));
    stack->addWidget(availability_);

    // Preferences is built whole, so the other limit is read from the database being changed and
    // carried over. With 10 stored, a step to 11 saves 11 and the stored hours; a value equal to
    // the stored one makes no change at all.
    connect(idleMinutes_, &QSpinBox::valueChanged, this, [this](int minutes) {
        if (minutes == state_.db().preferences.idleMinutes) {
            return;
        }
        state_.changeDatabase(
            [&](AppDatabase& db) { db.preferences = Preferences(minutes, db.preferences.longTimerHours); });
    });
    connect(longTimerHours_, &QSpinBox::valueChanged, this, [this](int hours) {
        if (hours == state_.db().preferences.longTimerHours) {
            return;
        }
        state_.changeDatabase(
            [&](AppDatabase& db) { db.preferences = Preferences(db.preferences.idleMinutes, hours); });
    });
    // Connected after both boxes exist, because refresh uses them without a null check.
    connect(new StateSignals(state_, Change::preferences, this), &StateSignals::changed, this,
            &TimerPreferencesSection::refresh);
    refresh();
}

void TimerPreferencesSection::refresh() {
    const Preferences& preferences = state_.db().preferences;
    // These hold until the function returns. Without them setValue would emit valueChanged and run
    // the edit handlers; a stored number outside a box's range would be clamped by the box and
    // then saved as if the user had typed it.
    const QSignalBlocker idleBlocker(idleMinutes_);
    const QSignalBlocker hoursBlocker(longTimerHours_);
    // A focused box may hold digits not yet committed, since keyboard tracking is off; setting the
    // value now would wipe them.
    if (!idleMinutes_->hasFocus()) {
        idleMinutes_->setValue(static_cast<int>(preferences.idleMinutes));
    }
    if (!longTimerHours_->hasFocus()) {
        longTimerHours_->setValue(static_cast<int>(preferences.longTimerHours));
    }
}

} // namespace tallyloom
