/*
 * Takes the timer of the app state from a filled form through start, form updates, stop and
 * discard, and checks what is left in memory, on disk, in the form and in the banner. Stored data
 * is seeded before start(), and tests move the platform's clock by hand, so durations and dates
 * come out exact. savesDuring counts the saves a call makes, so a needless write fails a test as
 * well. The timer holds its own trimmed copy of the form: later edits count once they are applied
 * or the timer is stopped.
 */
#include "state_fixture.h"

#include <gtest/gtest.h>

namespace tallyloom::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

TEST_F(StateTest, StartTrimsTheFormAndFallsBackToDefaultNames) {
    AppDatabase db = AppDatabase::fresh();
    db.profile.defaultCurrency = "eur";
    seed(db);
    TallyloomAppState& s = start();
    // No-break space, tab and the line separator U+2028 count as blank at the ends, as the space
    // does. A name made only of blanks is empty after trimming and gets its default.
    s.setDraftClient(" \u00a0 ");
    s.setDraftProject("\t");
    s.setDraftTask("  Design \n");
    s.setDraftNotes("\u2028Homepage\r\n");
    s.setDraftBillable(false);

    EXPECT_EQ(savesDuring([&] { s.startTimer(); }), 1);

    ASSERT_TRUE(s.isTimerRunning());
    // The clock has not moved since startTimer, so it still equals the start time. The rate is the
    // profile's 100, as no rate text was set, and the profile's "eur" arrives in capitals.
    const ActiveTimer expected(platform.clock, "Unassigned Client", "General", "Design", "Homepage", 100,
                               "EUR", false);
    EXPECT_EQ(*s.db().activeTimer, expected);
    EXPECT_EQ(saved().activeTimer->client, "Unassigned Client");
    EXPECT_EQ(s.draftClient(), " \u00a0 ");
    EXPECT_EQ(s.draftTask(), "  Design \n");
    EXPECT_EQ(s.elapsedSeconds(), 0);
    EXPECT_EQ(platform.liveTickers(), 1u);
    EXPECT_EQ(s.statusBanner(), std::nullopt);
}

// Texts are bounded by characters, not bytes: a thousand "é" is a name, one more letter is not.
TEST_F(StateTest, OverlongTextsNeverReachTheDocument) {
    std::string accents;
    for (int i = 0; i < 1000; ++i) {
        accents += "\u00e9";
    }
    struct Case {
        const char* name;
        std::string client;
        std::string notes;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"a thousand two-byte letters", accents, "", std::nullopt},
        {"one letter too many", accents + "x", "", "The client is longer than 1,000 characters."},
        {"notes at their bound", "Acme", std::string(100000, 'n'), std::nullopt},
        {"notes beyond it", "Acme", std::string(100001, 'n'),
         "The notes are longer than 100,000 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TallyloomAppState& s = start();
        s.setDraftClient(c.client);
        s.setDraftNotes(c.notes);
        s.startTimer();
        EXPECT_EQ(s.isTimerRunning(), !c.refusal);
        if (c.refusal) {
            EXPECT_EQ(s.statusBanner(), c.refusal);
            EXPECT_TRUE(s.isBannerError());
        }
        // A timer left running would make startTimer of the next round do nothing, and that round
        // would check the old client.
        s.discardTimer();

        EntryForm form;
        form.client = c.client;
        form.notes = c.notes;
        EXPECT_EQ(s.addEntry(form).has_value(), !c.refusal);
    }
    // A running timer keeps its texts when the form grows past the bound.
    TallyloomAppState& s = start();
    s.setDraftClient("Acme");
    s.startTimer();
    s.setDraftTask(std::string(1001, 't'));
    s.applyDraftsToRunningTimer();
    EXPECT_EQ(s.db().activeTimer->task, "");
    EXPECT_EQ(s.statusBanner(), "The task is longer than 1,000 characters.");
}

