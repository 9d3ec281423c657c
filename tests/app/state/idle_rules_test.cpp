/*
 * Checks how the app notices that the user was away while a timer ran, what it asks on their
 * return, and what each answer does to the timer. Time passes in two ways: runFor() fires a tick
 * for each second, while platform.advance() jumps ahead with no ticks, as a sleeping computer
 * would. Absences come from growing idle time, from lock and sleep reports, or from a gap between
 * ticks, and may be combined. Where a test plays several stories, it drops the state, deletes the
 * data folder and sets the clock back to 09:00 between them.
 */
#include "state_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallyloom::testing {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using AwayAnswer = TallyloomAppState::AwayAnswer;
using AwayQuestion = TallyloomAppState::AwayQuestion;

class AwayTest : public StateTest {
protected:
    // A timer started at 09:00 UTC on the fake clock, with the default preferences
    // (ask after 10 idle minutes, remind after 10 hours) unless the seed says otherwise.
    TallyloomAppState& startWithTimer(Preferences preferences = {}) {
        AppDatabase db = AppDatabase::fresh();
        db.preferences = preferences;
        seed(db);
        TallyloomAppState& s = start();
        s.setDraftClient("Acme");
        s.setDraftProject("Website");
        s.startTimer();
        return s;
    }
    // The process keeps running: one tick a second, the user's idle time growing with i
    void runFor(seconds span, bool userIdle) {
        // Each pass moves the fake clock by one second, so after runFor(minutes{5}) exactly five
        // minutes have gone by.
        for (seconds elapsed{0}; elapsed < span; elapsed += seconds{1}) {
            // Raised before the tick, so the app reads an idle time that already includes this
            // second. An unset idle value means there is no idle source and stays unset.
            if (userIdle && platform.idle) {
                ++*platform.idle;
            }
            platform.fireTick();
        }
    }
    // Ten ticks cover a full round of the ten-second idle polling, so the return is noticed
    // wherever the app stands in that round.
    void userIsBack() {
        platform.idle = 0;
        runFor(seconds{10}, false);
    }
    // A time on the fake clock's day, in UTC, for comparison with stored instants.
    Instant at(int hour, int minute, int second = 0) const { return utc(2025, 3, 14, hour, minute, second); }
};

