#include "state/timer_control.h"

#include "state/state_parts.h"

#include <algorithm>
#include <ctime>

namespace tallyloom {
namespace {

using std::chrono::seconds;

// Asking the desktop costs a round trip on the session bus; ten seconds is precise enough for
// a threshold counted in minutes.
constexpr seconds kIdlePollInterval{10};
// A sleep shorter than this is a lid closed for a moment, not time away.
constexpr seconds kShortestSleep{60};

seconds idleThreshold(const AppDatabase& db) {
    return seconds{db.preferences.idleMinutes * 60};
}

template <typename T, typename V> void assignAway(ChangeHub& changes, T& field, V&& value) {
    field = std::forward<V>(value);
    changes.changed(Change::away);
}

} // namespace

std::string TimerControl::localClockText(Instant instant) {
    std::time_t time = std::chrono::system_clock::to_time_t(instant);
    // Follow a TZ change made since the last call, as the other local-time texts do.
    tzset();
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) {
        return "?";
    }
    std::string minutes = std::to_string(local.tm_min);
    return std::to_string(local.tm_hour) + ":" + (minutes.size() < 2 ? "0" + minutes : minutes);
}

std::string TimerControl::spanText(seconds span) {
    // To the nearest minute: the clock texts beside it are whole minutes, and 1 min 59 s between
    // 12:25 and 12:27 reads better as 2 min.
    std::int64_t minutes = (std::max<std::int64_t>(span.count(), 0) + 30) / 60;
    std::int64_t hours = minutes / 60;
    minutes %= 60;
    std::string text;
    if (hours > 0) {
        text = std::to_string(hours) + (hours == 1 ? " hr" : " hrs");
    }
    if (minutes > 0 || hours == 0) {
        text += (text.empty() ? "" : " ") + std::to_string(minutes) + " min";
    }
    return text;
}

std::string TimerControl::awayAnswerTitle(AwayAnswer answer, const AwayQuestion& question) {
    switch (answer) {
    case AwayAnswer::keepTime:
        return "Keep Time";
    case AwayAnswer::discardAwayTime:
        return "Discard Away Time";
    case AwayAnswer::stopAtAwayStart:
        return "Stop at " + localClockText(question.awayFrom);
    case AwayAnswer::saveUntilAwayStartAndRestart:
        return "Save Until " + localClockText(question.awayFrom) + " and Restart";
    }
    return {};
}

void TimerControl::watchPresence() {
    std::weak_ptr<TimerControl*> weakSelf = self_;
    presenceCancellable_ = parts_.platform.watchPresence([weakSelf](PresenceChange change, Instant at) {
        if (auto self = weakSelf.lock()) {
            (*self)->presenceChanged(change, at);
        }
    });
}

void TimerControl::presenceChanged(PresenceChange change, Instant at) {
    if (!isRunning() || parts_.document.db().preferences.idleMinutes == 0) {
        return;
    }
    ChangeHub::Batch batch(parts_.changes);
    switch (change) {
    case PresenceChange::screenLocked:
        // A locked screen counts as idle from the moment it locked.
        if (!lockedSince_) {
            lockedSince_ = idleSince_ ? std::min(*idleSince_, at) : at;
        }
        break;
    case PresenceChange::screenUnlocked:
        if (lockedSince_) {
            Instant from = *lockedSince_;
            lockedSince_.reset();
            idleSince_.reset();
            if (at - from >= idleThreshold(parts_.document.db())) {
                raiseAwayQuestion(from, at);
            }
        }
        break;
    case PresenceChange::goingToSleep:
        sleepingSince_ = at;
        break;
    case PresenceChange::wokeUp:
        if (sleepingSince_) {
            Instant from = *sleepingSince_;
            sleepingSince_.reset();
            if (at - from > kShortestSleep) {
                raiseAwayQuestion(from, at);
            }
        }
        // The sleep is accounted for; the gap before the next tick must not count it again.
        lastTickAt_ = at;
        break;
    }
}