// Commas are thousands separators; anything strtod does not read whole falls back to the profile
// rate, and so does a value that is not finite, which the store could never save.
TEST_F(StateTest, StartReadsTheRateText) {
    struct Case {
        const char* text;
        double rate;
    };
    // Dropping the commas turns "12,5" into 125, not 12.5, and "0x1p3" is hexadecimal for 1 times
    // 2 to the power 3, which is 8. strtod by itself skips leading blanks, so " 95" needs a check
    // of its own to fall back. A finite negative rate becomes 0, while "-inf" takes the profile's
    // 100. The upper limit is inclusive: 1e12 passes, half a unit more does not.
    for (Case c : {Case{"1,250.50", 1250.5}, Case{"12,5", 125}, Case{"abc", 100}, Case{"95 ", 100},
                   Case{" 95", 100}, Case{"", 100}, Case{"-5", 0}, Case{"0x1p3", 8}, Case{"inf", 100},
                   Case{"Infinity", 100}, Case{"1e999", 100}, Case{"-inf", 100}, Case{"nan", 100},
                   // Beyond 1e12 an hour the invoice sums stop being sums (1e308 gives NaN).
                   Case{"1e12", 1e12}, Case{"1,000,000,000,000", 1e12}, Case{"1000000000000.5", 100},
                   Case{"1e308", 100}}) {
        TallyloomAppState& s = start();
        s.setDraftRateText(c.text);
        s.startTimer();
        EXPECT_EQ(s.db().activeTimer->hourlyRate, c.rate) << c.text;
        // The timer reached the disk: nothing was lost to an unsavable value.
        ASSERT_TRUE(saved().activeTimer.has_value()) << c.text;
        EXPECT_EQ(saved().activeTimer->hourlyRate, c.rate) << c.text;
        s.discardTimer();
    }
}

TEST_F(StateTest, StartWhileRunningChangesNothing) {
    TallyloomAppState& s = start();
    s.setDraftClient("Acme");
    s.startTimer();
    const ActiveTimer running = *s.db().activeTimer;
    // Five minutes and a new client come before the second start, so a restarted timer would
    // differ in its start time or its client.
    platform.advance(minutes{5});
    s.setDraftClient("Zeta");

    EXPECT_EQ(savesDuring([&] { s.startTimer(); }), 0);
    EXPECT_EQ(*s.db().activeTimer, running);
    EXPECT_EQ(platform.tickersStarted, 1);
}

TEST_F(StateTest, ApplyDraftsCopiesTheFormIntoTheRunningTimer) {
    TallyloomAppState& s = start();
    EXPECT_EQ(savesDuring([&] { s.applyDraftsToRunningTimer(); }), 0);

    s.setDraftRateText("90");
    s.startTimer();
    const ActiveTimer before = *s.db().activeTimer;
    s.setDraftClient(" Acme ");
    s.setDraftProject("Website");
    s.setDraftTask(" Build");
    s.setDraftNotes("Notes ");
    s.setDraftBillable(false);
    s.setDraftRateText("80");
    EXPECT_EQ(savesDuring([&] { s.applyDraftsToRunningTimer(); }), 1);

    const ActiveTimer& now = *s.db().activeTimer;
    // Start time and currency come from the timer as it was: applying the form does not restart
    // the clock.
    EXPECT_EQ(now,
              ActiveTimer(before.startedAt, "Acme", "Website", "Build", "Notes", 80, before.currency, false));
    EXPECT_EQ(*saved().activeTimer, now);

    // A rate that is negative, unreadable or not finite leaves the rate alone.
    for (const char* text : {"-3", "abc", "inf", "1e999", "nan", "80 ", "1e308", "1.5e12"}) {
        // startTimer replaces such texts with 0 or the profile's 100; here the last good rate of
        // 80 has to survive each of them.
        s.setDraftRateText(text);
        s.applyDraftsToRunningTimer();
        EXPECT_EQ(s.db().activeTimer->hourlyRate, 80) << text;
    }
    s.setDraftClient("");
    s.setDraftProject(" ");
    s.applyDraftsToRunningTimer();
    EXPECT_EQ(s.db().activeTimer->client, "Unassigned Client");
    EXPECT_EQ(s.db().activeTimer->project, "General");
}