// Each way of being away, and what the question then says (or that none comes).
TEST_F(AwayTest, QuestionsComeOnlyAfterLongEnoughAbsences) {
    struct Case {
        const char* name;
        Preferences preferences;
        // Runs after the timer has started at 09:00. Building the case list moves no time, because
        // the lambdas are called later in the loop.
        std::function<void()> away;
        std::optional<std::string> message;
    };
    const std::vector<Case> cases{
        {"idle below the threshold",
         {},
         [this] {
             // Nine minutes is one short of the default threshold of ten.
             platform.idle = 0;
             runFor(minutes{9}, true);
             userIsBack();
         },
         std::nullopt},
        {"idle past the threshold",
         {},
         [this] {
             runFor(minutes{5}, false);
             platform.idle = 0; // last input at 09:05
             runFor(minutes{25}, true);
             userIsBack(); // back at 09:30:10
         },
         "You were away from 9:05 to 9:30 (25 min). The timer kept running."},
        {"screen locked long enough",
         {},
         [this] {
             // Locked at 09:20 and unlocked 65 minutes later. No tick follows the unlock, so the
             // report alone must raise the question.
             runFor(minutes{20}, false);
             platform.report(PresenceChange::screenLocked);
             runFor(hours{1} + minutes{5}, false);
             platform.report(PresenceChange::screenUnlocked);
         },
         "You were away from 9:20 to 10:25 (1 hr 5 min). The timer kept running."},
        {"screen locked briefly",
         {},
         [this] {
             platform.report(PresenceChange::screenLocked);
             runFor(minutes{3}, false);
             platform.report(PresenceChange::screenUnlocked);
         },
         std::nullopt},
        {"a sleep the desktop reported",
         {},
         [this] {
             // The first tick after waking also sees a gap of two hours. The question must still
             // name 12:00, the reported waking time.
             runFor(hours{1}, false);
             platform.report(PresenceChange::goingToSleep);
             platform.advance(hours{2});
             platform.report(PresenceChange::wokeUp);
             runFor(seconds{5}, false);
         },
         "You were away from 10:00 to 12:00 (2 hrs). The timer kept running."},
        {"a sleep seen only as a gap between ticks",
         {},
         [this] {
             // With no sleep report, the app has just the distance between the tick at 09:30:00
             // and the one at 10:15:01 to go by.
             runFor(minutes{30}, false);
             platform.advance(minutes{45});
             runFor(seconds{1}, false);
         },
         "You were away from 9:30 to 10:15 (45 min). The timer kept running."},
        {"a short nap",
         {},
         [this] {
             // Fifty seconds is far below the threshold, although it was reported as a sleep.
             platform.report(PresenceChange::goingToSleep);
             platform.advance(seconds{50});
             platform.report(PresenceChange::wokeUp);
             runFor(seconds{5}, false);
         },
         std::nullopt},
        {"idle, then a screen lock: together past the threshold",
         {},
         [this] {
             // Neither part is long enough alone: five idle minutes and seven locked ones. Counted
             // as one absence from 09:05 to 09:17 they make twelve.
             runFor(minutes{5}, false);
             platform.idle = 0; // last input at 09:05
             runFor(minutes{5}, true);
             platform.report(PresenceChange::screenLocked);
             runFor(minutes{7}, false);
             platform.report(PresenceChange::screenUnlocked);
         },
         "You were away from 9:05 to 9:17 (12 min). The timer kept running."},
        {"idle, then a sleep: away from the last input",
         {},
         [this] {
             // The absence begins with the last input at 09:10, not with the sleep at 09:22, and
             // ends on waking at 10:22.
             runFor(minutes{10}, false);
             platform.idle = 0; // last input at 09:10
             runFor(minutes{12}, true);
             platform.report(PresenceChange::goingToSleep);
             platform.advance(hours{1});
             platform.report(PresenceChange::wokeUp);
             runFor(seconds{5}, false);
         },
         "You were away from 9:10 to 10:22 (1 hr 12 min). The timer kept running."},
        {"idle, then a gap in the ticks",
         {},
         [this] {
             // The five idle minutes before the gap belong to the absence: 09:10 to 10:00:01 is
             // shown as 50 minutes.
             runFor(minutes{10}, false);
             platform.idle = 0;
             runFor(minutes{5}, true);
             platform.advance(minutes{45});
             runFor(seconds{1}, false);
         },
         "You were away from 9:10 to 10:00 (50 min). The timer kept running."},
        {"a sleep under a lock: back at the unlock",
         {},
         [this] {
             // The computer wakes at 10:21 with the screen still locked, which is not yet a
             // return. The absence runs from the lock at 09:20 to the unlock at 10:25.
             runFor(minutes{20}, false);
             platform.report(PresenceChange::screenLocked);
             runFor(minutes{1}, false);
             platform.report(PresenceChange::goingToSleep);
             platform.advance(hours{1});
             platform.report(PresenceChange::wokeUp);
             runFor(minutes{4}, false);
             platform.report(PresenceChange::screenUnlocked);
         },
         "You were away from 9:20 to 10:25 (1 hr 5 min). The timer kept running."},
        {"idle since before the timer started",
         {},
         [this] {
             // The half hour of idle time lies before the timer's start at 09:00. What falls on
             // the timer is about twenty seconds, too little for a question.
             platform.idle = 30 * 60;
             runFor(seconds{20}, true);
             userIsBack();
         },
         std::nullopt},
        {"times and span rounded alike",
         {},
         [this] {
             // From 09:10:00 to 09:20:59 is 10 minutes 59 seconds. Cutting off the seconds would
             // show 9:20 or 10 min; rounding both gives 9:21 and 11 min, which agree with each
             // other.
             runFor(minutes{10}, false);
             platform.report(PresenceChange::screenLocked);
             runFor(seconds{659}, false);
             platform.report(PresenceChange::screenUnlocked); // at 09:20:59
         },
         "You were away from 9:10 to 9:21 (11 min). The timer kept running."},
        {"detection turned off", Preferences(0, 10),
         [this] {
             // A threshold of 0 switches off gap detection as well as idle detection, so not even
             // the three-hour jump leads to a question.
             platform.idle = 0;
             runFor(minutes{20}, true);
             userIsBack();
             platform.advance(hours{3});
             runFor(seconds{1}, false);
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the clock and the idle value changed. Both go back before the
        // timer starts, since the expected texts count from 09:00.
        platform.clock = utc(2025, 3, 14, 9);
        platform.idle.reset();
        TallyloomAppState& s = startWithTimer(c.preferences);
        c.away();
        // Compares optional with optional, so a case that expects nullopt fails if a question
        // appears.
        EXPECT_EQ(s.awayQuestion() ? std::optional(s.awayQuestion()->message) : std::nullopt, c.message);
        // The state is dropped before its folder is deleted, and the next case then seeds and
        // starts afresh.
        state.reset();
        std::filesystem::remove_all(dir / "data");
    }
}

// Rounding comes before the split into hours: 3929 seconds is 65.48 minutes, hence 65, shown as 1
// hr 5 min. A part of zero minutes is left out after whole hours, and the unit is "hrs" from two
// hours on.
TEST(AwaySpanText, RoundsToTheNearestMinute) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{0, "0 min"},
                                           {29, "0 min"},
                                           {119, "2 min"},
                                           {3600, "1 hr"},
                                           {3929, "1 hr 5 min"},
                                           {7200, "2 hrs"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TallyloomAppState::spanText(seconds{c.seconds}), c.text);
    }
}