void TimerControl::checkPresenceOnTick(Instant firedAt) {
    std::optional<Instant> previousTick = lastTickAt_;
    lastTickAt_ = firedAt;
    const ActiveTimer& timer = *parts_.document.db().activeTimer;

    std::int64_t remindAfter = parts_.document.db().preferences.longTimerHours * 3600;
    if (remindAfter > 0 && !longTimerReminded_ && timer.elapsedSeconds(firedAt) >= remindAfter) {
        longTimerReminded_ = true;
        std::int64_t hours = parts_.document.db().preferences.longTimerHours;
        assignAway(parts_.changes, longTimerReminder_,
                   "Timer for " + timer.client + " / " + timer.project + " has run for " +
                       std::to_string(hours) + (hours == 1 ? " hour." : " hours."));
    }

    if (parts_.document.db().preferences.idleMinutes == 0) {
        return;
    }
    // Ticks come every second while the process runs; a long gap means the machine slept, from
    // the last tick to this one. This works on every desktop, with or without a sleep signal.
    if (previousTick && firedAt - *previousTick > kShortestSleep) {
        raiseAwayQuestion(*previousTick, firedAt);
    }
    if (lastIdlePollAt_ && firedAt - *lastIdlePollAt_ < kIdlePollInterval) {
        return;
    }
    lastIdlePollAt_ = firedAt;
    std::optional<std::int64_t> idle = parts_.platform.idleSeconds();
    if (!idle || lockedSince_) {
        // While locked, some desktops reset the idle counter; the unlock decides instead.
        return;
    }
    Instant lastInput = firedAt - seconds{std::max<std::int64_t>(*idle, 0)};
    if (seconds{*idle} >= idleThreshold(parts_.document.db())) {
        if (!idleSince_) {
            idleSince_ = lastInput;
        }
    } else if (idleSince_) {
        Instant from = *idleSince_;
        idleSince_.reset();
        raiseAwayQuestion(from, lastInput);
    }
}

void TimerControl::raiseAwayQuestion(Instant from, Instant to) {
    if (awayQuestion_ || !isRunning()) {
        return;
    }
    // Time before the timer started was never on it.
    from = std::max(from, parts_.document.db().activeTimer->startedAt);
    if (to <= from) {
        return;
    }
    auto span = std::chrono::duration_cast<seconds>(to - from);
    assignAway(parts_.changes, awayQuestion_,
               AwayQuestion{from, to,
                            "You were away from " + localClockText(from) + " to " + localClockText(to) +
                                " (" + spanText(span) + "). The timer kept running."});
}

void TimerControl::forgetAwayTracking() {
    if (awayQuestion_) {
        assignAway(parts_.changes, awayQuestion_, std::nullopt);
    }
    longTimerReminded_ = false;
    idleSince_.reset();
    lockedSince_.reset();
    sleepingSince_.reset();
    lastIdlePollAt_.reset();
}

void TimerControl::dismissLongTimerReminder() {
    ChangeHub::Batch batch(parts_.changes);
    assignAway(parts_.changes, longTimerReminder_, std::nullopt);
}

void TimerControl::answerAwayQuestion(AwayAnswer answer) {
    if (!awayQuestion_) {
        return;
    }
    ChangeHub::Batch batch(parts_.changes);
    const AwayQuestion question = *awayQuestion_;
    assignAway(parts_.changes, awayQuestion_, std::nullopt);
    if (!isRunning()) {
        return;
    }
    switch (answer) {
    case AwayAnswer::keepTime:
        return;
    case AwayAnswer::discardAwayTime: {
        Instant now = parts_.platform.now();
        Instant start = std::min(
            parts_.document.db().activeTimer->startedAt + (question.awayTo - question.awayFrom), now);
        auto dropped =
            std::chrono::duration_cast<seconds>(start - parts_.document.db().activeTimer->startedAt);
        UndoStep step(UndoAction::discardAwayTime, "Discard Away Time");
        step.timer = UndoStep::TimerChange{parts_.document.db().activeTimer, std::nullopt};
        parts_.document.change([&](AppDatabase& db) { db.activeTimer->startedAt = start; }, Change::timer);
        step.timer->after = parts_.document.db().activeTimer;
        setElapsedSeconds(parts_.document.db().activeTimer->elapsedSeconds(now));
        parts_.document.save();
        parts_.history.record(std::move(step));
        parts_.banner.showAfterSave(parts_.document, "Discarded " + spanText(dropped) + " of away time.",
                                    false);
        return;
    }
    case AwayAnswer::stopAtAwayStart:
    case AwayAnswer::saveUntilAwayStartAndRestart:
        stopAtAwayStart(question.awayFrom, answer == AwayAnswer::saveUntilAwayStartAndRestart);
        return;
    }
}

void TimerControl::stopAtAwayStart(Instant end, bool restart) {
    const ActiveTimer timer = *parts_.document.db().activeTimer;
    if (stopAndSaveAt(end)) {
        return;
    }
    if (!restart) {
        return;
    }
    // The same work goes on from now, as if the user had stopped on leaving and started again on
    // return.
    ActiveTimer next(wholeSeconds(parts_.platform.now()), timer.client, timer.project, timer.task,
                     timer.notes, timer.hourlyRate, timer.currency, timer.billable);
    parts_.document.change([&](AppDatabase& db) { db.activeTimer = next; }, Change::timer);
    fillFormFromTimer(next);
    setElapsedSeconds(0);
    parts_.document.save();
    startTicking();
    // One undo takes back the whole answer: the entry goes and the first timer runs again.
    if (UndoStep* step = parts_.history.lastStep(); step && step->action == UndoAction::stopAndSaveTimer) {
        step->name = "Save and Restart";
        step->timer->after = next;
    }
}

} // namespace tallyloom