TEST_F(StateTest, StopAndSaveBooksTheTimerAsTheFirstEntry) {
    // One entry is there already, so finding the new one at the front shows that it goes before
    // older ones.
    seedEntries({makeEntry({})});
    TallyloomAppState& s = start();
    s.setDraftClient("Acme");
    s.setDraftProject("Website");
    s.setDraftTask("Design");
    s.setDraftNotes("Homepage");
    s.setDraftRateText("120");
    s.startTimer();
    const Instant startedAt = platform.clock;
    platform.advance(seconds{5400});
    // Changed while the timer runs and not applied by hand: stopping takes over the form first, so
    // 95 is booked and remembered, not 120.
    s.setDraftRateText("95");

    EXPECT_EQ(savesDuring([&] { s.stopAndSaveTimer(); }), 2);

    ASSERT_EQ(s.db().entries.size(), 2u);
    const TimeEntry& entry = s.db().entries.front();
    // The id is not known beforehand, so it is taken from the entry itself. createdAt is the
    // moment of the stop, and the 5,400 seconds give the 1.50 hours of the banner.
    EXPECT_EQ(entry, TimeEntry(entry.id, "2025-03-14", "Acme", "Website", "", "Design", "Homepage", 5400, 95,
                               "USD", true, false, std::nullopt, "timer", startedAt + seconds{5400}));
    EXPECT_EQ(s.db().rememberedRates.at("acme||website"), 95);
    EXPECT_FALSE(s.isTimerRunning());
    EXPECT_EQ(s.elapsedSeconds(), 0);
    EXPECT_EQ(s.draftNotes(), "");
    EXPECT_EQ(s.draftClient(), "Acme");
    EXPECT_EQ(s.draftTask(), "Design");
    EXPECT_EQ(s.draftRateText(), "95");
    EXPECT_EQ(platform.liveTickers(), 0u);
    EXPECT_EQ(s.statusBanner(), "Saved 1.50 hrs to Acme / Website.");
    EXPECT_FALSE(s.isBannerError());
    EXPECT_EQ(saved(), s.db());
    // The backup holds the first of the two saves: the timer with the form applied.
    EXPECT_EQ(LocalDatabaseStore(backupPath()).load().activeTimer->hourlyRate, 95);
}

TEST_F(StateTest, StoppedTimerEntriesAreCreatedInWholeSecondsAndLoadBackAlike) {
    TallyloomAppState& s = start();
    platform.advance(milliseconds{250});
    s.setDraftNotes("first");
    s.startTimer();
    platform.advance(seconds{60});
    s.stopAndSaveTimer(); // 09:01:00.250
    s.setDraftNotes("second");
    s.startTimer();
    platform.advance(milliseconds{500});
    s.stopAndSaveTimer(); // 09:01:00.750, the same second

    ASSERT_EQ(s.db().entries.size(), 2u);
    for (const TimeEntry& entry : s.db().entries) {
        EXPECT_EQ(entry.createdAt, utc(2025, 3, 14, 9, 1)) << entry.notes;
    }
    // createdAt is equal for both entries and cannot decide their order. The order is noted before
    // the restart and has to be the same after loading, or rows would change places on their own.
    std::vector<std::string> before;
    for (const TimeEntry& entry : s.filteredEntries()) {
        before.push_back(entry.notes);
    }
    EXPECT_EQ(saved(), s.db());
    state.reset();
    std::vector<std::string> after;
    for (const TimeEntry& entry : start().filteredEntries()) {
        after.push_back(entry.notes);
    }
    EXPECT_EQ(after, before);
}

TEST_F(StateTest, StopRoundsDurationDownWithAMinuteAtLeast) {
    struct Case {
        std::chrono::system_clock::duration ran;
        std::int64_t seconds;
        const char* banner;
    };
    // Ten seconds are raised to the minimum of 60, and 60 / 3,600 = 0.0167 is shown as 0.02. In
    // the other case 3,725.9 seconds lose their fraction, and 3,725 / 3,600 = 1.0347 is shown as
    // 1.03.
    for (const Case& c :
         {Case{seconds{10}, 60, "Saved 0.02 hrs to Unassigned Client / General."},
          Case{milliseconds{3725900}, 3725, "Saved 1.03 hrs to Unassigned Client / General."}}) {
        TallyloomAppState& s = start();
        s.startTimer();
        platform.advance(c.ran);
        s.stopAndSaveTimer();
        EXPECT_EQ(s.db().entries.front().durationSeconds, c.seconds);
        EXPECT_EQ(s.statusBanner(), c.banner);
    }
}