TEST_F(AwayTest, NoTimerMeansNoQuestionAndNoPolling) {
    TallyloomAppState& s = start();
    // An hour of idle time and a locked screen would be enough for a question if a timer were
    // running.
    platform.idle = 3600;
    platform.report(PresenceChange::screenLocked);
    platform.advance(hours{1});
    platform.report(PresenceChange::screenUnlocked);
    platform.fireTick();
    EXPECT_FALSE(s.awayQuestion().has_value());
    EXPECT_EQ(platform.idleQueries, 0);

    platform.idle = 0; // at the keyboard, starting the timer
    s.startTimer();
    runFor(seconds{30}, false);
    // Thirty ticks at one query per ten seconds make about three. The range leaves room for where
    // in the interval the first query falls.
    EXPECT_GE(platform.idleQueries, 2);
    EXPECT_LE(platform.idleQueries, 4) << "asked about once every ten seconds while the user works";
}

// A second absence must not replace a question still waiting for its answer, and a question makes
// no sense once its timer has stopped.
TEST_F(AwayTest, OneQuestionAtATimeAndStoppingTheTimerTakesItAway) {
    TallyloomAppState& s = startWithTimer();
    platform.advance(minutes{30});
    runFor(seconds{1}, false);
    ASSERT_TRUE(s.awayQuestion().has_value());
    // Copied, so the later comparison is with the text as it was before the second absence.
    std::string first = s.awayQuestion()->message;

    platform.advance(hours{1});
    runFor(seconds{1}, false);
    EXPECT_EQ(s.awayQuestion()->message, first);

    s.stopAndSaveTimer();
    EXPECT_FALSE(s.awayQuestion().has_value());
}

