#pragma once

#include "records/active_timer.h"
#include "records/instant.h"
#include "state/platform.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tallyloom {

struct StateParts;

// A stretch away from a running timer, asked about on return. The instants are to the second and
// are what the answers apply; every text shows each at its nearest minute, and the span as the
// difference of those minutes, so the question, the buttons and the banners agree.
struct AwayQuestion {
    Instant awayFrom; // the last input before leaving, never before the timer's start
    Instant awayTo;   // the return
    // "You were away from 12:05 to 13:10 (1 hr 5 min). The timer kept running."
    std::string message;
    // Why "Stop at …" and "Save Until … and Restart" cannot be given: less than a minute was on
    // the timer before the time away, and saving it would book a minute not worked.
    std::optional<std::string> stopProblem;
    bool operator==(const AwayQuestion&) const = default;
};
enum class AwayAnswer { keepTime, discardAwayTime, stopAtAwayStart, saveUntilAwayStartAndRestart };

// The running timer: its form (the tray panel's fields), the elapsed seconds and the tick, and
// the rules about time away from it.
//
// While a timer runs, an idle stretch of at least the preferred minutes, a screen lock that long
// (idle time before it counts), or a sleep of over a minute raises one question on return; the
// time away starts at the last input, whatever followed it. None is raised while one is open, no
// later one covers time already asked about, and stopping the timer by other means takes it away.
// A start moved while it is open re-asks about what is left of the time away, or closes it with
// a banner when nothing is. idleMinutes of 0 turns all of it off.
class TimerControl {
public:
    // How far back a start may be moved.
    static constexpr std::chrono::hours kLongestTimerCorrection{24 * 7};

    // Fills the form from the profile, or from a timer the document holds, which then runs on.
    explicit TimerControl(StateParts& parts);
    // The form from the document read at start-up: the profile's rate, a saved timer resumed.
    void documentLoaded();
    ~TimerControl();
    TimerControl(const TimerControl&) = delete;
    TimerControl& operator=(const TimerControl&) = delete;

    bool isRunning() const;
    std::int64_t elapsedSeconds() const { return elapsedSeconds_; }
    const std::string& draftClient() const { return draftClient_; }
    const std::string& draftProject() const { return draftProject_; }
    const std::string& draftTask() const { return draftTask_; }
    const std::string& draftNotes() const { return draftNotes_; }
    const std::string& draftRateText() const { return draftRateText_; }
    bool draftBillable() const { return draftBillable_; }
    void setDraftClient(std::string value);
    void setDraftProject(std::string value);
    void setDraftTask(std::string value);
    void setDraftNotes(std::string value);
    void setDraftRateText(std::string value);
    void setDraftBillable(bool value);

    void start();
    void applyDrafts();
    void applyRememberedRate();
    void stopAndSave();
    void discard();
    std::optional<std::string> startProblem(Instant start) const;
    std::optional<std::string> endProblem(Instant end) const;
    std::optional<std::string> setStart(Instant start);
    std::optional<std::string> stopAndSaveAt(Instant end);

    const std::optional<AwayQuestion>& awayQuestion() const { return awayQuestion_; }
    void answerAwayQuestion(AwayAnswer answer);
    const std::optional<std::string>& longTimerReminder() const { return longTimerReminder_; }
    void dismissLongTimerReminder();
    static std::string awayAnswerTitle(AwayAnswer answer, const AwayQuestion& question);
    static std::string localClockText(Instant instant);
    static std::string spanText(std::chrono::seconds span);
    // "45 min": the span between the two instants as the away texts show them, each at its nearest
    // minute.
    static std::string awaySpanText(Instant from, Instant to);

    // For the other parts. The document's timer was replaced (undo, restore): the clock follows,
    // and the form shows it when `fillForm`; `clearNotes` empties the notes when none runs now.
    void timerReplaced(bool fillForm, bool clearNotes);
    // Ticks while the document holds a timer, and forgets the away tracking when it holds none.
    void followDocument();
    // After any change of the document: the away tracking ends with the timer.
    void documentChanged();

private:
    void setElapsedSeconds(std::int64_t seconds);
    void fillFormFromTimer(const ActiveTimer& timer);
    void startTicking();
    void stopTicking();
    void tick(Instant firedAt);
    void stopAndSaveUntil(Instant end);
    void watchPresence();
    void presenceChanged(PresenceChange change, Instant at);
    void checkPresenceOnTick(Instant firedAt);
    void pollIdle(Instant at);
    Instant lastInputBefore(Instant at) const;
    void raiseAwayQuestion(Instant from, Instant to, std::chrono::seconds shortest);
    std::optional<AwayQuestion> questionFor(Instant from, Instant to) const;
    void timerStartChanged();
    void forgetAwayTracking();
    void stopAtAwayStart(const AwayQuestion& question, bool restart);

    StateParts& parts_;
    std::int64_t elapsedSeconds_ = 0;
    std::string draftClient_;
    std::string draftProject_;
    std::string draftTask_;
    std::string draftNotes_;
    std::string draftRateText_ = "100";
    bool draftBillable_ = true;

    std::unique_ptr<Cancellable> tickCancellable_;
    std::unique_ptr<Cancellable> presenceCancellable_;
    // The tick holds only a weak reference to this, so a late firing finds the object gone.
    std::shared_ptr<TimerControl*> self_;

    std::optional<AwayQuestion> awayQuestion_;
    std::optional<std::string> longTimerReminder_;
    bool longTimerReminded_ = false;    // for the timer that runs now
    std::optional<Instant> lastTickAt_; // a later tick far past it means the machine slept
    struct IdleReading {
        Instant at;
        std::int64_t seconds;
    };
    std::optional<Instant> lastIdlePollAt_;
    std::optional<IdleReading> lastIdleReading_; // the last answer, while the desktop gives one
    std::optional<Instant> idleSince_;           // the last input before an idle stretch past the threshold
    std::optional<Instant> lockedSince_;         // the last input before the screen locked
    bool sleptWhileLocked_ = false;              // the unlock then asks, however short the lock
    std::optional<Instant> sleepingSince_;
    std::optional<Instant> sleepAwayFrom_; // the last input before that sleep
    // The time away as detected, before the timer's start clamps it, and the start it was
    // clamped to: a moved start re-derives the question from them.
    std::optional<Instant> questionLastInput_;
    std::optional<Instant> questionTimerStart_;
    std::optional<Instant> askedUntil_; // the end of the last question asked about this timer
};

} // namespace tallyloom