TEST_F(StateTest, TimerPastMidnightBelongsToTheStartDay) {
    platform.clock = utc(2025, 3, 14, 23, 50);
    TallyloomAppState& s = start();
    s.startTimer();
    platform.clock = utc(2025, 3, 15, 0, 20);
    // Ten minutes before midnight and twenty after it make one entry of 1,800 seconds; it is not
    // split between the days.
    s.stopAndSaveTimer();
    EXPECT_EQ(s.db().entries.front().date, "2025-03-14");
    EXPECT_EQ(s.db().entries.front().durationSeconds, 1800);
}

TEST_F(StateTest, StopWhileIdleDoesNothing) {
    TallyloomAppState& s = start();
    EXPECT_EQ(savesDuring([&] { s.stopAndSaveTimer(); }), 0);
    EXPECT_TRUE(s.db().entries.empty());
    EXPECT_EQ(s.statusBanner(), std::nullopt);
}

TEST_F(StateTest, DiscardClearsTheTimerAndKeepsTheForm) {
    TallyloomAppState& s = start();
    s.setDraftClient("Acme");
    s.startTimer();
    // The tick moves the elapsed time off zero, so that the zero checked below comes from the
    // discard.
    platform.fireTick();
    EXPECT_EQ(savesDuring([&] { s.discardTimer(); }), 1);
    EXPECT_FALSE(s.isTimerRunning());
    EXPECT_FALSE(saved().activeTimer.has_value());
    EXPECT_EQ(s.elapsedSeconds(), 0);
    EXPECT_EQ(platform.liveTickers(), 0u);
    EXPECT_EQ(s.draftClient(), "Acme");
    EXPECT_TRUE(s.db().entries.empty());
    EXPECT_EQ(s.statusBanner(), "Discarded running timer.");

    // Unlike a stop, a discard with no timer running still saves once and sets its banner. The
    // error flag set here shows that the banner's kind is replaced too.
    s.setIsBannerError(true);
    EXPECT_EQ(savesDuring([&] { s.discardTimer(); }), 1);
    EXPECT_EQ(s.statusBanner(), "Discarded running timer.");
    EXPECT_FALSE(s.isBannerError());
}

TEST_F(StateTest, RememberedRateFillsTheRateFieldWithoutSaving) {
    AppDatabase db = AppDatabase::fresh();
    db.rememberedRates = {{"acme||website", 120}, {"zeta||app", 87.5}};
    seed(db);
    TallyloomAppState& s = start();

    // The lookup trims and ignores case, so "ACME" and "website " find acme||website. The whole
    // rate 120 fills the field without decimals, 87.5 with two.
    s.setDraftClient("ACME");
    s.setDraftProject("website ");
    EXPECT_EQ(savesDuring([&] { s.applyRememberedRate(); }), 0);
    EXPECT_EQ(s.draftRateText(), "120");

    s.setDraftClient("Zeta");
    s.setDraftProject("App");
    s.applyRememberedRate();
    EXPECT_EQ(s.draftRateText(), "87.50");

    s.setDraftProject("Other");
    EXPECT_EQ(announcementsDuring([&] { s.applyRememberedRate(); }), 0);
    EXPECT_EQ(s.draftRateText(), "87.50");
}

TEST_F(StateTest, StoppedTimerRateIsOfferedForTheNextTimer) {
    TallyloomAppState& s = start();
    s.setDraftClient("Acme");
    s.setDraftProject("Web");
    s.setDraftRateText("142.5");
    s.startTimer();
    s.stopAndSaveTimer();
    // Overwrites the text that the stop leaves in the field, so that 142.50 can only come from the
    // remembered rate.
    s.setDraftRateText("100");

    s.setDraftClient("acme ");
    s.applyRememberedRate();
    EXPECT_EQ(s.draftRateText(), "142.50");
}

} // namespace
} // namespace tallyloom::testing