TEST_F(AwayTest, AnswersChangeTheTimerAsTheyPromise) {
    // Away from 09:30 by a tick gap; the answer comes at 10:15:01.
    auto awayFortyFiveMinutes = [&](TallyloomAppState& s) {
        runFor(minutes{30}, false);
        platform.advance(minutes{45});
        runFor(seconds{1}, false);
        ASSERT_TRUE(s.awayQuestion().has_value());
    };

    TallyloomAppState& kept = startWithTimer();
    awayFortyFiveMinutes(kept);
    // Keeping the time changes nothing in the database, so there is nothing to save.
    EXPECT_EQ(savesDuring([&] { kept.answerAwayQuestion(AwayAnswer::keepTime); }), 0);
    EXPECT_EQ(kept.db().activeTimer->startedAt, at(9, 0));
    EXPECT_FALSE(kept.awayQuestion().has_value());
    // The reference kept must not be used after this, as the state behind it is gone. The same
    // holds for the other resets in this test.
    state.reset();
    std::filesystem::remove_all(dir / "data");
    platform.clock = at(9, 0);

    TallyloomAppState& discarded = startWithTimer();
    awayFortyFiveMinutes(discarded);
    EXPECT_EQ(TallyloomAppState::awayAnswerTitle(AwayAnswer::discardAwayTime, *discarded.awayQuestion()),
              "Discard Away Time");
    EXPECT_EQ(savesDuring([&] { discarded.answerAwayQuestion(AwayAnswer::discardAwayTime); }), 1);
    // The gap ran from the tick at 09:30:00 to the one at 10:15:01.
    EXPECT_EQ(discarded.db().activeTimer->startedAt, at(9, 45, 1));
    // The start moved forward by the length of the absence, 45 minutes and 1 second. From 09:45:01
    // to the current 10:15:01 there remain the 30 minutes worked before the gap.
    EXPECT_EQ(discarded.elapsedSeconds(), 30 * 60);
    EXPECT_EQ(saved().activeTimer->startedAt, at(9, 45, 1));
    EXPECT_EQ(discarded.statusBanner(), "Discarded 45 min of away time.");
    discarded.undo();
    EXPECT_EQ(discarded.db().activeTimer->startedAt, at(9, 0)) << "the answer can be taken back";
    state.reset();
    std::filesystem::remove_all(dir / "data");
    platform.clock = at(9, 0);

    TallyloomAppState& stopped = startWithTimer();
    awayFortyFiveMinutes(stopped);
    EXPECT_EQ(TallyloomAppState::awayAnswerTitle(AwayAnswer::stopAtAwayStart, *stopped.awayQuestion()),
              "Stop at 9:30");
    stopped.answerAwayQuestion(AwayAnswer::stopAtAwayStart);
    EXPECT_FALSE(stopped.isTimerRunning());
    ASSERT_EQ(stopped.db().entries.size(), 1u);
    // Booked up to 09:30, where the absence began, although the answer came at 10:15:01.
    EXPECT_EQ(stopped.db().entries[0].durationSeconds, 30 * 60);
    EXPECT_EQ(stopped.statusBanner(), "Saved 0.50 hrs to Acme / Website.");
    EXPECT_EQ(saved().entries.size(), 1u);
    state.reset();
    std::filesystem::remove_all(dir / "data");
    platform.clock = at(9, 0);

    TallyloomAppState& restarted = startWithTimer();
    restarted.setDraftTask("Design");
    // The task was typed after the timer had started, so it has to be applied to the running timer
    // before it can carry over to the restarted one.
    restarted.applyDraftsToRunningTimer();
    awayFortyFiveMinutes(restarted);
    EXPECT_EQ(TallyloomAppState::awayAnswerTitle(AwayAnswer::saveUntilAwayStartAndRestart,
                                                 *restarted.awayQuestion()),
              "Save Until 9:30 and Restart");
    // The answer comes two minutes after the question: those minutes are on the new timer.
    platform.advance(minutes{2});
    restarted.answerAwayQuestion(AwayAnswer::saveUntilAwayStartAndRestart);
    ASSERT_EQ(restarted.db().entries.size(), 1u);
    EXPECT_EQ(restarted.db().entries[0].durationSeconds, 30 * 60);
    ASSERT_TRUE(restarted.isTimerRunning());
    // The new timer begins at the end of the absence, not at the time of the answer. Answered at
    // 10:17:01, it already shows two minutes.
    EXPECT_EQ(restarted.db().activeTimer->startedAt, at(10, 15, 1));
    EXPECT_EQ(restarted.elapsedSeconds(), 2 * 60);
    EXPECT_EQ(restarted.db().activeTimer->task, "Design");
    EXPECT_EQ(restarted.draftTask(), "Design");
    EXPECT_EQ(saved().activeTimer, restarted.db().activeTimer);
    EXPECT_EQ(restarted.undoActionName(), "Save and Restart");
    restarted.undo();
    EXPECT_TRUE(restarted.db().entries.empty());
    EXPECT_EQ(restarted.db().activeTimer->startedAt, at(9, 0)) << "one undo brings the first timer back";
}

