#include "state/timer_control.h"

#include "state/state_parts.h"

#include <algorithm>
#include <ctime>

namespace tallyloom {
namespace {

using std::chrono::seconds;

// Asking the desktop costs a round trip on the session bus; ten seconds is precise enough while
// the user works. Once they have not touched anything for that long, every tick asks, so that
// their return, and a lock or sleep that follows, is placed to the second.
constexpr seconds kIdlePollInterval{10};
// A sleep shorter than this is a lid closed for a moment, not time away.
constexpr seconds kShortestSleep{60};
// Less on the timer than this before the time away cannot be saved without booking time not
// worked, as every stopped timer books at least a minute.
constexpr seconds kShortestStop{60};

seconds idleThreshold(const AppDatabase& db) {
    return seconds{db.preferences.idleMinutes * 60};
}

template <typename T, typename V> void assignAway(ChangeHub& changes, T& field, V&& value) {
    field = std::forward<V>(value);
    changes.changed(Change::away);
}

// The one rounding of every away text: an instant shows at its nearest minute.
Instant nearestMinute(Instant instant) {
    return std::chrono::floor<std::chrono::minutes>(instant + seconds{30});
}

std::string awayClockText(Instant instant) {
    return TimerControl::localClockText(nearestMinute(instant));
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

std::string TimerControl::awaySpanText(Instant from, Instant to) {
    // The difference of the minutes shown, so "from 9:10 to 9:21" always says 11 min.
    return spanText(std::chrono::duration_cast<seconds>(nearestMinute(to) - nearestMinute(from)));
}

std::string TimerControl::awayAnswerTitle(AwayAnswer answer, const AwayQuestion& question) {
    switch (answer) {
    case AwayAnswer::keepTime:
        return "Keep Time";
    case AwayAnswer::discardAwayTime:
        return "Discard Away Time";
    case AwayAnswer::stopAtAwayStart:
        return "Stop at " + awayClockText(question.awayFrom);
    case AwayAnswer::saveUntilAwayStartAndRestart:
        return "Save Until " + awayClockText(question.awayFrom) + " and Restart";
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
        // A locked screen counts as idle, and so does the idle time that led up to it.
        if (!lockedSince_) {
            pollIdle(at);
            lockedSince_ = lastInputBefore(at);
        }
        break;
    case PresenceChange::screenUnlocked:
        if (lockedSince_) {
            Instant from = *lockedSince_;
            // A long sleep under the lock asks whatever the lock's length; its return is now.
            seconds shortest = sleptWhileLocked_ ? seconds{0} : idleThreshold(parts_.document.db());
            lockedSince_.reset();
            sleptWhileLocked_ = false;
            idleSince_.reset();
            raiseAwayQuestion(from, at, shortest);
        }
        break;
    case PresenceChange::goingToSleep:
        if (!sleepingSince_) {
            sleepingSince_ = at;
            if (lockedSince_) {
                sleepAwayFrom_ = lockedSince_;
            } else {
                pollIdle(at);
                sleepAwayFrom_ = lastInputBefore(at);
            }
        }
        break;
    case PresenceChange::wokeUp:
        if (sleepingSince_) {
            Instant slept = *sleepingSince_;
            Instant from = sleepAwayFrom_.value_or(slept);
            sleepingSince_.reset();
            sleepAwayFrom_.reset();
            if (at - slept > kShortestSleep) {
                if (lockedSince_) {
                    // The user is back when they unlock, not when the machine wakes.
                    sleptWhileLocked_ = true;
                } else {
                    raiseAwayQuestion(from, at, seconds{0});
                }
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
        if (lockedSince_) {
            sleptWhileLocked_ = true;
        } else {
            raiseAwayQuestion(lastInputBefore(*previousTick), firedAt, seconds{0});
        }
    }
    // While locked, some desktops reset the idle counter; the unlock decides instead.
    if (lockedSince_) {
        return;
    }
    const bool userIdle = lastIdleReading_ && seconds{lastIdleReading_->seconds} >= kIdlePollInterval;
    if (!userIdle && lastIdlePollAt_ && firedAt - *lastIdlePollAt_ < kIdlePollInterval) {
        return;
    }
    pollIdle(firedAt);
}

void TimerControl::pollIdle(Instant at) {
    lastIdlePollAt_ = at;
    std::optional<std::int64_t> idle = parts_.platform.idleSeconds();
    if (!idle) {
        lastIdleReading_.reset();
        return;
    }
    const std::int64_t idleSeconds = std::max<std::int64_t>(*idle, 0);
    lastIdleReading_ = IdleReading{at, idleSeconds};
    const seconds threshold = idleThreshold(parts_.document.db());
    Instant lastInput = at - seconds{idleSeconds};
    if (seconds{idleSeconds} >= threshold) {
        if (!idleSince_) {
            idleSince_ = lastInput;
        }
    } else if (idleSince_) {
        Instant from = *idleSince_;
        idleSince_.reset();
        raiseAwayQuestion(from, lastInput, threshold);
    }
}

Instant TimerControl::lastInputBefore(Instant at) const {
    Instant lastInput = at;
    if (lastIdleReading_) {
        // A reading taken at that moment is exact. An older one is taken to have held on: a user
        // idle when it was taken stayed away, one who was active stayed until `at`.
        const IdleReading& reading = *lastIdleReading_;
        if (reading.at == at || seconds{reading.seconds} >= kIdlePollInterval) {
            lastInput = std::min(lastInput, reading.at - seconds{reading.seconds});
        }
    }
    if (idleSince_) {
        lastInput = std::min(lastInput, *idleSince_);
    }
    return lastInput;
}

std::optional<AwayQuestion> TimerControl::questionFor(Instant lastInput, Instant to) const {
    const Instant startedAt = parts_.document.db().activeTimer->startedAt;
    // Time before the timer started was never on it.
    const Instant from = std::max(lastInput, startedAt);
    if (nearestMinute(to) <= nearestMinute(from)) {
        return std::nullopt;
    }
    AwayQuestion question{from, to,
                          "You were away from " + awayClockText(from) + " to " + awayClockText(to) + " (" +
                              awaySpanText(from, to) + "). The timer kept running.",
                          std::nullopt};
    if (from - startedAt < kShortestStop) {
        question.stopProblem =
            "The timer ran less than a minute before " + awayClockText(from) + ": there is nothing to save.";
    }
    return question;
}

void TimerControl::raiseAwayQuestion(Instant from, Instant to, seconds shortest) {
    if (awayQuestion_ || !isRunning()) {
        return;
    }
    // Time already asked about is never asked about again.
    if (askedUntil_) {
        from = std::max(from, *askedUntil_);
    }
    // Clamped to the start before measuring: idle time that began before a timer was started
    // (from the command line, say) is not time away from it.
    const Instant startedAt = parts_.document.db().activeTimer->startedAt;
    if (to - std::max(from, startedAt) < std::max(shortest, seconds{1})) {
        return;
    }
    std::optional<AwayQuestion> question = questionFor(from, to);
    if (!question) {
        return;
    }
    questionLastInput_ = from;
    questionTimerStart_ = startedAt;
    askedUntil_ = to;
    idleSince_.reset();
    assignAway(parts_.changes, awayQuestion_, std::move(question));
}

void TimerControl::timerStartChanged() {
    const AwayQuestion asked = *awayQuestion_;
    const Instant startedAt = parts_.document.db().activeTimer->startedAt;
    questionTimerStart_ = startedAt;
    std::optional<AwayQuestion> question = questionFor(*questionLastInput_, asked.awayTo);
    if (question) {
        if (*question != asked) {
            assignAway(parts_.changes, awayQuestion_, std::move(question));
        }
        return;
    }
    assignAway(parts_.changes, awayQuestion_, std::nullopt);
    parts_.banner.show("The time away from " + awayClockText(asked.awayFrom) + " to " +
                           awayClockText(asked.awayTo) + " is no longer on the timer, which now starts at " +
                           localClockText(startedAt) + ".",
                       false);
}

void TimerControl::forgetAwayTracking() {
    if (awayQuestion_) {
        assignAway(parts_.changes, awayQuestion_, std::nullopt);
    }
    longTimerReminded_ = false;
    lastIdlePollAt_.reset();
    lastIdleReading_.reset();
    idleSince_.reset();
    lockedSince_.reset();
    sleptWhileLocked_ = false;
    sleepingSince_.reset();
    sleepAwayFrom_.reset();
    questionLastInput_.reset();
    questionTimerStart_.reset();
    askedUntil_.reset();
}

void TimerControl::dismissLongTimerReminder() {
    ChangeHub::Batch batch(parts_.changes);
    assignAway(parts_.changes, longTimerReminder_, std::nullopt);
}

void TimerControl::answerAwayQuestion(AwayAnswer answer) {
    ChangeHub::Batch batch(parts_.changes);
    if (!awayQuestion_ || !isRunning()) {
        // An answer from a notification can arrive after the question closed.
        if (answer != AwayAnswer::keepTime) {
            parts_.banner.show("The question about time away was already closed; nothing changed.", false);
        }
        return;
    }
    const AwayQuestion question = *awayQuestion_;
    const bool stops =
        answer == AwayAnswer::stopAtAwayStart || answer == AwayAnswer::saveUntilAwayStartAndRestart;
    if (stops && question.stopProblem) {
        // The question stays open for another answer.
        parts_.banner.show(*question.stopProblem, true);
        return;
    }
    assignAway(parts_.changes, awayQuestion_, std::nullopt);
    switch (answer) {
    case AwayAnswer::keepTime:
        return;
    case AwayAnswer::discardAwayTime: {
        const Instant now = parts_.platform.now();
        const Instant startedAt = parts_.document.db().activeTimer->startedAt;
        const Instant start = std::min(startedAt + (question.awayTo - question.awayFrom), now);
        UndoStep step(UndoAction::discardAwayTime, "Discard Away Time");
        step.timer = UndoStep::TimerChange{parts_.document.db().activeTimer, std::nullopt};
        parts_.document.change([&](AppDatabase& db) { db.activeTimer->startedAt = start; }, Change::timer);
        step.timer->after = parts_.document.db().activeTimer;
        setElapsedSeconds(parts_.document.db().activeTimer->elapsedSeconds(now));
        parts_.document.save();
        parts_.history.record(std::move(step));
        parts_.banner.showAfterSave(
            parts_.document,
            "Discarded " + awaySpanText(question.awayFrom, question.awayTo) + " of away time.", false);
        return;
    }
    case AwayAnswer::stopAtAwayStart:
    case AwayAnswer::saveUntilAwayStartAndRestart:
        stopAtAwayStart(question, answer == AwayAnswer::saveUntilAwayStartAndRestart);
        return;
    }
}

void TimerControl::stopAtAwayStart(const AwayQuestion& question, bool restart) {
    const ActiveTimer timer = *parts_.document.db().activeTimer;
    if (std::optional<std::string> problem = stopAndSaveAt(question.awayFrom)) {
        parts_.banner.show(*problem, true);
        return;
    }
    if (!restart) {
        return;
    }
    // The same work goes on from the return, as if the user had stopped on leaving and started
    // again on coming back: the time the question waited for its answer is on the new timer.
    ActiveTimer next(wholeSeconds(question.awayTo), timer.client, timer.project, timer.task, timer.notes,
                     timer.hourlyRate, timer.currency, timer.billable);
    parts_.document.change([&](AppDatabase& db) { db.activeTimer = next; }, Change::timer);
    fillFormFromTimer(next);
    parts_.document.save();
    startTicking();
    // One undo takes back the whole answer: the entry goes and the first timer runs again.
    if (UndoStep* step = parts_.history.lastStep(); step && step->action == UndoAction::stopAndSaveTimer) {
        step->name = "Save and Restart";
        step->timer->after = next;
    }
}

} // namespace tallyloom