TEST_F(AwayTest, TheReturnIsSeenWithinASecondAndDiscardKeepsAllTheWork) {
    TallyloomAppState& s = startWithTimer();
    platform.idle = 0;
    runFor(minutes{2}, false); // at work until 09:02
    // 120 seconds at one query per ten seconds make 12, with one more allowed for the first.
    EXPECT_LE(platform.idleQueries, 13) << "while the user works, idle time is asked every ten seconds";
    // The odd three seconds bring the return to 09:17:04, which is 1024 seconds after the start
    // and so off a ten-second step.
    runFor(minutes{15} + seconds{3}, true);
    EXPECT_FALSE(s.awayQuestion().has_value());
    platform.idle = 0; // back at 09:17:04
    // A single tick must be enough to notice the return.
    runFor(seconds{1}, false);
    ASSERT_TRUE(s.awayQuestion().has_value());
    EXPECT_EQ(s.awayQuestion()->awayFrom, at(9, 2));
    EXPECT_EQ(s.awayQuestion()->awayTo, at(9, 17, 4));

    s.answerAwayQuestion(AwayAnswer::discardAwayTime);
    // 17 minutes 4 seconds on the timer, less the absence of 15 minutes 4 seconds.
    EXPECT_EQ(s.elapsedSeconds(), 2 * 60) << "exactly the two minutes of work remain";
}

// The question, the buttons, the banner and the change made use one pair of instants: a text shows
// each at its nearest minute, and the answers apply them to the second.
TEST_F(AwayTest, TheTextsAndTheAnswersAgree) {
    TallyloomAppState& s = startWithTimer();
    runFor(minutes{10}, false);
    platform.report(PresenceChange::screenLocked);
    runFor(seconds{659}, false);
    platform.report(PresenceChange::screenUnlocked); // at 09:20:59
    ASSERT_TRUE(s.awayQuestion().has_value());
    const AwayQuestion question = *s.awayQuestion();
    EXPECT_EQ(question.message, "You were away from 9:10 to 9:21 (11 min). The timer kept running.");
    EXPECT_EQ(TallyloomAppState::awayAnswerTitle(AwayAnswer::stopAtAwayStart, question), "Stop at 9:10");

    s.answerAwayQuestion(AwayAnswer::discardAwayTime);
    EXPECT_EQ(s.statusBanner(), "Discarded 11 min of away time.");
    // The banner says 11 minutes, but the start moves by the exact 659 seconds to 09:10:59. At
    // 09:20:59 that leaves the ten minutes of work untouched.
    EXPECT_EQ(s.db().activeTimer->startedAt, at(9, 0) + seconds{659});
}

// Moving the start can shrink an open question or make it pointless. Whichever happens, an answer
// must either take effect or explain in the banner why it did not.
TEST_F(AwayTest, AMovedStartNeverLeavesAnAnswerSilent) {
    // Away from 09:30 to 10:15:01, seen as a gap in the ticks.
    TallyloomAppState& s = startWithTimer();
    runFor(minutes{30}, false);
    platform.advance(minutes{45});
    runFor(seconds{1}, false);
    ASSERT_TRUE(s.awayQuestion().has_value());

    // The start moves into the time away: the question asks about what is left of it.
    ASSERT_FALSE(s.setRunningTimerStart(at(9, 40)));
    ASSERT_TRUE(s.awayQuestion().has_value());
    EXPECT_EQ(s.awayQuestion()->message,
              "You were away from 9:40 to 10:15 (35 min). The timer kept running.");
    ASSERT_TRUE(s.awayQuestion()->stopProblem.has_value());
    // Both answers would book the time before the absence, and since the start now coincides with
    // 09:40 there is none. They are refused without touching the timer.
    for (AwayAnswer answer : {AwayAnswer::stopAtAwayStart, AwayAnswer::saveUntilAwayStartAndRestart}) {
        s.answerAwayQuestion(answer);
        EXPECT_TRUE(s.db().entries.empty());
        EXPECT_EQ(s.db().activeTimer->startedAt, at(9, 40));
        EXPECT_EQ(s.statusBanner(),
                  "The timer ran less than a minute before 9:40: there is nothing to save.");
        EXPECT_TRUE(s.isBannerError());
        EXPECT_TRUE(s.awayQuestion().has_value()) << "another answer can still be given";
    }
    s.answerAwayQuestion(AwayAnswer::discardAwayTime);
    // 09:40 plus the remaining absence of 35 minutes 1 second is 10:15:01, the current time, so
    // the timer stands at zero.
    EXPECT_EQ(s.db().activeTimer->startedAt, at(10, 15, 1));
    EXPECT_EQ(s.statusBanner(), "Discarded 35 min of away time.");

    // A start moved past the whole time away closes the question, and says so; an answer that
    // still arrives (from a notification) says it changed nothing.
    runFor(minutes{20}, false);
    platform.advance(minutes{45});
    runFor(seconds{1}, false);
    ASSERT_TRUE(s.awayQuestion().has_value());
    // The clock reads 11:20:02, so 11:20:00 is not in the future. Just two seconds of the absence
    // remain on the timer, and the question closes instead of asking about them.
    ASSERT_FALSE(s.setRunningTimerStart(at(11, 20)));
    EXPECT_FALSE(s.awayQuestion().has_value());
    EXPECT_EQ(s.statusBanner(),
              "The time away from 10:35 to 11:20 is no longer on the timer, which now starts at 11:20.");
    s.answerAwayQuestion(AwayAnswer::stopAtAwayStart);
    // The late answer must not stop the timer or book an entry at a moment from the closed
    // question.
    EXPECT_TRUE(s.db().entries.empty());
    EXPECT_TRUE(s.isTimerRunning());
    EXPECT_EQ(s.statusBanner(), "The question about time away was already closed; nothing changed.");
}

TEST_F(AwayTest, TheLongTimerReminderComesOncePerTimer) {
    // Away detection is off and the reminder is set to one hour, so ticks alone decide what
    // appears.
    TallyloomAppState& s = startWithTimer(Preferences(0, 1));
    runFor(minutes{59}, false);
    EXPECT_FALSE(s.longTimerReminder().has_value());
    // The 59 minutes before this gave no reminder; now the timer stands at 61 minutes and has
    // crossed the hour.
    runFor(minutes{2}, false);
    EXPECT_EQ(s.longTimerReminder(), "Timer for Acme / Website has run for 1 hour.");
    s.dismissLongTimerReminder();
    // The timer stays past its hour for another thirty minutes, and the dismissed reminder must
    // not come back.
    runFor(minutes{30}, false);
    EXPECT_FALSE(s.longTimerReminder().has_value());

    // Stopping and starting at the same clock time gives a timer that counts from zero and has its
    // own reminder still to come.
    s.stopAndSaveTimer();
    s.startTimer();
    runFor(hours{1} + seconds{1}, false);
    EXPECT_TRUE(s.longTimerReminder().has_value()) << "a new timer reminds again";
}

} // namespace
} // namespace tallyloom::testing
